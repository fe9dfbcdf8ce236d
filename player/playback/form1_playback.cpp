// The main window: starting a track, the now-playing display, the player
// bar and the small click handlers of the now-playing screen.
#include <cmath>
#include <functional>

#include "platform/files/kept_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/system/mixer.h"
#include "platform/system/process.h"
#include "platform/ui/pictures.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "player/playback/playback_rules.h"

namespace player {

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI

// The inner size of a picture box in pixels, whatever its scale.
VideoBox box_of(ui::PictureBox& box) {
  VideoBox b;
  b.window = uintptr_t(box.hWnd());
  b.inner_width = int(std::lround(box.ScaleWidth() / box.units_per_pixel_x()));
  b.inner_height = int(std::lround(box.ScaleHeight() / box.units_per_pixel_y()));
  return b;
}

}  // namespace

void Form1::set_up_playback() {
  // The now-playing screen: cover and texts on the left, the video box over
  // them while a video plays (the next-song panel stays on the right).
  Image4.set_Stretch(true);
  Image4.Move(20 * kPx, 20 * kPx, 300 * kPx, 300 * kPx);
  Label24[0].set_Caption("Artist:");
  Label24[1].set_Caption("Track");
  // The names as their tags hold them: an "&" is shown, not an access key.
  for (ui::Label* l : {&Label24[0], &Label24[1], &Label16[2], &Label16[3]})
    l->set_UseMnemonic(false);
  Label24[0].Move(340 * kPx, 60 * kPx, 420 * kPx, 40 * kPx);
  Label24[1].Move(340 * kPx, 120 * kPx, 420 * kPx, 40 * kPx);
  for (int i = 0; i < 2; ++i) Label24[i].set_FontSize(18);
  // Its inner size in pixels is the size the video is given.
  Video.set_BorderStyle(ui::vbBorderNone);
  Video.set_ScaleMode(ui::vbPixels);
  Video.set_BackColor(0);
  Video.Move(20 * kPx, 20 * kPx, 740 * kPx, 390 * kPx);
  Video.set_Visible(false);
  nxButtons_H24.set_Caption("FULLSCREEN");
  nxButtons_H24.set_Visible(false);
  // Above the video box, so that an enlarged video can be made small again.
  nxButtons_H24.ZOrder(ui::vbBringToFront);

  // The texts outside the screens: play time, elapsed time, artist, title.
  const float strip = 768 * kPx - 56 * kPx - 24 * kPx;
  Label16[2].Move(312 * kPx, strip, 340 * kPx, 20 * kPx);
  Label16[3].Move(660 * kPx, strip, 356 * kPx, 20 * kPx);
  Image13.set_Stretch(true);
  Image13.Move(750 * kPx, 768 * kPx - 52 * kPx, 44 * kPx, 44 * kPx);

  // The player bar, in the order of its handler's indexes.
  const char* bar[] = {"Restart", "Pause", "Stop", "Vol -", "Vol +"};
  for (int i = 0; i < 5; ++i) nxButtons_H2[i].set_Caption(bar[i]);

  // "Use Second Monitor For:" beside the second-monitor choices.
  Frame5.set_Caption("Use Second Monitor For:");
  Frame5.Move(514 * kPx, 10 * kPx, 240 * kPx, 84 * kPx);
  Option5[0].set_Caption("Videos Only");
  Option5.add(1);
  Option5[1].set_Caption("All");
  Option5[0].Move(8 * kPx, 22 * kPx, 220 * kPx, 22 * kPx);
  Option5[1].Move(8 * kPx, 50 * kPx, 220 * kPx, 22 * kPx);

  nxButtons_H2.Click = [this](int i) { nxButtons_H2_Click(i); };
  Slider3.Change = [this] { Slider3_Change(); };
  nxButtons_H24.Click = [this] { nxButtons_H24_Click(); };
  nxButtons_H38.Click = [this](int i) { nxButtons_H38_Click(i); };
  Image17.Click = [this] { Image17_Click(); };
  Label20.Click = [this](int i) { Label20_Click(i); };
  Label24.Click = [this](int i) { Label24_Click(i); };
  ucAniGIF1.Click = [this](int i) { ucAniGIF1_Click(i); };
  Label16.Click = [this](int i) { Label16_Click(i); };
  Image4.Click = [this] { Image4_Click(); };

  // Where the media wrapper puts video, asked at each file it opens.
  p.media->use_second_monitor = [this] { return second_monitor_in_use(); };
  p.media->main_video_box = [this] { return box_of(Video); };
  p.media->second_video_box = [this] {
    // Placed on its monitor before it is measured: a first use loads it.
    p.form3.Load();
    return box_of(p.form3.Video);
  };
  p.media->yield = [] { ui::do_events(); };

  set_source_muted = [](int component_type, bool muted) {
    auto source = component_type == kMicrophoneSource ? platform::MixerSource::microphone
                                                      : platform::MixerSource::line_in;
    return platform::mixer().set_muted(source, muted);
  };
  start_visualiser = [](const std::string& program, const std::string& argument) {
    return platform::start_executable(program, platform::StartHint::Normal, {argument});
  };
}

Form1::MediaRelease::~MediaRelease() {
  // The graph only: no window messages run while the window is going.
  if (player.media) player.media->graph().release();
}

// ---- starting a track -----------------------------------------------------

void Form1::Play_track3(const std::string& path_given) {
  // A start asked for during one of this routine's yields (a play-now
  // click, say) runs right after the one under way, never in its middle:
  // otherwise the first would go on to show and log over the second.
  if (st.play_track_depth > 0) {
    st.pending_starts.push_back({path_given, st.random_pick});
    return;
  }
  // The state timer goes on ticking through the start's yields, doing
  // only what cannot wait (the money's writes, the clock): see its tick.
  ++st.play_track_depth;
  // Only a start that played is paid for.
  settle_started(path_given, play_one_track(path_given));
  while (!st.pending_starts.empty()) {
    auto next = st.pending_starts.front();
    st.pending_starts.erase(st.pending_starts.begin());
    bool caller_pick = st.random_pick;
    st.random_pick = next.random_pick;
    settle_started(next.path, play_one_track(next.path));
    st.random_pick = caller_pick;
  }
  --st.play_track_depth;
  StateTimer.set_Enabled(true);
}

Form1::StartResult Form1::play_one_track(const std::string& path_given) {
  // Gone since it was queued, or while another start ran: nothing played.
  if (!track_file_there(path_given)) return StartResult::not_found;
  if (ticked(Check8[1])) set_source_muted(kLineInSource, true);
  std::string path = platform::trim(path_given);

  // Every reader fills or empties the play time box: never the last track's.
  const bool doubled = p.tag_readers.read_by_type(path);
  // The reader that fills the play time box for this type, if any did.
  const bool time_read = !p.form2.txtmp3time.Text().empty();
  const PlayHistory::TrackTexts texts{p.form2.txtArtist.Text(), p.form2.txtTitle.Text(), p.form2.txtAlbum.Text()};
  const std::string artist = as_tagged(texts.artist, doubled),
                    title = as_tagged(texts.title, doubled);
  Label24[0].set_Caption(artist);
  Label16[2].set_Caption(artist);
  Label24[1].set_Caption(title);
  Label16[3].set_Caption(title);
  // This track's times from its first moment, before anything yields: the
  // last track's stood until the graph and the state timer told otherwise.
  Label16[1].set_Caption("0:00");
  Label16[0].set_Caption(time_read ? p.form2.txtmp3time.Text() : "0:00");
  st.play_time_from_graph = !time_read;
  if (ticked(Check34)) {
    auto sign = sign_texts(Combo10.ListIndex(), texts.artist, texts.title);
    p.hooks.send_sign_message(sign.first, sign.second);
  }
  ui::do_events();

  path = media_to_play(path);
  st.playback_paused = false;
  // A pause held over from the last track no longer applies to this one.
  Label52.set_Visible(false);

  const int32_t volume = st.random_pick && ticked(Check35) ? Slider1.Value() : Slider3.Value();
  // The volume goes in with the file, so nothing starts at full volume.
  p.media->play_media(path, false, false, volume);
  ui::do_events();
  if (p.media->is_media_unplayable()) {
    // Not played: no history, no play count, and the next track follows at
    // the state timer's next tick. The log line is the caller's, which
    // knows whether a price comes back.
    clear_playing_info();
    return StartResult::unplayable;
  }

  if (is_audio_type(path)) {
    if (ticked(Check21) && platform::file_exists(visualiser_path)) {
      ui::do_events();
      start_visualiser(visualiser_path, "linein://");
    }
    if (ticked(Check20) && !Option5[0].Value()) p.form3.Hide();
    leave_video_box();
    if (ticked(Check8[2])) {
      mute_mic_script(1);
      set_source_muted(kMicrophoneSource, true);
    }
  } else {
    if (p.hooks.winamp_running()) p.hooks.winamp_execute(40001);
    if (ticked(Check8[2])) {
      mute_mic_script(0);
      set_source_muted(kMicrophoneSource, false);
    }
    if (!p.media->has_media_video()) {
      // No picture after all (an M4A): its cover shows, as for audio, not
      // an empty black box with a FULLSCREEN button.
      if (ticked(Check20) && !Option5[0].Value()) p.form3.Hide();
      leave_video_box();
    } else if (video_to_second_monitor()) {
      p.form3.Show();
      leave_video_box();
    } else {
      // The video covers the cover: none of it shows around or under it.
      Image4.set_Visible(false);
      Video.set_Visible(true);
      nxButtons_H24.set_Visible(true);
      // Over the cover and texts it stands on, the full-size button over it.
      Video.ZOrder(ui::vbBringToFront);
      nxButtons_H24.ZOrder(ui::vbBringToFront);
    }
  }

  const std::string folder = folder_with_separator(path);
  st.now_playing_cover = cover_for_folder(folder);
  QImage cover = ui::LoadPicture(st.now_playing_cover);
  Image13.set_Picture(cover);
  Image4.set_Picture(cover);

  if (!time_read) {
    Label16[0].set_Caption(format_seconds(platform::round_even_to<long>(p.media->get_media_duration())));
    // A graph that cannot tell the length yet: the state timer writes it in
    // once it can.
    st.play_time_from_graph = !p.media->is_media_length_known();
  }

  // The card shows the same cover as the screen.
  p.form2.Image1.set_Picture(Image13.Picture());
  p.history.log_history_play(path, st.random_pick ? "Random_history.dat" : "User_history.dat", texts);
  show_artist_fact();
  st.now_playing_folder = folder;
  return StartResult::played;
}

void Form1::leave_video_box() {
  // An enlarged box stays enlarged, hidden, for the next video: only the
  // full-size button gives it its place back.
  Video.set_Visible(false);
  nxButtons_H24.set_Visible(false);
  Image4.set_Visible(true);
}

void Form1::restore_video_box() {
  Video.Move(st.video_box_left, st.video_box_top, st.video_box_width, st.video_box_height);
  nxButtons_H24.Move(st.video_button_left, st.video_button_top);
  nxButtons_H24.set_Caption("FULLSCREEN");
  // A box the skin moves afterwards is not sent back to this place.
  st.video_box_remembered = false;
}

bool Form1::second_monitor_in_use() const { return ticked(Check20) && p.form3.has_monitor(); }

bool Form1::video_to_second_monitor() {
  if (!ticked(Check20)) return false;
  if (p.form3.has_monitor()) {
    st.missing_monitor_logged = -1;
    return true;
  }
  if (st.missing_monitor_logged != st.monitor_index) {
    st.missing_monitor_logged = st.monitor_index;
    debug_log("Second monitor " + platform::str((long long)st.monitor_index) +
              " not found: videos play in the main window");
  }
  return false;
}

std::string Form1::image_not_found() const {
  auto p = platform::resolve("\\skins\\" + st.current_skin + "\\images\\ImageNotFound.jpg");
  return p ? p->string() : std::string();
}

std::string Form1::cover_for_folder(const std::string& folder) const {
  if (ticked(Check4) || ticked(Check5)) {
    if (platform::folder_exists(folder)) {
      auto jpegs = platform::list_folder(folder, "*.jpg");
      if (!jpegs.empty()) return (std::filesystem::path(folder) / jpegs.front()).string();
    }
    return image_not_found();
  }
  // The cover name is read from a setting: it stays inside the folder.
  if (!Text1.Text().empty() && platform::folder_exists(folder))
    if (auto named = platform::resolve_existing(folder, "\\" + Text1.Text()); named && platform::file_exists(*named))
      return named->string();
  return image_not_found();
}

void Form1::toggle_pause(bool even_when_idle) {
  if (st.playback_paused) {
    st.playback_paused = false;
    p.media->resume_media();
    Label52.set_Visible(false);
  } else if (even_when_idle || p.media->is_media_playing()) {
    st.playback_paused = true;
    p.media->pause_media();
    Label52.set_Visible(true);
    // Over whichever screen is shown.
    Label52.ZOrder(ui::vbBringToFront);
  }
}

void Form1::clear_playing_info() {
  for (auto* l : {&Label24[0], &Label24[1], &Label16[2], &Label16[3]}) l->set_Caption("No Song Playing");
  Label16[0].set_Caption("0:00");
  Label16[1].set_Caption("0:00");
  st.play_time_from_graph = false;
  st.now_playing_cover = image_not_found();
  QImage none = ui::LoadPicture(st.now_playing_cover);
  Image13.set_Picture(none);
  Image4.set_Picture(none);
  leave_video_box();
  end_song_facts();  // no fact beside "No Song Playing"
  if (ticked(Check8[1])) set_source_muted(kLineInSource, false);
  if (ticked(Check34)) p.hooks.send_sign_message("", "");
  if (p.hooks.winamp_running()) p.hooks.winamp_execute(40001);
  p.form3.Hide();
}

void Form1::mute_mic_script(int style) {
  const char* name = style == 0 ? "\\unmute.txt" : style == 1 ? "\\mute.txt" : nullptr;
  if (!name) return;
  auto file = platform::resolve_existing(platform::program_folder(), name);
  if (!file) return;
  // A command another user could have written is not run.
  auto kept = platform::read_kept_file(*file, {.lines = 1, .line_bytes = 4096, .program_writes = false});
  const std::string line = kept.taken() ? platform::split_lines(kept.text, 1).front() : "";
  if (platform::trim(line).empty()) return;
  p.services.start_command_line(line);
}

// ---- the player bar -------------------------------------------------------

void Form1::nxButtons_H2_Click(int index) {
  st.idle_seconds = 0;
  switch (index) {
    case 0:
      if (!st.playback_paused) {
        p.media->stop_media();
        p.media->resume_media();
      }
      break;
    case 1:
      toggle_pause();
      break;
    case 2:
      if (!st.playback_paused) p.media->stop_media();
      break;
    case 3:
    case 4:
      // A step past -4000 or 0 is ignored by the slider; its value goes again.
      Slider3.set_Value(Slider3.Value() + (index == 3 ? -30 : 30));
      p.media->set_media_volume(Slider3.Value());
      break;
    default:
      break;
  }
}

void Form1::Slider3_Change() {
  st.idle_seconds = 0;
  p.media->set_media_volume(Slider3.Value());
}

void Form1::nxButtons_H24_Click() {
  ui::PictureBox& screen = Picture1[now_playing_screen];
  // A box that is as wide as the screen before any click has no place to
  // go back to: it is enlarged, and its place remembered, as a smaller one.
  if (st.video_box_remembered && Video.Width() >= screen.Width()) {
    restore_video_box();
  } else {
    st.video_box_remembered = true;
    st.video_box_width = Video.Width();
    st.video_box_height = Video.Height();
    st.video_box_top = Video.Top();
    st.video_box_left = Video.Left();
    Video.Move(0, 0, screen.Width(), screen.Height());
    // In the picture's top right corner, which a karaoke screen keeps
    // empty, rather than over the lyrics wherever the button stood.
    st.video_button_left = nxButtons_H24.Left();
    st.video_button_top = nxButtons_H24.Top();
    nxButtons_H24.Move(screen.Width() - nxButtons_H24.Width(), 0);
    nxButtons_H24.set_Caption("BACK");
    nxButtons_H24.ZOrder(ui::vbBringToFront);
  }
  p.media->fit_video_window();
}

void Form1::nxButtons_H38_Click(int index) {
  int before = st.track_rating;
  if (index == 0 && st.track_rating < 3) ++st.track_rating;
  if (index == 1 && st.track_rating > -3) --st.track_rating;
  if (st.track_rating != before) show_rating();
}

void Form1::show_rating() {
  std::string name = rating_picture(st.track_rating);
  if (name.empty()) return;
  auto file = platform::resolve_existing(platform::program_folder(), name);
  if (!file || !platform::file_exists(*file)) return;
  QImage pic = ui::LoadPicture(file->string());
  if (!pic.isNull()) Image5.set_Picture(pic);
}

// ---- the small click handlers ---------------------------------------------

void Form1::Image17_Click() {
  st.idle_seconds = 0;
  hide_screens();
  Picture1[album_screen].set_Visible(true);
}

void Form1::Label20_Click(int) { Image17_Click(); }

void Form1::Label24_Click(int) {
  hide_screens();
  Picture1[album_screen].set_Visible(true);
  st.idle_seconds = 0;
}

void Form1::ucAniGIF1_Click(int) { Image17_Click(); }

void Form1::Label16_Click(int) {
  hide_screens();
  Picture1[now_playing_screen].set_Visible(true);
}

void Form1::Image4_Click() {
  st.idle_seconds = 0;
  st.track_page_start = 0;
  track_List2(st.now_playing_folder);
  Picture1[tracklist_screen].set_Visible(true);
  Picture1[now_playing_screen].set_Visible(false);
}

}  // namespace player

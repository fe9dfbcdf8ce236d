// The main window: prices, the play queue, the play options screen, the
// queue screen and the next-song panel.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
#include "platform/files/last_good.h"
#include "platform/files/line_file.h"
#include "platform/files/money_check.h"
#include "platform/files/paths.h"
#include "platform/files/record_file.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "player/playback/play_history.h"
#include "player/playback/playback_rules.h"
#include "player/requests/paid_requests.h"
#include "player/requests/requests_files.h"
#include "player/settings/settings_file.h"

namespace player {

namespace fs = std::filesystem;
using platform::number_text;
using platform::str;
using platform::trim;
using namespace requests;

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI

std::vector<QueueEntry> entries_of(const ui::ListBox& paths, const ui::ListBox& covers) {
  std::vector<QueueEntry> out;
  for (int i = 0; i < paths.ListCount(); ++i) out.push_back({paths.List(i), covers.List(i), paths.ItemData(i)});
  return out;
}

// A queue entry's item data: the id of the paid entry it is (0: free), and
// whether it was loaded from queue.dat.
constexpr long kFromSavedQueue = 1L << 40;
long paid_id_of(long data) { return data & (kFromSavedQueue - 1); }

// The chosen row is drawn opaque in its back colour. A skin whose back
// colour is that of the screen behind the row (the shipped one's is) would
// leave the choice unseen, so such a row mixes a third of its text colour
// into it. What is behind is read from the screen as drawn, picture and all.
void mark_chosen_row(ui::Label& row) {
  row.set_BackStyle(ui::vbTransparent);
  int32_t behind = row.BackColor();
  if (QWidget* w = row.widget(); w && w->parentWidget()) {
    const QImage seen = w->parentWidget()->grab(QRect(w->geometry().topLeft(), QSize(1, 1))).toImage();
    if (!seen.isNull()) {
      const QColor c = seen.pixelColor(0, 0);
      behind = c.red() | (c.green() << 8) | (c.blue() << 16);
    }
  }
  row.set_BackStyle(ui::vbOpaque);
  auto channel = [](int32_t c, int shift) { return (c >> shift) & 0xFF; };
  const int32_t back = row.BackColor(), fore = row.ForeColor();
  int distance = 0;
  for (int shift : {0, 8, 16}) distance += std::abs(channel(back, shift) - channel(behind, shift));
  if (distance >= 48) return;
  int32_t mixed = 0;
  for (int shift : {0, 8, 16}) mixed |= ((channel(back, shift) * 2 + channel(fore, shift)) / 3) << shift;
  row.set_BackColor(mixed);
}

// The first paid entry of path in the given state; -1 when there is none.
long find_paid(const PlayerState& st, const std::string& path, PaidEntry::State state) {
  for (size_t i = 0; i < st.paid_entries.size(); ++i)
    if (st.paid_entries[i].state == state && st.paid_entries[i].path == path) return long(i);
  return -1;
}

// The queued paid entry of a queue entry; -1 for a free one.
long find_paid_entry(const PlayerState& st, long data) {
  const long id = paid_id_of(data);
  if (id == 0) return -1;
  for (size_t i = 0; i < st.paid_entries.size(); ++i)
    if (st.paid_entries[i].state == PaidEntry::kQueued && st.paid_entries[i].id == id) return long(i);
  return -1;
}

// A path as one log line shows it.
std::string one_line(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = '?';
  return out;
}

}  // namespace

void Form1::set_up_requests() {
  // The credits are tried again before the paid requests they paid for.
  unsaved_money_.keep("credits_left.dat", [this] { keep_credits(st); });
  unsaved_money_.keep("paid_requests.dat", [this] { keep_paid_requests(); });
  // A play's record is the mark a restart reads to tell whether a paid
  // track started: held while the disk refuses it, written with the rest.
  for (const char* history : {"User_history.dat", "Random_history.dat"})
    unsaved_money_.keep(history, [this] { p.history.write_held(); });
  // Once, not at every retry: the log is on the same full disk.
  unsaved_money_.on_failed = [](const platform::UnsavedFiles::Failure& f) {
    debug_log(f.file.filename().string() + " could not be saved: " + platform::write_failure_reason(f.error));
  };
  unsaved_money_.on_written = [](const std::string& name) { debug_log(name + " written again"); };
  List1.set_Visible(false);
  List2.set_Visible(false);

  // Play options (13): cover on the left, the track and buttons beside it;
  // the price labels take the buttons' places when they are hidden.
  const char* po_captions[] = {"Play Now", "Play Next", "Add To Queue", "DOWNLOAD", "Cancel"};
  for (int i = 0; i < 5; ++i) {
    nxButtons_H14[i].set_Caption(po_captions[i]);
    nxButtons_H14[i].Move(312 * kPx, 120 * kPx + i * 60 * kPx, 400 * kPx, 52 * kPx);
  }
  Image2.set_Stretch(true);
  Image2.Move(40 * kPx, 120 * kPx, 240 * kPx, 240 * kPx);
  for (int i = 0; i < 4; ++i) Label39[i].set_Caption("Label39");
  // The track's name and artist as tagged, "&" and all.
  for (int i = 0; i < 2; ++i) Label39[i].set_UseMnemonic(false);
  Label39[2].set_Caption("Insert Coins To Play");
  Label39[3].set_Caption("(0) Songs In Queue");
  Label39[0].Move(40 * kPx, 20 * kPx, 940 * kPx, 40 * kPx);
  Label39[1].Move(40 * kPx, 64 * kPx, 940 * kPx, 40 * kPx);
  Label39[2].Move(40 * kPx, 430 * kPx, 940 * kPx, 40 * kPx);
  Label39[3].Move(40 * kPx, 480 * kPx, 940 * kPx, 30 * kPx);
  const char* price_captions[] = {"X Credits Play NOW", "X Credits Play Next", "X Credits Add To Queue"};
  for (int i = 0; i < 3; ++i) {
    Label57[i].set_Caption(price_captions[i]);
    Label57[i].Move(312 * kPx, 120 * kPx + i * 60 * kPx, 400 * kPx, 52 * kPx);
    Label57[i].set_Visible(false);
  }
  nxButtons_H14.Click = [this](int i) { nxButtons_H14_Click(i); };
  Image2.Click = [this] { Image2_Click(); };
  Label39.Click = [this](int i) { Label39_Click(i); };

  // Queue screen (3): five rows of cover and four lines, numbers beside
  // rows 1 to 4, the queue buttons along the bottom.
  const float screen_h = (768 - 48 - 56) * kPx;
  for (int r = 0; r < 5; ++r) {
    float y = 10 * kPx + r * 112 * kPx;
    Image19[r].set_Stretch(true);
    Image19[r].Move(60 * kPx, y, 100 * kPx, 100 * kPx);
    Label44[r].Move(170 * kPx, y + 2 * kPx, 600 * kPx, 24 * kPx);
    Label46[r].Move(170 * kPx, y + 27 * kPx, 600 * kPx, 24 * kPx);
    Label47[r].Move(170 * kPx, y + 52 * kPx, 600 * kPx, 24 * kPx);
    Label48[r].Move(170 * kPx, y + 77 * kPx, 200 * kPx, 24 * kPx);
    // A skin's rows may let one line's box run a pixel into the next: no
    // line paints its background over the one above, whose letters reach
    // the foot of their box.
    for (auto* a : {&Label44, &Label46, &Label47, &Label48}) (*a)[r].set_BackStyle(ui::vbTransparent);
    for (auto* a : {&Label44, &Label46, &Label47, &Label48}) (*a)[r].set_Caption("");
    // The names as their tags hold them: an "&" is shown, not an access key.
    for (auto* a : {&Label44, &Label46, &Label47}) (*a)[r].set_UseMnemonic(false);
    if (r > 0) {
      Label13[r - 1].set_Caption("1.");
      Label13[r - 1].Move(10 * kPx, y + 40 * kPx, 44 * kPx, 24 * kPx);
    }
  }
  const char* headings[] = {"Next Song...", "Followed By...", ""};
  for (int i = 0; i < 3; ++i) Label45[i].set_Caption(headings[i]);
  Label45[0].Move(780 * kPx, 10 * kPx, 220 * kPx, 24 * kPx);
  Label45[1].Move(780 * kPx, 122 * kPx, 220 * kPx, 24 * kPx);
  // The buttons stay clear of the player's status strip above the player bar.
  Label45[2].Move(600 * kPx, screen_h - 104 * kPx, 400 * kPx, 24 * kPx);
  const char* queue_captions[] = {"Move Up", "Move Down", "Remove Song", "Play Now", "Clear Queue", "Burn CD",
                                  "Shuffle Queue"};
  for (int i = 0; i < 7; ++i) {
    nxButtons_H52[i].set_Caption(queue_captions[i]);
    nxButtons_H52[i].Move(8 * kPx + i * 140 * kPx, screen_h - 76 * kPx, 136 * kPx, 36 * kPx);
    nxButtons_H52[i].set_Visible(false);
  }
  nxButtons_H43[0].set_Caption("Up");
  nxButtons_H43[1].set_Caption("Down");
  nxButtons_H43[0].Move(880 * kPx, 200 * kPx, 120 * kPx, 60 * kPx);
  nxButtons_H43[1].Move(880 * kPx, 280 * kPx, 120 * kPx, 60 * kPx);
  nxButtons_H52.Click = [this](int i) { nxButtons_H52_Click(i); };
  nxButtons_H43.Click = [this](int i) { nxButtons_H43_Click(i); };
  for (auto* a : {&Label44, &Label46, &Label47, &Label48}) a->Click = [this](int r) { queue_row_Click(r); };
  Image19.Click = [this](int i) { Image19_Click(i); };

  // The next-song panel sits behind the now-playing block's cover and texts.
  Picture18.Move(770 * kPx, 0, 240 * kPx, 276 * kPx);
  Picture18.ZOrder(ui::vbSendToBack);
  lblNextSong.set_Caption("Next Song:");
  lblNextSong.Move(10 * kPx, 1 * kPx, 200 * kPx, 18 * kPx);
  Image17.set_Stretch(true);
  Picture18.set_Visible(false);

  // The PIN pad's keys, as far as a request needs them, unless the pad's
  // own handler is already there.
  if (!nxButtons_H8.Click) nxButtons_H8.Click = [this](int i) { nxButtons_H8_Click(i); };
}

// ---- prices --------------------------------------------------------------

int Form1::price_of(int kind, int media) {
  if (kind == kNoKind || media < 0 || media > 2) return 0;
  ui::ControlArray<ui::ComboBox>* cells[] = {&Combo2, &Combo3, &Combo4};
  return price_of_index((*cells[kind])[media].ListIndex());
}

void Form1::load_costs() {
  auto file = platform::resolve_existing(platform::program_folder(), "\\cost.dat");
  if (!file) file = platform::resolve("\\cost.dat");
  if (!file) return;
  ui::ControlArray<ui::ComboBox>* kinds[] = {&Combo2, &Combo3, &Combo4};
  auto cell_of = [&](size_t line) -> ui::ComboBox& { return (*kinds[line % 3])[int(line / 3)]; };
  // Each line an entry of its list (-1 a cell with no selection, as it was
  // written) is the owner's; one that is not takes the price last saved
  // ("cost.dat.last-good"), else keeps the cell as it is. Prices another
  // user could have written are never taken: the copy stands in for them.
  platform::SettingsLayout layout{
      .kept = {.lines = 64, .line_bytes = 4096, .program_writes = true},
      .unread = [&](const std::string& text) -> std::optional<std::vector<int>> {
        auto cells = parse_costs(text);
        std::vector<int> unread;
        for (size_t i = 0; i < 9; ++i)
          if (!cells[i] || *cells[i] >= cell_of(i).ListCount()) unread.push_back(int(i + 1));
        return unread;
      },
      .mend = [](const std::string& text, const std::vector<int>& lines, const std::string& from) {
        std::string out = text;
        auto copy = platform::split_lines(from, 9);
        for (int line : lines)
          if (size_t(line) <= copy.size()) out = player::replace_line(out, line, copy[size_t(line - 1)]);
        return out;
      },
      .may_keep = {},
      .older_version = {},
      .defaults_named = "the prices as they were",
      .defaults_then = {},
  };
  auto chosen = platform::choose_settings_file(*file, layout);
  if (chosen.text.empty()) return;
  auto cells = parse_costs(chosen.text);
  for (size_t i = 0; i < 9; ++i)
    if (cells[i] && *cells[i] < cell_of(i).ListCount()) cell_of(i).set_ListIndex(*cells[i]);
}

void Form1::save_costs() {
  CostCells cells{};
  ui::ControlArray<ui::ComboBox>* kinds[] = {&Combo2, &Combo3, &Combo4};
  for (int m = 0; m < 3; ++m)
    for (int k = 0; k < 3; ++k) cells[size_t(cost_line(m, k))] = (*kinds[k])[m].ListIndex();
  auto file = platform::resolve("\\cost.dat");
  const std::string text = write_costs(cells);
  if (!file || !platform::write_file_atomic(*file, text, platform::NewFileAccess::owner_only))
    debug_log("cost.dat could not be written");
  else platform::keep_last_good_copy(*file, text);
}

// ---- tags and covers -----------------------------------------------------


std::string Form1::placeholder_cover() {
  auto pic = platform::resolve("\\skins\\" + st.current_skin + "\\images\\ImageNotFound.jpg");
  return pic ? pic->string() : std::string();
}

// ---- the adult-content PIN -----------------------------------------------

bool Form1::adult_pin_needed(const std::string& path) {
  if (adult_batch_allowed_) return false;
  if (!st.adult_pin_path.empty() && st.adult_pin_path == path) return false;
  std::string file = trim(path);
  if (!platform::file_exists(file)) return false;
  p.tag_readers.read_by_type(file);
  return platform::ucase(trim(p.form2.txtGenre.Text())) == "ADULT";
}

void Form1::ask_adult_pin(const std::string& path, std::function<void()> request) {
  // The request goes on as it was asked, with its own flags, once the PIN
  // is right.
  int now = st.play_now_flag, next = st.play_next_flag;
  pin_carry_on_ = [this, path, now, next, request = std::move(request)] {
    st.adult_pin_path = path;
    st.play_now_flag = now;
    st.play_next_flag = next;
    st.random_pick = false;
    request();
    st.play_now_flag = 0;
    st.play_next_flag = 0;
  };
  st.pin_target_screen = play_options_screen;
  open_pin_pad();
}

void Form1::request_batch(const std::vector<std::string>& paths,
                          const std::function<void(const std::string&)>& request_one) {
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!adult_pin_needed(paths[i])) {
      request_one(paths[i]);
      continue;
    }
    // One PIN for the whole batch, asked before its first adult track: the
    // rest goes on only once it is right, so all adult tracks go or none.
    std::vector<std::string> rest(paths.begin() + long(i), paths.end());
    ask_adult_pin(paths[i], [this, rest, request_one] {
      adult_batch_allowed_ = true;
      for (const auto& path : rest) request_one(path);
      adult_batch_allowed_ = false;
    });
    return;
  }
}

// ---- the play queue ------------------------------------------------------

void Form1::add_queue4(const std::string& path) {
  st.last_request_accepted = false;
  // queue.dat and the paid requests hold a path a line; one that would
  // break a line is never taken, paid or not.
  if (!line_safe(path)) {
    debug_log("Request refused, a line break in the file name: " + one_line(path));
    return;
  }
  // A request a terminal has paid for was checked and charged there.
  const bool prepaid = st.request_prepaid;
  // A patron pays only for a track that can play: a file gone since the
  // library was built is refused before any charge.
  if (!st.random_pick && !prepaid && !track_file_there(path)) {
    debug_log("Request refused, file not found: " + path);
    return;
  }
  if (!st.random_pick && !prepaid && adult_pin_needed(path)) {
    ask_adult_pin(path, [this, path] { add_queue4(path); });
    return;
  }
  // Every request has a price: on the new-albums or a genre tab the file's
  // own media kind sets it.
  const bool charged = ticked(Check7) && !st.random_pick && !prepaid;
  const bool terminal = Option2[1].Value();
  int price = 0;
  if (charged) {
    int kind = request_kind(st.play_now_flag, st.play_next_flag);
    int media = media_kind_of(path, {st.audio_tab, st.video_tab, st.karaoke_tab});
    price = price_of(kind, media);
    if (st.credit_count < price) {
      // Nothing queued, shown or said: the caller leaves its screen as
      // after any choice, and the prices show when the track is picked.
      return;
    }
    if (price > 0 && !terminal) {
      // Kept before the credits change, so that no stop in between loses it.
      st.paid_entries.push_back({PaidEntry::kCharging, price, credits_held(), path, ++st.last_paid_id});
      keep_paid_requests();
    }
    set_credit_count(st, (long long)st.credit_count - price);
    show_credit_display();
  }
  // A terminal sends the request to the master, which queues or plays it;
  // the terminal's own queue stays as it is.
  if (terminal) {
    RequestFile r{st.play_now_flag, st.play_next_flag, path};
    auto name = post_terminal_request(master_folder_path(Text17.Text()), r);
    if (!name) {
      // Nothing was sent, so nothing is kept of the price.
      debug_log("Request not sent: the master folder cannot be written");
      if (price > 0) {
        set_credit_count(st, (long long)st.credit_count + price);
        show_credit_display();
      }
      return;
    }
  } else {
    std::string cover = queued_cover(path, ticked(Check4) || ticked(Check5), Text1.Text(), placeholder_cover());
    PaidEntry* paid = price > 0 ? &st.paid_entries.back() : nullptr;
    if (st.play_now_flag == 0 && st.play_next_flag == 0) {
      List1.AddItem(path);
      List2.AddItem(cover);
      if (paid) List1.set_ItemData(List1.NewIndex(), paid->id);
    } else if (st.play_now_flag == 0 || st.playback_paused) {
      // Play Next; and a Play Now while paused waits at the head rather
      // than being lost.
      List1.AddItem(path, 0);
      List2.AddItem(cover, 0);
      if (paid) List1.set_ItemData(0, paid->id);
      if (st.selected_queue_entry >= 0) st.selected_queue_entry++;
    }
    if (paid) {
      // Charged: now queued, or starting at once, which the play history
      // will show.
      const bool starting = st.play_now_flag != 0 && !st.playback_paused;
      paid->state = starting ? PaidEntry::kStarting : PaidEntry::kQueued;
      paid->mark = starting ? plays_logged() : 0;
      keep_paid_requests();
    }
    if (st.play_now_flag != 0 && !st.playback_paused) p.hooks.Play_track3(path);
  }
  st.last_request_accepted = true;
  if (st.adult_pin_path == path) st.adult_pin_path.clear();
  // The room sees on the second monitor what a patron added to the queue; a
  // Play Now starts at once instead, and a random pick is not announced.
  if (st.play_now_flag == 0 && ticked(Check20)) {
    const bool doubled = p.tag_readers.read_by_type(path);
    if (!st.random_pick) {
      st.second_screen_message_ticks = 0;
      p.form3.Label1.set_Caption(
          as_tagged(p.form2.txtArtist.Text(), doubled) + " - " +
          as_tagged(p.form2.txtTitle.Text(), doubled) +
          (st.play_next_flag == 0 ? " Added to Queue..." : " Added, will Play NEXT!"));
      p.form3.Picture1.set_Visible(true);
    }
  }
  // The next-song panel, the queue screen and queue.upl follow every
  // accepted request.
  show_next();
  follow_queue_on_screen();
  export_queue_upl("queue.upl");
}

void Form1::follow_queue_on_screen() {
  if (Picture1[queue_screen].Visible()) Update_queue2();
}

bool Form1::drop_missing_entry(const std::string& path, long entry) {
  if (entry & kFromSavedQueue) keep_rest_of_saved_queue();
  const long i = find_paid_entry(st, entry);
  // An unpaid one goes on to the player, which logs it and plays nothing.
  if (i < 0) return false;
  if (track_file_there(path)) {
    PaidEntry& e = st.paid_entries[size_t(i)];
    e.state = PaidEntry::kStarting;
    e.mark = plays_logged();
    keep_paid_requests();
    return false;
  }
  refund_paid(size_t(i), "Queued file not found, ");
  return true;
}

bool Form1::track_file_there(const std::string& path) { return platform::file_exists(trim(path)); }

void Form1::settle_started(const std::string& path, StartResult result) {
  const long i = find_paid(st, path, PaidEntry::kStarting);
  if (result != StartResult::played) {
    const bool gone = result == StartResult::not_found;
    const std::string why = gone ? "Cannot play, file not found" : "Cannot play, not a playable media file";
    if (i >= 0) refund_paid(size_t(i), why + ", ");
    else debug_log(why + ": " + (gone ? path : media_to_play(platform::trim(path))));
    return;
  }
  if (i < 0) return;
  st.paid_entries.erase(st.paid_entries.begin() + i);
  keep_paid_requests();
}

int Form1::refund_paid(size_t i, const std::string& reason, bool log) {
  PaidEntry& e = st.paid_entries[i];
  e.state = PaidEntry::kRefunding;
  e.mark = credits_held();
  keep_paid_requests();
  const int paid = e.price;
  const std::string path = e.path;
  set_credit_count(st, (long long)st.credit_count + paid);
  if (log) debug_log(reason + number_text((long long)paid) + " credit(s) given back: " + path);
  show_credit_display();
  st.paid_entries.erase(st.paid_entries.begin() + long(i));
  keep_paid_requests();
  return paid;
}

long long Form1::credits_held() const { return (long long)st.credit_count + st.credits_waiting; }

long long Form1::plays_logged() const {
  auto file = platform::resolve_existing(platform::program_folder(), "\\User_history.dat");
  if (!file) return 0;
  auto f = platform::RecordFile::open_read(*file, kHistoryRecordLength);
  return f ? f->count() : 0;
}

bool Form1::played_since(const PaidEntry& e) const {
  auto file = platform::resolve_existing(platform::program_folder(), "\\User_history.dat");
  if (!file) return false;
  auto f = platform::RecordFile::open_read(*file, kHistoryRecordLength);
  if (!f) return false;
  // As the history logs it: the file that played, in the field's length.
  auto rtrim = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  const std::string played = rtrim(media_to_play(trim(e.path)).substr(0, 255));
  std::string rec;
  for (long long n = std::max(0LL, e.mark) + 1; n <= f->count(); ++n)
    if (f->read(n, rec) && rtrim(decode_history(rec).path) == played) return true;
  return false;
}

void Form1::keep_paid_requests() {
  auto file = platform::resolve(kPaidRequestsFile);
  if (!file) platform::note_write("paid_requests.dat", ENOENT);
  else platform::write_money_file(*file, write_paid_requests(st.paid_entries), "corvane");
}

void Form1::keep_money_again() { unsaved_money_.retry(); }

void Form1::resume_paid_requests() {
  auto file = platform::resolve_existing(platform::program_folder(), kPaidRequestsFile);
  if (!file) return;
  constexpr size_t kMostLines = 1 + 4 * (32767 + 64) + 1;
  // Refused or unreadable: set aside and logged by the reader, nothing owed.
  auto kept = platform::read_kept_file(*file, {.lines = kMostLines, .line_bytes = 4096});
  // Not as the player wrote it: no price or mark of it can be trusted, so
  // none is given back; the saved queue still plays what it holds.
  auto text = platform::checked_money_text(*file, kept, "corvane", "no request's credits are given back");
  if (!text) return;
  auto read = parse_paid_requests(*text);
  st.paid_entries = owed_after_stop(read.entries, credits_held(),
                                    [this](const PaidEntry& e) { return played_since(e); });
  if (read.damaged || kept.cut)
    platform::set_aside_damaged(*file,
                                "the " + std::to_string(read.entries.size()) + " requests read before the damage are kept",
                                platform::with_check(write_paid_requests(st.paid_entries)));
  else if (st.paid_entries != read.entries)
    keep_paid_requests();
}

void Form1::remove_queue() {
  int s = st.selected_queue_entry;
  if (s < 0 || s >= List1.ListCount()) return;
  // Removed by the operator: its price is not owed back.
  const long data = List1.ItemData(s);
  if (long i = find_paid_entry(st, data); i >= 0) {
    st.paid_entries.erase(st.paid_entries.begin() + i);
    keep_paid_requests();
  }
  List2.RemoveItem(s);
  List1.RemoveItem(s);
  if (data & kFromSavedQueue) keep_rest_of_saved_queue();
}

void Form1::keep_rest_of_saved_queue() {
  std::vector<QueueEntry> rest;
  for (auto& e : entries_of(List1, List2))
    if (e.data & kFromSavedQueue) rest.push_back(e);
  auto file = platform::resolve_existing(platform::program_folder(), "\\queue.dat");
  if (file && !platform::write_file_atomic(*file, write_queue_file(rest), platform::NewFileAccess::owner_only))
    debug_log("queue.dat could not be written");
}

void Form1::CLear_queue() {
  // Cleared by the operator: the prices are not owed back.
  const size_t before = st.paid_entries.size();
  std::erase_if(st.paid_entries, [](const PaidEntry& e) { return e.state == PaidEntry::kQueued; });
  if (st.paid_entries.size() != before) keep_paid_requests();
  empty_queue_lists();
}

void Form1::empty_queue_lists() {
  List1.Clear();
  List2.Clear();
  for (int r = 0; r < 5; ++r) {
    Label44[r].set_BackStyle(ui::vbTransparent);
    Label44[r].set_Caption("");
    Label46[r].set_Caption("");
    Label47[r].set_Caption("");
    Label48[r].set_Caption("");
    Image19[r].set_Picture(QImage());
    if (r < 4) Label13[r].set_Caption("");
  }
}

void Form1::shuffle_queue() {
  auto entries = entries_of(List1, List2);
  if (entries.size() < 2) return;
  shuffle_entries(entries, [] { return platform::rnd(); });
  List1.Clear();
  List2.Clear();
  for (auto& e : entries) {
    List1.AddItem(e.path);
    List1.set_ItemData(List1.NewIndex(), e.data);
    List2.AddItem(e.cover);
  }
}

void Form1::save_queue() {
  auto file = platform::resolve("\\queue.dat");
  // It decides what a restart gives back: the owner's alone.
  if (!file || !platform::write_file_atomic(*file, write_queue_file(entries_of(List1, List2)),
                                            platform::NewFileAccess::owner_only))
    debug_log("queue.dat could not be written");
}

void Form1::load_queue() {
  auto file = platform::resolve_existing(platform::program_folder(), "\\queue.dat");
  std::optional<std::string> content;
  // The count line, two lines an entry of the most a list box holds, the closing pair.
  constexpr size_t kQueueLines = 1 + 2 * (32767 + 1);
  // A queue another user could have written would keep prices owed back.
  platform::KeptText kept;
  if (file) kept = platform::read_kept_file(*file, {.lines = kQueueLines, .line_bytes = 4096});
  if (kept.taken()) content = kept.text;
  if (kept.cut) debug_log("queue.dat holds more than a queue can: the rest was not read");
  auto entries = content ? parse_queue_file(*content) : std::nullopt;
  if (!entries) {
    if (content && !content->empty() && platform::trim(platform::split_lines(*content, 1)[0]).find_first_not_of(
                                            "-+0123456789") != std::string::npos)
      debug_log("queue.dat is damaged: the queue starts empty");
    empty_queue_lists();
  } else {
    for (auto& e : *entries) {
      List1.AddItem(e.path);
      List1.set_ItemData(List1.NewIndex(), kFromSavedQueue);
      List2.AddItem(e.cover);
    }
  }
  // Each paid request still owed is one entry of the saved queue, which
  // keeps its price; one the saved queue does not hold gets it back.
  std::vector<bool> taken(size_t(List1.ListCount()), false);
  std::map<std::string, long long> given;
  for (size_t i = 0; i < st.paid_entries.size();) {
    const PaidEntry& e = st.paid_entries[i];
    bool found = e.state != PaidEntry::kQueued;
    for (int q = 0; !found && q < List1.ListCount(); ++q)
      if (!taken[size_t(q)] && List1.List(q) == e.path) {
        found = taken[size_t(q)] = true;
        st.paid_entries[i].id = ++st.last_paid_id;
        List1.set_ItemData(q, List1.ItemData(q) | st.paid_entries[i].id);
      }
    if (found) {
      ++i;
      continue;
    }
    const std::string path = e.path;
    given[path] += refund_paid(i, "", false);
  }
  // One line a track, however many of its requests were given back.
  for (const auto& [path, credits] : given)
    debug_log("Paid request not in the saved queue, " + number_text((long long)credits) + " credit(s) given back: " + path);
}

void Form1::export_queue_upl(const std::string& name) {
  std::vector<UplEntry> out;
  for (int i = 0; i < List1.ListCount(); ++i) {
    UplEntry e{List1.List(i), List2.List(i), "", "", ""};
    if (!e.path.empty()) {
      p.tag_readers.read_by_type(e.path);
      e.artist = p.form2.txtArtist.Text();
      e.title = p.form2.txtTitle.Text();
      e.album = p.form2.txtAlbum.Text();
    }
    out.push_back(std::move(e));
  }
  auto file = platform::resolve("\\" + name);
  // It names the queue's files, as queue.dat does: the owner's alone.
  if (!file || !platform::write_file_atomic(*file, write_queue_upl(out), platform::NewFileAccess::owner_only))
    debug_log(name + " could not be written");
}

// ---- the play options screen ---------------------------------------------

void Form1::show_insert_coins(int media) {
  for (int i = 0; i < 5; ++i) nxButtons_H14[i].set_Visible(false);
  for (int i = 0; i < 3; ++i) Label57[i].set_Visible(false);
  Label39[2].set_Caption(insert_coins_text(media));
  if (ticked(Check26[0])) {
    Label57[0].set_Caption(Combo4[media].Text() + " Credits Play NOW");
    Label57[0].set_Visible(true);
  }
  if (ticked(Check26[1])) {
    Label57[1].set_Caption(Combo3[media].Text() + " Credits Play Next");
    Label57[1].set_Visible(true);
  }
  if (ticked(Check26[2])) {
    Label57[2].set_Caption(Combo2[media].Text() + " Credits Add To Queue");
    Label57[2].set_Visible(true);
  }
  Label39[2].set_Visible(true);
}

void Form1::download_track(const std::string& path, bool m4p_as_m4a) {
  std::string file = trim(path);
  if (!platform::file_exists(file)) return;
  auto folder = platform::resolve("\\DOWNLOAD");
  std::error_code ec;
  if (folder && !platform::folder_exists(*folder)) fs::create_directories(*folder, ec);
  if (!folder || !platform::folder_exists(*folder)) {
    debug_log("Download failed: the DOWNLOAD folder cannot be made");
    return;
  }
  bool doubled = p.tag_readers.read_by_type(file, m4p_as_m4a);
  std::string name =
      download_name(p.form2.txtArtist.Text(), p.form2.txtTitle.Text(), platform::name_part(file), doubled);
  if (!copy_without_replacing(file, *folder, name)) debug_log("Download failed: " + name);
}

void Form1::show_play_options(const std::string& path) {
  // The path is kept as given, as the queue will hold it; only the file
  // tests trim it.
  hide_screens();
  Picture1[play_options_screen].set_Visible(true);
  st.play_options_path = path;
  if (st.adult_pin_path != path) st.adult_pin_path.clear();
  std::string file = trim(path);
  auto refuse = [this](const std::string& name, const std::string& why) {
    st.already_queued = false;
    Label39[0].set_Caption(name);
    Label39[1].set_Caption("");
    for (int b = 0; b < 4; ++b) nxButtons_H14[b].set_Visible(false);
    for (int i = 0; i < 3; ++i) Label57[i].set_Visible(false);
    nxButtons_H14[4].set_Visible(true);
    Label39[2].set_Caption(why);
    Label39[2].set_Visible(true);
    Label39[3].set_Caption("(" + number_text((long long)List2.ListCount()) + ") Songs In Queue");
  };
  // A name that would break the queue's lines is never sold.
  if (!line_safe(path)) {
    Image2.set_Picture(ui::LoadPicture(placeholder_cover()));
    refuse(one_line(fs::path(platform::replace_all(file, "\\", "/")).filename().string()), "Track Cannot Be Queued");
    return;
  }
  Image2.set_Picture(ui::LoadPicture(shown_cover(file, ticked(Check4) || ticked(Check5), Text1.Text(),
                                                 placeholder_cover())));
  // A track of the "ADULT" genre shows only after the PIN.
  if (platform::file_exists(file)) {
    const bool doubled = p.tag_readers.read_by_type(file);
    Label39[0].set_Caption(as_tagged(p.form2.txtArtist.Text(), doubled));
    Label39[1].set_Caption(as_tagged(p.form2.txtTitle.Text(), doubled));
    if (!st.random_pick && st.adult_pin_path != path &&
        platform::ucase(trim(p.form2.txtGenre.Text())) == "ADULT") {
      Picture1[play_options_screen].set_Visible(false);
      ask_adult_pin(path, [this, path] { show_play_options(path); });
      return;
    }
  } else {
    // Gone since the library was built: said so, and nothing to pay for.
    refuse(fs::path(platform::replace_all(file, "\\", "/")).filename().string(), "Track Not Found");
    return;
  }
  // Unless duplicates are allowed (Check10), a track already queued is
  // not offered again.
  st.already_queued = false;
  if (st.play_now_flag == 0 && !ticked(Check10)) {
    std::string probe = platform::replace_all(file, ".tag", "");
    for (int i = 0; i < List1.ListCount(); ++i) {
      if (platform::ifind(List1.List(i), probe) != std::string::npos) {
        for (int b = 0; b < 4; ++b) nxButtons_H14[b].set_Visible(false);
        Label39[2].set_Caption("Track Already In Queue");
        Label39[2].set_Visible(true);
        st.already_queued = true;
        break;
      }
    }
  }
  // In credit mode short of credits, the prices show instead of the buttons.
  offer_play_buttons(path);
  Label39[3].set_Caption("(" + number_text((long long)List2.ListCount()) + ") Songs In Queue");
}

void Form1::offer_play_buttons(const std::string& path) {
  auto set_up_buttons = [this] {
    nxButtons_H14[0].set_Visible(ticked(Check26[0]));
    nxButtons_H14[1].set_Visible(ticked(Check26[1]));
    nxButtons_H14[2].set_Visible(ticked(Check26[2]));
    nxButtons_H14[3].set_Visible(ticked(Check26[10]));
    nxButtons_H14[4].set_Visible(true);
    Label39[2].set_Visible(false);
    for (int i = 0; i < 3; ++i) Label57[i].set_Visible(false);
  };
  if (ticked(Check7)) {
    int media = media_kind_of(path, {st.audio_tab, st.video_tab, st.karaoke_tab});
    if (price_of(kAddToQueue, media) > st.credit_count) {
      show_insert_coins(media);
    } else if (!st.already_queued) {
      set_up_buttons();
    } else {
      // Paid up now, but queued already: that message again, no prices.
      for (int i = 0; i < 3; ++i) Label57[i].set_Visible(false);
      Label39[2].set_Caption("Track Already In Queue");
      Label39[2].set_Visible(true);
    }
  } else if (!st.already_queued) {
    set_up_buttons();
  }
}

void Form1::credits_arrived() {
  show_credit_display();
  // A coin dropped while the patron looks at the prices opens the buttons
  // it now pays for; a track that is gone stays refused.
  const std::string& path = st.play_options_path;
  if (Picture1[play_options_screen].Visible() && !Picture21.Visible() && line_safe(path) && track_file_there(path))
    offer_play_buttons(path);
}

void Form1::leave_play_options() {
  hide_screens();
  if (ticked(Check15[1])) {
    st.idle_seconds = 0;
    Picture1[album_screen].set_Visible(true);
  } else {
    Picture1[st.return_screen].set_Visible(true);
  }
}

void Form1::nxButtons_H14_Click(int index) {
  const std::string path = st.play_options_path;
  bool pin_asked = false;
  auto request = [&](int now, int next) {
    st.play_now_flag = now;
    st.play_next_flag = next;
    st.random_pick = false;
    add_queue4(path);
    st.play_now_flag = 0;
    st.play_next_flag = 0;
    pin_asked = Picture21.Visible() && pin_carry_on_ != nullptr;
  };
  switch (index) {
    case 0: request(1, 0); break;
    case 1: request(0, 1); break;
    case 2: request(0, 0); break;
    case 3:
      download_track(path);
      break;
    default: break;
  }
  // A PIN request shows the pad; a refused one leaves like any other.
  if (pin_asked) return;
  leave_play_options();
}

void Form1::Image2_Click() {
  hide_screens();
  Picture1[st.return_screen].set_Visible(true);
}

void Form1::Label39_Click(int) {
  if ((ticked(Check7) && st.credit_count == 0) || st.already_queued) {
    hide_screens();
    Picture1[st.return_screen].set_Visible(true);
  }
}

// ---- the queue screen ----------------------------------------------------

void Form1::set_queue_button(int index, bool shown) { nxButtons_H52[index].set_Visible(shown); }

void Form1::select_entry(int e) {
  st.selected_queue_entry = e;
  st.selected_queue_path = e >= 0 ? List1.List(e) : std::string();
}

void Form1::follow_selected_entry() {
  int s = st.selected_queue_entry, c = List1.ListCount();
  if (s < 0) return;
  const std::string& path = st.selected_queue_path;
  if (s < c && List1.List(s) == path) return;
  // The head taken moves it up one, a request at the head down one.
  for (int d : {-1, 1})
    if (s + d >= 0 && s + d < c && List1.List(s + d) == path) {
      st.selected_queue_entry = s + d;
      return;
    }
  for (int i = 0; i < c; ++i)
    if (List1.List(i) == path) {
      st.selected_queue_entry = i;
      return;
    }
  select_entry(-1);
}

void Form1::Update_queue2() {
  follow_selected_entry();
  const int c = List1.ListCount();
  const int s = st.selected_queue_entry;
  // Play Now shows for any selection; only a row click honours "Play It Now".
  if (s == -1) {
    for (int i : {3, 2, 6, 0, 1}) set_queue_button(i, false);
  } else {
    set_queue_button(3, true);
  }
  // Scrolled no further than a full last page.
  if (st.queue_page_start + 5 > c && c > 4) st.queue_page_start = c - 5;
  if (st.queue_page_start < 0) st.queue_page_start = 0;
  const int start = st.queue_page_start;
  // Row 0 is always the head of the queue; rows 1 to 4 follow the scroll
  // and carry their entry numbers.
  for (int i = 0; i < 4; ++i) {
    int e = start + i + 1;
    Label13[i].set_Caption(number_text((long long)e));
    Label13[i].set_Visible(e < c && !List1.List(e).empty());
  }
  const std::string placeholder = placeholder_cover();
  for (int r = 0; r < 5; ++r) {
    int e = r == 0 ? 0 : start + r;
    if (e == s)
      mark_chosen_row(Label44[r]);
    else
      Label44[r].set_BackStyle(ui::vbTransparent);
    if (e < c && !List1.List(e).empty()) {
      const bool doubled = p.tag_readers.read_by_type(trim(List1.List(e)));
      const std::string artist = as_tagged(p.form2.txtArtist.Text(), doubled),
                        title = as_tagged(p.form2.txtTitle.Text(), doubled);
      Label44[r].set_Caption("Artist : " + artist);
      if (r == 0) {
        Label20[0].set_Caption(artist);
        Label20[1].set_Caption(title);
      }
      Label46[r].set_Caption("Track : " + title);
      Label47[r].set_Caption("Album : " + p.form2.txtAlbum.Text());
      Label48[r].set_Caption(" (" + p.form2.txtmp3time.Text() + ")");
      std::string cover = List2.List(e);
      QImage pic;
      if (platform::file_exists(cover)) pic = ui::LoadPicture(cover);
      // A cover that cannot be read shows the placeholder too.
      if (pic.isNull()) pic = ui::LoadPicture(placeholder);
      Image19[r].set_Picture(pic);
    } else {
      Label44[r].set_Caption("");
      Label46[r].set_Caption("");
      Label47[r].set_Caption("");
      Label48[r].set_Caption("");
      Image19[r].set_Picture(QImage());
    }
  }
  show_next();
  // A read-only queue offers no button; clearing and shuffling need an entry.
  if (st.queue_read_only) {
    for (int i = 0; i < 7; ++i) set_queue_button(i, false);
  } else {
    set_queue_button(4, c >= 1);
    set_queue_button(6, c >= 1);
  }
  Label45[2].set_Caption(str((long long)c) + " Song(s) Remaining In Queue");
}

void Form1::show_next() {
  if (List1.ListCount() == 0) {
    Picture18.set_Visible(false);
    Image17.set_Visible(false);
    Label20[0].set_Visible(false);
    Label20[1].set_Visible(false);
    return;
  }
  Picture18.set_Visible(true);
  Image17.set_Visible(true);
  Label20[0].set_Visible(true);
  Label20[1].set_Visible(true);
  std::string cover = List2.List(0);
  QImage pic;
  if (platform::file_exists(cover)) pic = ui::LoadPicture(cover);
  if (pic.isNull()) pic = ui::LoadPicture(placeholder_cover());
  Image17.set_Picture(pic);
  std::string path = List1.List(0);
  if (path.empty()) return;
  const bool doubled = p.tag_readers.read_by_type(trim(path), true);
  Label20[0].set_Caption(as_tagged(p.form2.txtArtist.Text(), doubled));
  Label20[1].set_Caption(as_tagged(p.form2.txtTitle.Text(), doubled));
}

void Form1::queue_row_Click(int row) {
  follow_selected_entry();
  const int c = List1.ListCount();
  const int e = row == 0 ? 0 : st.queue_page_start + row;
  if (e < c && !st.queue_read_only) {
    if (ticked(Check26[0])) set_queue_button(3, true);
    for (int i : {6, 2, 0, 1}) set_queue_button(i, true);
    if (ticked(Check26[9])) set_queue_button(5, true);
    select_entry(e);
    for (int r = 0; r < 5; ++r) {
      if (r == row)
        mark_chosen_row(Label44[r]);
      else
        Label44[r].set_BackStyle(ui::vbTransparent);
    }
  } else {
    for (int i = 0; i < 7; ++i) set_queue_button(i, false);
    for (int r = 0; r < 5; ++r) Label44[r].set_BackStyle(ui::vbTransparent);
  }
}

void Form1::nxButtons_H52_Click(int index) {
  follow_selected_entry();
  const int c = List1.ListCount();
  int s = st.selected_queue_entry;
  auto move_entry = [this](int from, int to) {
    std::string path = List1.List(from), cover = List2.List(from);
    const long data = List1.ItemData(from);
    List1.RemoveItem(from);
    List2.RemoveItem(from);
    List1.AddItem(path, to);
    List1.set_ItemData(to, data);
    List2.AddItem(cover, to);
  };
  switch (index) {
    case 0:
      if (s > 0 && s < c) {
        move_entry(s, s - 1);
        st.selected_queue_entry = s - 1;
      }
      break;
    case 1:
      if (s >= 0 && s < c - 1) {
        move_entry(s, s + 1);
        st.selected_queue_entry = s + 1;
      }
      break;
    case 2:
      for (int i : {2, 3, 5, 0, 1}) set_queue_button(i, false);
      remove_queue();
      select_entry(-1);
      break;
    case 3:
      for (int i : {2, 3, 5, 0, 1}) set_queue_button(i, false);
      if (s >= 0 && s < c) {
        std::string path = List1.List(s);
        st.play_now_flag = 1;
        st.random_pick = false;
        add_queue4(path);
        st.play_now_flag = 0;
        // Only a request that went through leaves the queue; the entry may
        // have moved down if it went to the head.
        if (st.last_request_accepted) {
          follow_selected_entry();
          remove_queue();
        }
      }
      select_entry(-1);
      break;
    case 4: {
      CLear_queue();
      if (auto file = platform::resolve_existing(platform::program_folder(), "\\queue.dat")) {
        std::error_code ec;
        fs::remove(*file, ec);
      }
      select_entry(-1);
      st.queue_page_start = 0;
      break;
    }
    case 6:
      shuffle_queue();
      break;
    default: break;
  }
  Update_queue2();
  show_next();
}

void Form1::open_queue_screen() {
  st.selected_queue_entry = -1;
  st.queue_page_start = 0;
  hide_screens();
  Picture1[queue_screen].set_Visible(true);
  Update_queue2();
}

void Form1::nxButtons_H43_Click(int index) {
  st.idle_seconds = 0;
  const int c = List1.ListCount();
  if (index == 0 && st.queue_page_start > 0) st.queue_page_start--;
  else if (index == 1 && st.queue_page_start < c - 5) st.queue_page_start++;
  select_entry(-1);
  Update_queue2();
}

void Form1::Image19_Click(int index) {
  const int e = index == 0 ? 0 : st.queue_page_start + index;
  std::string path = List1.List(e);
  if (path.empty()) return;
  std::string folder = requests::folder_with_separator(path);
  hide_screens();
  Picture1[tracklist_screen].set_Visible(true);
  st.track_page_start = 0;
  track_List2(folder);
}

}  // namespace player

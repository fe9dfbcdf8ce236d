// The artist facts: their file, the hidden list they are read into, and
// the hidden window's track lists.
#include "player/timers/song_facts.h"

#include "platform/files/paths.h"
#include "platform/files/record_file.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "records/records.h"

namespace player {

namespace {
// Converts artist facts between fixed-width bytes and texts, lists them in form2, shows the
// playing track's first fact on two panels, and fills form5's track lists from the databases.
// show_artist_fact searches the rows that load_facts added, so the facts must be loaded first. It
// leaves the found row and zeroed counters in st for the cycling. The offsets tile the record: 60
// + 60 + 5 * 255 = 1395, with the fifth fact starting at 1140.
constexpr size_t kArtist = 0, kTitle = 60, kFirstFact = 120, kNameWidth = 60, kFactWidth = 255;
}

FactRecord decode_fact(std::string_view bytes) {
  FactRecord r;
  r.artist = platform::trim(platform::get_text(bytes, kArtist, kNameWidth));
  r.title = platform::trim(platform::get_text(bytes, kTitle, kNameWidth));
  for (size_t i = 0; i < 5; ++i)
    r.facts[i] = platform::trim(platform::get_text(bytes, kFirstFact + i * kFactWidth, kFactWidth));
  return r;
}

std::string encode_fact(const FactRecord& r) {
  // Starting from a full record of blanks keeps the length at 1395 even when texts are empty.
  std::string rec(kFactRecordLength, ' ');
  platform::put_text(rec, kArtist, kNameWidth, r.artist);
  platform::put_text(rec, kTitle, kNameWidth, r.title);
  for (size_t i = 0; i < 5; ++i) platform::put_text(rec, kFirstFact + i * kFactWidth, kFactWidth, r.facts[i]);
  return rec;
}

void Form1::load_facts() {
  auto path = platform::resolve_existing(platform::program_folder(), "\\songfacts.dat");
  auto file = path ? platform::RecordFile::open_read(*path, kFactRecordLength) : std::nullopt;
  if (!file) {
    debug_log("***SONGFACTS NOTLOADED***");
    return;
  }
  auto& lv = p.form2.ListView2;
  // A file shorter than one record has no record to read: no row for it.
  std::string bytes;
  for (int64_t n = 1; n <= file->count(); ++n) {
    // A failed read ends the loading but keeps the rows already added.
    if (!file->read(n, bytes)) break;
    FactRecord r = decode_fact(bytes);
    auto& row = lv.ListItems_Add(r.artist);
    row.set_SubItems(1, r.title);
    for (int i = 0; i < 5; ++i) row.set_SubItems(2 + i, r.facts[size_t(i)]);
  }
  debug_log("Songfacts Loaded");
}

void Form1::end_song_facts() {
  p.form3.Picture2.set_Visible(false);
  Picture11.set_Visible(false);
  st.facts_cycling = false;
}

void Form1::show_artist_fact() {
  auto& lv = p.form2.ListView2;
  const std::string artist = p.form2.txtArtist.Text(), title = p.form2.txtTitle.Text();
  // The empty artist must be turned away here: every row's text starts with an empty string, so
  // the search below would go by title alone.
  if (artist.empty() || lv.ListItems_Count() == 0) {
    end_song_facts();
    return;
  }
  // The row's artist may name a guest after the track's own artist.
  const std::string artist_caps = platform::ucase(artist);
  int found = 0;
  for (int r = 1; r <= lv.ListItems_Count() && !found; ++r) {
    const auto& row = lv.ListItems(r);
    // The row may be longer than the track's artist but not shorter: "Moby" finds a row "Moby &
    // Guest", not the reverse. The title must match whole, and the first such row wins.
    if (platform::ucase(row.Text()).starts_with(artist_caps) && platform::iequals(row.SubItems(1), title)) found = r;
  }
  if (!found) {
    // Hidden now, not at the next tick: the last track's fact is not this one's.
    end_song_facts();
    return;
  }
  std::string fact = lv.ListItems(found).SubItems(2);
  p.form3.Label2.set_Caption(fact);
  Label6.set_Caption(fact);
  p.form3.Picture2.set_Visible(true);
  Picture11.set_Visible(true);
  st.facts_cycling = true;
  st.fact_index = st.fact_seconds = st.fact_step_seconds = 0;
  st.fact_row = int16_t(found);
  if (Check34.Value() == ui::vbChecked) p.hooks.send_sign_message(fact, "");
}

void Form1::load_database() {
  static const char* const kDatabases[] = {"\\Records.rec", "\\videos.rec", "\\karaoke.rec"};
  for (int t = 0; t < 3; ++t) {
    auto path = platform::resolve_existing(platform::program_folder(), kDatabases[t]);
    auto file = path ? records::TrackFile::open(*path) : std::nullopt;
    // A missing database lists nothing; the file is not created.
    if (!file) continue;
    int64_t count = file->count();
    // An empty database leaves the bar's maximum as it was.
    if (count > 0) p.splash.ProgressBar1.set_Max(float(count));
    auto& lv = p.form5.ListView1[t];
    for (int64_t r = 1; r <= count; ++r) {
      auto rec = file->read(r);
      if (!rec) break;
      p.splash.ProgressBar1.set_Value(float(r));
      // Pending events run between records, so the window stays alive during a long load; the idle
      // count is put back to 0 each time so that loading does not count as idling.
      ui::do_events();
      st.idle_seconds = 0;
      auto& row = lv.ListItems_Add(rec->path);
      row.set_SubItems(1, rec->artist);
      row.set_SubItems(2, rec->album);
      row.set_SubItems(3, rec->title);
      row.set_SubItems(4, platform::number_text((long long)rec->rating));
      row.set_SubItems(5, rec->date_added);
    }
  }
}

}  // namespace player

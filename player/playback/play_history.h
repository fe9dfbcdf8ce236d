#pragma once
// The play history: one 1070-byte record appended per play to
// "\User_history.dat" or "\Random_history.dat", and the play counts in
// Form2's ListView1, rebuilt from the user history at every start.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/side_windows.h"

namespace player {

struct HistoryRecord {
  std::string artist, title, album, path, play_date, play_time;
  bool operator==(const HistoryRecord&) const = default;
};
inline constexpr int kHistoryRecordLength = 1070;
std::string encode_history(const HistoryRecord& r);
HistoryRecord decode_history(std::string_view bytes);  // fields as stored, padding included

// "01" .. "09", then "10", "11", ... "100" without padding.
std::string play_count_text(long count);

class PlayHistory {
 public:
  explicit PlayHistory(Form2& form2);
  ~PlayHistory();

  // Asked at each play: whether this machine is a terminal.
  std::function<bool()> is_terminal = [] { return false; };
  // Runs the text of "\test.bat" of the program folder (by /bin/sh -c),
  // read from the file judged the program's own; running it is its job.
  std::function<void(const std::string& text)> run_script;
  // Renders the now-playing card once its labels are filled.
  std::function<void()> form_image = [] {};

  // Appends the play of path (tags from Form2's tag boxes) and counts it.
  void log_history_play(const std::string& path, const std::string& file_name);
  // The same with the texts read when the track started, which the tag
  // boxes may no longer hold: window events run between the two.
  struct TrackTexts {
    std::string artist, title, album;
  };
  void log_history_play(const std::string& path, const std::string& file_name, const TrackTexts& texts);
  // Writes the plays a full disk refused, in the order they were made;
  // true when none is left held. Every play logged meanwhile waits behind
  // them, so the files keep the order of the plays.
  bool write_held();
  bool holds_plays() const { return !held_.empty(); }
  // Begins counting "\User_history.dat" on a worker, for the
  // load_user_history that follows to take up (unless the file changed).
  void start_counting_user_history();
  void load_user_history();
  // One more play of path; the list stays ordered by count, highest first.
  void bump_play_count(const std::string& path);

 private:
  struct CountIndex;
  struct Replay;
  struct Counting;
  static Replay count_plays(const std::filesystem::path& p);
  std::unique_ptr<Counting> counting_;
  // The list walked row by row: used when the list no longer matches the
  // index (someone else changed or reordered it).
  void bump_by_walk(const std::string& path);
  bool index_matches_list();
  // Appends one record; false (the errno noted in the books of unsaved
  // writes) when the disk refused it.
  static bool append_play(const std::string& file_name, const std::string& record);
  Form2& form2_;
  std::unique_ptr<CountIndex> index_;
  struct HeldPlay {
    std::string file_name, record;
  };
  std::vector<HeldPlay> held_;
};

}  // namespace player

#pragma once
// What the end-to-end tests share: shell commands, files read whole, and a
// program folder installed with a small library of its own.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/runtime.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/shell.h"
#include "testing/temp_folder.h"

namespace end_to_end {

inline bool run(const std::string& command) { return std::system(command.c_str()) == 0; }
inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
inline std::string shell(const std::string& command) { return testing_support::shell_output(command); }

inline std::string contents(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The number at the start of a file's line (from 0); 0 for a line missing.
inline long long count_on_line(const std::filesystem::path& p, int line) {
  std::ifstream in(p);
  std::string text;
  for (int i = 0; i <= line; ++i)
    if (!std::getline(in, text)) return 0;
  return static_cast<long long>(platform::val(text));
}

inline int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// One album ("Band", "Album") of three one-second songs made in music, the
// player and the library builder copied into home as installed, and the
// library built there. False when a tool failed.
inline bool install_one_album(const std::filesystem::path& music, const std::filesystem::path& home) {
  namespace fs = std::filesystem;
  fs::create_directories(music / "Band" / "Album");
  const fs::path wav = music / "tone.wav";
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const fs::path mp3 = music / "Band" / "Album" / ("0" + n + " Song " + n + ".mp3");
    if (!run("sox -q -V1 -n -r 44100 -c 2 " + quoted(wav) + " synth 1 sine " +
             std::to_string(300 * i)) ||
        !run("lame --quiet --tt 'Song " + n + "' --ta Band --tl Album --tn " + n + " " +
             quoted(wav) + " " + quoted(mp3)))
      return false;
  }
  fs::remove(wav);
  std::error_code ec;
  for (const char* prog : {"corvane", "Setlister"})
    if (!fs::copy_file(fs::path(CORVANE_BIN_DIR) / prog, home / prog, ec)) return false;
  return run("cd " + quoted(home) + " && QT_QPA_PLATFORM=offscreen ./Setlister /DRIVE " +
             quoted(music) + " /NEW Records >/dev/null 2>&1");
}

// What a program folder's files say of its money and plays, for a fixture
// that names its folder.
class FolderBooks {
 public:
  virtual ~FolderBooks() = default;
  virtual std::filesystem::path books_folder() const = 0;
  // Coins of one credit on coinwatch's meter.
  long long metered() const { return count_on_line(books_folder() / "meter 2.TOT", 0); }
  // The player's credits, those waiting included.
  long long held() const {
    return count_on_line(books_folder() / "credits_left.dat", 0) +
           count_on_line(books_folder() / "credits_left.dat", 1);
  }
  long long pending() const { return count_on_line(books_folder() / "coin_pending.dat", 0); }
  long long owed() const { return count_on_line(books_folder() / "paid_requests.dat", 0); }
  // Records in the play history.
  long long plays() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(books_folder() / "User_history.dat", ec);
    return ec ? 0 : static_cast<long long>(size / 1070);
  }
};

// install_one_album, and the player set to sell: credit mode, one credit a
// request of any kind, full screen (the places a test clicks are the
// window's own), back to the albums after each request, a track may be
// queued more than once, the options open with no PIN; coinwatch's slot 2,
// on key C, worth one credit a coin.
inline bool install_paid_cabinet(const std::filesystem::path& music,
                                 const testing_support::TempFolder& home) {
  if (!install_one_album(music, home.path())) return false;
  player::SettingsFile s = player_testing::default_settings();
  s.check7 = 1;
  s.check6 = 1;
  s.check10 = 1;
  s.check15_1 = 1;
  home.write("corvane.def", player::write_settings(s));
  std::string prices;
  for (int i = 0; i < 9; ++i) prices += " 0 \r\n";
  home.write("cost.dat", prices);
  home.write("keycredit.dat",
             "Admin Pin\r\n0123\r\nKey mappings\r\n-1 \r\n-1 \r\n 67 \r\n-1 \r\n-1 \r\n");
  home.write("credits.dat", "1\r\n1\r\n1\r\n1\r\n1\r\n");
  return true;
}

}  // namespace end_to_end

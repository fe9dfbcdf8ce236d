#pragma once
// What the end-to-end browsing runs share: tools on the path, a tone
// encoded by lame with its tags, the real Setlister started on a program
// folder, and a saved picture of a window checked not to be blank.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/core.h"

namespace browsing_testing {

inline bool have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A two-second tone encoded by lame with its ID3 tags.
inline bool encode(const std::filesystem::path& mp3, const std::string& title, const std::string& artist,
                   const std::string& album, int track) {
  std::filesystem::create_directories(mp3.parent_path());
  std::filesystem::path wav = mp3.parent_path() / "tone.wav";
  std::string make = "sox -n -r 44100 -c 1 '" + wav.string() + "' synth 2 sine " + std::to_string(300 + 100 * track);
  std::string enc = "lame --quiet -b 64 --tt '" + title + "' --ta '" + artist + "' --tl '" + album +
                    "' --ty 1979 --tn " + std::to_string(track) + " '" + wav.string() + "' '" + mp3.string() + "'";
  bool ok = std::system(make.c_str()) == 0 && std::system(enc.c_str()) == 0;
  std::filesystem::remove(wav);
  return ok;
}

inline int run_setlister(const char* exe, const std::filesystem::path& home, const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("CORVANE_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<char*> argv{const_cast<char*>(exe)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh demo folder in `home` by scripts/make-demo, with the Setlister
// it runs, media played on silent sinks; false when it could not be made.
inline bool make_demo(const std::filesystem::path& home, const char* make_demo_script, const char* build_dir,
                      const char* setlister) {
  setenv("CORVANE_AUDIO_SINK", "fakesink", 0);
  setenv("CORVANE_VIDEO_SINK", "fakesink", 0);
  std::filesystem::copy_file(setlister, home / "Setlister");
  std::string cmd = std::string("bash '") + make_demo_script + "' '" + home.string() + "' '" + build_dir + "' >/dev/null";
  return std::system(cmd.c_str()) == 0;
}

// Where a run's screenshots go: CORVANE_SHOTS when set, else the fallback.
inline std::filesystem::path shots(const std::filesystem::path& fallback) {
  const char* d = std::getenv("CORVANE_SHOTS");
  std::filesystem::path p = d && *d ? std::filesystem::path(d) : fallback;
  std::filesystem::create_directories(p);
  return p;
}

// The player's screen panels now visible, by index.
template <class Form>
std::set<int> shown(Form& f) {
  std::set<int> s;
  for (int i = 0; i < 16; ++i)
    if (f.Picture1[i].Visible()) s.insert(i);
  return s;
}

// Saved as a file; blank means a single colour all over.
inline void screenshot(QWidget* w, const std::filesystem::path& file) {
  for (int i = 0; i < 3; ++i) platform::ui::do_events();
  QImage shot = w->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string())));
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height() && colours.size() < 3; y += 7)
    for (int x = 0; x < shot.width() && colours.size() < 3; x += 7) colours.insert(shot.pixel(x, y));
  EXPECT_GE(colours.size(), 3u) << file << " is blank";
}

}  // namespace browsing_testing

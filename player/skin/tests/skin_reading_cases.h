#pragma once
// What the tests of the skin readers over fake controls share: one reading
// of a file's text, texts cut short or with a line replaced, and a table
// of files each read whole, cut short and with a bad number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "player/skin/skin_readers.h"
#include "player/skin/tests/skin_reader_fakes.h"
#include "skin/item_reader.h"
#include "skin/value_writer.h"

namespace skin_reading {

// One reading of a file's text, its pictures under a skin folder.
struct Reading {
  Reading(const std::string& text, const std::filesystem::path& folder) : in(text), r(in, folder) {
    in.set_val_numbers(true);
  }
  Reading(const skin::ValueWriter& w, const std::filesystem::path& folder) : Reading(w.contents(), folder) {}
  skin::ItemReader in;
  player::skin_readers::Reading r;
};

// The first n lines of a file's text.
inline std::string first_lines(const std::string& text, int n) {
  size_t pos = 0;
  for (int i = 0; i < n; ++i) {
    pos = text.find('\n', pos);
    if (pos == std::string::npos) return text;
    ++pos;
  }
  return text.substr(0, pos);
}

// The text with line n (from 1) replaced.
inline std::string with_line(const std::string& text, int n, const std::string& line) {
  const std::string head = first_lines(text, n - 1);
  const size_t end = text.find('\n', head.size());
  return head + line + "\r" + text.substr(end);
}

// Each case's text reads whole; cut after cut_at lines it stops "ends
// early", and with "1E+40" at bad_line it stops at that line: both keep
// what came before (kept) and leave the rest as it was (not_yet).
template <class Cases>
void expect_stops_where_damaged(const Cases& cases, const std::filesystem::path& folder) {
  using skin_fakes::Screens;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    {
      Screens whole;
      Reading run(c.text, folder);
      EXPECT_TRUE(c.read(run.r, whole)) << run.in.fault();
    }
    {
      Screens cut;
      Reading run(first_lines(c.text, c.cut_at), folder);
      EXPECT_FALSE(c.read(run.r, cut));
      EXPECT_NE(run.in.fault().find("ends early"), std::string::npos) << run.in.fault();
      c.kept(cut);
      c.not_yet(cut);
    }
    {
      Screens bad;
      Reading run(with_line(c.text, c.bad_line, "1E+40"), folder);
      EXPECT_FALSE(c.read(run.r, bad));
      EXPECT_EQ(run.in.fault().rfind("line " + std::to_string(c.bad_line) + ":", 0), 0u) << run.in.fault();
      c.kept(bad);
      c.not_yet(bad);
    }
  }
}

}  // namespace skin_reading

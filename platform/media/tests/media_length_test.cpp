/*
 * Checks that platform::media_length gives a duration in seconds for audio and video fixtures, and
 * an empty optional for input that holds no playable media. The second test writes its bad files
 * into a temporary folder of its own, so it needs no fixtures.
 */
#include "platform/media/media_length.h"

#include <gtest/gtest.h>

#include "media_fixtures.h"
#include "testing/temp_folder.h"

namespace {

TEST(MediaLength, EachKindOfFileGivesItsLength) {
  for (const char* name : {"tone.wav", "tone.mp3", "tone.wma", "clip.mpg", "clip.avi", "clip.wmv"}) {
    SCOPED_TRACE(name);
    const auto path = media_test::fixture(name);
    ASSERT_FALSE(path.empty());
    const auto seconds = platform::media_length(path.string());
    ASSERT_TRUE(seconds.has_value());
    // Anything from 1.85 to 2.15 seconds passes.
    EXPECT_NEAR(*seconds, 2.0, 0.15);
  }
}

TEST(MediaLength, WhatCannotBeParsedHasNoLength) {
  testing_support::TempFolder dir;
  const std::pair<const char*, std::string> cases[] = {
      {"empty.wav", ""},
      {"text.avi", std::string(4000, 'x')},
      {"torn.wav", "RIFF\x24\x08\x00\x00WAVEfmt "},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(platform::media_length(dir.write(name, bytes).string()).has_value());
  }
  EXPECT_FALSE(platform::media_length((dir.path() / "missing.wav").string()).has_value());
  // A folder exists but is not a media file, so it must give no length either.
  EXPECT_FALSE(platform::media_length(dir.path().string()).has_value());
}

}  // namespace

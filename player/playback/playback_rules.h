#pragma once
// The rules of starting a track that need no window: which file plays for
// a path, which kind of branch it takes, what the LED sign is sent and
// which rating picture stands for a rating.
#include <string>
#include <utility>

namespace player {

// The mixer sources whose mute control playback switches.
inline constexpr int kLineInSource = 0x1002;
inline constexpr int kMicrophoneSource = 0x1003;

// The file that plays for a path: an MP3 with a ".cdg" twin beside it
// (found without regard to case) plays the twin; a ".tag" side file's path
// plays the media file it belongs to.
std::string media_to_play(const std::string& path);

// Audio is exactly MP3, WMA and WAV (any case); every other file is shown
// as video.
bool is_audio_type(const std::string& path);

// The path up to and including its last "/" or "\"; "" when it has none.
std::string folder_with_separator(const std::string& path);

// The two texts of the LED sign for a track, by sign type: 0 one text
// "artist - title", otherwise artist and title apart.
std::pair<std::string, std::string> sign_texts(int sign_type, const std::string& artist,
                                               const std::string& title);

// "\images\..." of the program folder for -3 .. 3; "" outside the range.
std::string rating_picture(int rating);

}  // namespace player

#include "library_builder/command_line.h"

#include "platform/runtime/runtime.h"

namespace setlister {

namespace {

constexpr const char* kOptionWords[] = {"/?",     "/HELP",  "/NAMESWAP", "/LAUNCH", "/GENRE",
                                        "/HTML",  "/DRIVE", "/NEW",      "/UPDATE"};

bool is_option_word(const std::string& word) {
  for (const char* w : kOptionWords)
    if (platform::iequals(word, w)) return true;
  return false;
}

// The value of a slot: the text after its option word, trimmed.
std::string value_of(const std::string& slot, size_t word_length) {
  return platform::trim(platform::mid(slot, static_cast<long long>(word_length) + 1));
}

}  // namespace

std::string help_text() {
  struct Line {
    const char* option;
    int blanks;
    const char* description;
  };
  static const Line lines[] = {
      {"/LAUNCH", 11, "Launch Corvane on completion, or specify a path to another app to launch."},
      {"/HTML", 13, "Turns on HTML Generation."},
      {"/NAMESWAP", 3, "Swaps (THE) Around to the back of the name"},
      {"/GENRE", 11, "Turns on the Genre Shortcuts creation"},
      {"/DRIVE Path", 4, "Sets the path to use to make the library."},
      {"/NEW type", 6, "Generates a new database. Type is either Records Videos or Karaoke."},
      {"/UPDATE type", 6, "Generates a new database. Type is either Records Videos or Karaoke."},
  };
  std::string text = "CONFIG COMMAND LINE HELP:";
  for (const auto& l : lines) {
    text += '\r';
    text += l.option;
    text += std::string(static_cast<size_t>(l.blanks), ' ');
    text += l.description;
  }
  return text;
}

bool is_library_type(const std::string& type) {
  // The type names the library's files in the program folder, so it must
  // stay a plain file name there.
  return !type.empty() && type != "." && type != ".." && type.find_first_of("/\\") == std::string::npos;
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine c;
  c.command_line_mode = !args.empty();

  // Group the words into slots: an option word opens a slot, the words
  // after it up to the next option word are its value.
  std::vector<std::string> slots;
  for (const auto& a : args) {
    if (is_option_word(a) || slots.empty()) {
      slots.push_back(a);
    } else {
      slots.back() += ' ';
      slots.back() += a;
    }
  }
  for (size_t i = 0; i < slots.size() && i < c.command_args.size(); ++i)
    c.command_args[i] = platform::trim(slots[i]);

  for (const auto& slot : c.command_args) {
    if (slot.empty()) continue;
    size_t space = slot.find(' ');
    std::string word = platform::ucase(slot.substr(0, space));
    if (!is_option_word(word)) continue;  // text before the first option
    if (word == "/?" || word == "/HELP") {
      c.help = true;
      return c;
    }
    if (word == "/NAMESWAP") {
      c.name_swap = true;
    } else if (word == "/LAUNCH") {
      c.launch = true;
      std::string v = value_of(slot, word.size());
      if (!v.empty()) c.launch_program = v;
    } else if (word == "/GENRE") {
      c.genre_shortcuts = true;
    } else if (word == "/HTML") {
      c.html = true;
    } else if (word == "/DRIVE") {
      std::string v = value_of(slot, word.size());
      if (v.empty()) {
        c.error = "/DRIVE needs a folder.";
        return c;
      }
      c.drive = v;
    } else if (word == "/NEW" || word == "/UPDATE") {
      std::string v = value_of(slot, word.size());
      if (!is_library_type(v)) {
        c.error = word + " needs a library type, a plain file name such as Records, Videos or Karaoke.";
        return c;
      }
      // The build ends the program, so nothing after it on the line is
      // applied.
      c.build = word == "/NEW" ? BuildKind::New : BuildKind::Update;
      c.type = v;
      return c;
    }
  }
  return c;
}

}  // namespace setlister

/*
 * Decides which text a program reads for a settings file edited by hand. The file and its last
 * good copy are both read first, and the copy is judged before the file's state is looked at,
 * since the later choices depend on whether it is good. A missing, refused or unreadable file
 * gives way whole to a good copy. One that was taken is judged by the layout's callbacks, and its
 * unread lines are mended from the copy, else from the defaults text.
 */
#include "platform/files/last_good.h"

#include "platform/files/binary_file.h"

namespace platform {

namespace fs = std::filesystem;

std::string lines_named(const std::vector<int>& lines) {
  std::string out = lines.size() == 1 ? "line " : "lines ";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += i + 1 == lines.size() ? " and " : ", ";
    out += std::to_string(lines[i]);
  }
  return out;
}

ChosenSettings choose_settings_file(const fs::path& p, const SettingsLayout& layout,
                                    const std::optional<std::string>& defaults) {
  ChosenSettings c;
  const std::string name = p.filename().string();
  const fs::path copy_path = last_good_copy(p);
  const std::string copy_name = copy_path.filename().string();
  // Bytes that are no text are no file of any layout.
  auto unread = [&](const KeptText& t) -> std::optional<std::vector<int>> {
    // A cut text counts as unread too, since the layout would be judging only its start.
    if (t.cut || t.text.find('\0') != std::string::npos) return std::nullopt;
    return layout.unread(t.text);
  };
  auto file = read_kept_file(p, layout.kept);
  auto copy = read_kept_file(copy_path, layout.kept);
  bool copy_good = false;
  if (copy.taken()) {
    auto lines = unread(copy);
    // nullopt and a list of unread lines both fail the copy, so a mended value is not drawn from a
    // copy that itself has bad lines.
    copy_good = lines && lines->empty();
    if (!copy_good) set_aside_damaged(copy_path, "it is no copy of good settings");
  }
  c.state = file.state;
  const std::string use_copy = "the settings last saved (" + copy_name + ") are used";
  const std::string use_defaults =
      layout.defaults_then.empty() ? layout.defaults_named + " are used" : layout.defaults_then;
  auto take_copy = [&] {
    c.from = SettingsFrom::last_good;
    c.text = copy.text;
  };
  auto tell = [&](const std::string& line) {
    c.told = line;
    kept_file_log(line);
  };

  switch (file.state) {
    case KeptState::missing:
      // A first start when there is no copy either.
      if (!copy_good) return c;
      take_copy();
      tell(name + " is missing: " + use_copy);
      // The copy's text is already in c, so this run uses it even if the write fails.
      write_file_atomic(p, copy.text, NewFileAccess::owner_only);
      return c;
    case KeptState::refused:
    case KeptState::unreadable:
      // Already set aside and logged by the reader.
      if (copy_good) {
        take_copy();
        write_file_atomic(p, copy.text, NewFileAccess::owner_only);
      }
      tell(name + " could not be used: " + (copy_good ? use_copy : use_defaults));
      return c;
    case KeptState::taken:
      break;
  }

  auto lines = unread(file);
  if (!lines) {
    // Asked before the file is set aside, so an older file stays in place. The text returned is
    // empty though state is taken.
    if (!copy_good && !file.cut && layout.older_version && layout.older_version(file.text)) {
      c.older_version = true;
      return c;
    }
    const std::string why =
        file.cut ? "it holds more than its layout uses" : "it does not fit its layout";
    const std::string then = copy_good ? use_copy : use_defaults;
    if (copy_good) take_copy();
    // told is set without tell(), because set_aside_damaged writes the log line itself.
    c.told = name + " is damaged: " + then;
    set_aside_damaged(p, why + "; " + then,
                      copy_good ? std::optional<std::string>(copy.text) : std::nullopt);
    return c;
  }
  c.from = SettingsFrom::file;
  if (lines->empty()) {
    c.text = file.text;
    // The owner's hand edit, or the first start since copies were kept: the
    // copy from now on.
    if (!(copy_good && copy.text == file.text) && (!layout.may_keep || layout.may_keep(file.text)))
      keep_last_good_copy(p, file.text);
    return c;
  }
  // The lines that read stay the owner's; the file itself is left as the
  // owner wrote it, for the owner to mend.
  c.not_taken = *lines;
  // With neither copy nor defaults the text stays unmended, and not_taken shows the caller which
  // lines to fill in.
  c.lines_from_copy = copy_good;
  if (copy_good)
    c.text = layout.mend(file.text, *lines, copy.text);
  else if (defaults)
    c.text = layout.mend(file.text, *lines, *defaults);
  else
    c.text = file.text;
  tell(name + ": " + lines_named(*lines) + (lines->size() == 1 ? " does" : " do") +
       " not read, so " + (lines->size() == 1 ? "its value comes" : "their values come") +
       " from " +
       (copy_good ? "the settings last saved (" + copy_name + ")" : layout.defaults_named));
  return c;
}

}  // namespace platform

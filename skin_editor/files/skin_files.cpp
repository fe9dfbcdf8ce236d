/*
 * Loads and saves a whole skin by running one reader or writer per file in a set order.
 * skin_file_pairs ties each file name to its two functions; load_skin and save_skin walk a list of
 * names and look each one up there. They share app.st.skin_source: loading sets it to the folder
 * read, and saving copies the remaining files from it when the target is another folder, then sets
 * it to the folder saved. A file that fails does not stop either walk, and the reports tell which
 * ones worked.
 */
#include "files/skin_files.h"

#include <stdexcept>
#include <system_error>

#include "files/main_ini.h"
#include "files/skin_ini.h"
#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/files/replacing_file.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "shell/restyler.h"
#include "shell/skin_paths.h"
#include "skin/value_writer.h"

#include "files/menu_player_ini.h"
#include "files/nav_tab_ini.h"
#include "files/now_playing_ini.h"
#include "files/screen_files.h"
#include "files/style_ini.h"
#include "files/tracklist_ini.h"

#include "files/decades_choosers_ini.h"
#include "files/genre_ini.h"
#include "files/pin_screen_ini.h"
#include "files/play_options_ini.h"
#include "files/queue_ini.h"
#include "files/search_choice_ini.h"

namespace restyler {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

// Cuts off four characters without looking at them, so a name has to end in ".ini": "menu.ini"
// gives load_menu_ini and save_menu_ini. The two functions start out empty and are filled in by
// skin_file_pairs.
SkinFilePair named_pair(const std::string& file) {
  std::string stem = file.substr(0, file.size() - 4);  // without ".ini"
  return {file, "load_" + stem + "_ini", "save_" + stem + "_ini", {}, {}};
}

// Also the list skin_file_pairs is built from: a file added only to another order would have no
// pair, so loading would skip it and saving would report it as failed. The three orders hold the
// same 33 files, so a new one belongs in all of them.
const char* const kChoiceOrder[] = {
    "menu.ini",          "player.ini",         "nav.ini",          "tab.ini",           "font.ini",
    "skin.ini",          "label.ini",          "progress.ini",     "back.ini",          "genbut.ini",
    "search.ini",        "search_res.ini",     "now_playing.ini",  "tracklist.ini",     "top20.ini",
    "decades2.ini",      "main.ini",           "jumptoletter.ini", "jumptoletter2.ini", "resolution.ini",
    "history.ini",       "options.ini",        "genre.ini",        "genre_bar.ini",     "queue.ini",
    "search_choice.ini", "play_options.ini",   "spin.ini",         "search_tab.ini",    "pin_screen.ini",
    "decades_year.ini",  "decades_month.ini",  "decades_selector.ini"};

// The start-up reads the three of genbut.ini, search.ini and search_res.ini
// before label.ini and progress.ini; it also reads back.ini, as every
// other whole-skin load does.
const char* const kStartupOrder[] = {
    "menu.ini",          "player.ini",         "nav.ini",          "tab.ini",           "font.ini",
    "skin.ini",          "genbut.ini",         "search.ini",       "search_res.ini",    "label.ini",
    "progress.ini",      "back.ini",           "now_playing.ini",  "tracklist.ini",     "top20.ini",
    "decades2.ini",      "main.ini",           "jumptoletter.ini", "jumptoletter2.ini", "resolution.ini",
    "history.ini",       "options.ini",        "genre.ini",        "genre_bar.ini",     "queue.ini",
    "search_choice.ini", "play_options.ini",   "spin.ini",         "search_tab.ini",    "pin_screen.ini",
    "decades_year.ini",  "decades_month.ini",  "decades_selector.ini"};

// "search_Choice.ini" is spelled with a capital here only. skin_file_pair ignores case and still
// finds its pair, while the path and the report get this spelling.
const char* const kSavingOrder[] = {
    "menu.ini",          "font.ini",           "player.ini",       "nav.ini",           "tab.ini",
    "label.ini",         "progress.ini",       "back.ini",         "genbut.ini",        "skin.ini",
    "search.ini",        "search_res.ini",     "now_playing.ini",  "tracklist.ini",     "top20.ini",
    "decades2.ini",      "main.ini",           "jumptoletter.ini", "jumptoletter2.ini", "resolution.ini",
    "history.ini",       "genre.ini",          "queue.ini",        "options.ini",       "search_Choice.ini",
    "genre_bar.ini",     "play_options.ini",   "spin.ini",         "search_tab.ini",    "pin_screen.ini",
    "decades_year.ini",  "decades_month.ini",  "decades_selector.ini"};

// Only files directly in the skin's folder count: "menu.ini" is a skin file, "images/menu.ini" is
// not and gets copied like a picture.
bool is_skin_file(const fs::path& relative) {
  return !relative.has_parent_path() && skin_file_pair(relative.string()) != nullptr;
}

// True when the folders are equal or either one holds the other; the order of the arguments does
// not matter.
bool same_or_nested(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  auto text = [&ec](const fs::path& p) {
    // weakly_canonical resolves links and dots, and accepts a path whose last parts do not exist
    // yet.
    std::string t = fs::weakly_canonical(p, ec).generic_string();
    // The closing slash keeps siblings apart: without it "Skins/Blue" would pass for a parent of
    // "Skins/BlueNight".
    if (t.empty() || t.back() != '/') t += '/';
    return t;
  };
  const std::string ta = text(a), tb = text(b);
  return ta.starts_with(tb) || tb.starts_with(ta);
}

// One file copied whole under target, each folder of the way matched
// without regard to case (a skin's "Images" is its "images").
bool copy_one(const fs::path& from, const fs::path& to_base, const fs::path& relative) {
  // Every part gets a backslash in front, so images/covers/a.bmp is handed to resolve as
  // "\images\covers\a.bmp".
  std::string name;
  for (const auto& part : relative) name += "\\" + part.string();
  auto to = platform::resolve(to_base, name);
  if (!to) return false;
  std::error_code ec;
  fs::create_directories(to->parent_path(), ec);
  platform::BinaryFile src(from);
  if (!src.is_open()) return false;
  platform::ReplacingFile out;
  // The order matters: commit is reached only after the open and the full copy have succeeded.
  return out.open(*to) && out.copy_from(src, 0, src.size()) && out.commit();
}

// Everything of the old folder but its skin files, which the save writes
// anew: the pictures the files name and the cover layouts.
void carry_skin_folder(const fs::path& from, const fs::path& to, SaveReport& report) {
  std::error_code ec;
  // With an error code passed, the iterator reports trouble through ec instead of throwing, and a
  // folder that denies access is passed over. The target must not lie inside from, or the walk
  // could meet its own copies; save_skin checks that first.
  fs::recursive_directory_iterator it(from, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path relative = it->path().lexically_relative(from);
    if (is_skin_file(relative)) continue;
    (copy_one(it->path(), to, relative) ? report.carried : report.not_carried).push_back(relative.generic_string());
  }
}

}  // namespace

// Built on first use. If a name has no reader or writer the lambda throws, the static stays unset,
// and the next call tries again, so a forgotten entry shows up at the first lookup rather than as
// a file silently left out.
const std::vector<SkinFilePair>& skin_file_pairs() {
  static const std::vector<SkinFilePair> pairs = [] {
    std::vector<SkinFilePair> v;
    for (const char* file : kChoiceOrder) {
      auto pair = named_pair(file);
      const std::string name = file;
      if (name == "skin.ini") pair.load = load_skin_ini, pair.save = save_skin_ini;
      if (name == "main.ini") pair.load = load_main_ini, pair.save = save_main_ini;
      if (name == "resolution.ini") pair.load = load_resolution_ini, pair.save = save_resolution_ini;
      if (name == "menu.ini") pair.load = load_menu_ini, pair.save = save_menu_ini;
      if (name == "player.ini") pair.load = load_player_ini, pair.save = save_player_ini;
      if (name == "nav.ini") pair.load = load_nav_ini, pair.save = save_nav_ini;
      if (name == "tab.ini") pair.load = load_tab_ini, pair.save = save_tab_ini;
      if (name == "font.ini") pair.load = load_font_ini, pair.save = save_font_ini;
      if (name == "back.ini") pair.load = load_back_ini, pair.save = save_back_ini;
      if (name == "genbut.ini") pair.load = load_genbut_ini, pair.save = save_genbut_ini;
      if (name == "label.ini") pair.load = load_label_ini, pair.save = save_label_ini;
      if (name == "progress.ini") pair.load = load_progress_ini, pair.save = save_progress_ini;
      if (name == "now_playing.ini") pair.load = load_now_playing_ini, pair.save = save_now_playing_ini;
      if (name == "tracklist.ini") pair.load = load_tracklist_ini, pair.save = save_tracklist_ini;
      // screen_file_reader returns an empty function for a file that is not one of its own; the
      // test then fails and the pair keeps what it has.
      if (auto load = screen_file_reader(name)) pair.load = load, pair.save = screen_file_writer(name);
      if (name == "genre.ini") pair.load = load_genre_ini, pair.save = save_genre_ini;
      if (name == "genre_bar.ini") pair.load = load_genre_bar_ini, pair.save = save_genre_bar_ini;
      if (name == "search_choice.ini") pair.load = load_search_choice_ini, pair.save = save_search_choice_ini;
      if (name == "queue.ini") pair.load = load_queue_ini, pair.save = save_queue_ini;
      if (name == "play_options.ini") pair.load = load_play_options_ini, pair.save = save_play_options_ini;
      if (name == "pin_screen.ini") pair.load = load_pin_screen_ini, pair.save = save_pin_screen_ini;
      if (name == "decades_year.ini") pair.load = load_decades_year_ini, pair.save = save_decades_year_ini;
      if (name == "decades_month.ini") pair.load = load_decades_month_ini, pair.save = save_decades_month_ini;
      if (name == "decades_selector.ini") pair.load = load_decades_selector_ini, pair.save = save_decades_selector_ini;
      // Every file has its own pair; a name without one is a slip here.
      if (!pair.load || !pair.save) throw std::logic_error("no reader and writer for " + name);
      v.push_back(std::move(pair));
    }
    return v;
  }();
  return pairs;
}

// Ignores case on both sides, and returns nullptr for an unknown name. The pointer leads into the
// static list, so callers may keep it but do not own it.
const SkinFilePair* skin_file_pair(std::string_view file) {
  for (const auto& p : skin_file_pairs())
    if (platform::lcase(p.file) == platform::lcase(file)) return &p;
  return nullptr;
}

std::vector<std::string> reading_order(ReadingSequence s) {
  if (s == ReadingSequence::startup) return {std::begin(kStartupOrder), std::end(kStartupOrder)};
  return {std::begin(kChoiceOrder), std::end(kChoiceOrder)};
}

std::vector<std::string> saving_order() { return {std::begin(kSavingOrder), std::end(kSavingOrder)}; }

// Without a usable folder the report comes back empty and skin_source keeps its old value.
// Otherwise skin_source is set before the first reader runs, and it stays set even if no file
// could be read.
LoadReport load_skin(Restyler& app, ReadingSequence s) {
  LoadReport report;
  auto folder = skin_folder_of(app.form4.Combo3.Text());
  if (!folder || !platform::folder_exists(*folder)) return report;
  app.st.skin_source = *folder;
  for (const auto& file : reading_order(s)) {
    const auto* pair = skin_file_pair(file);
    auto path = skin::skin_file(*folder, file);
    // A missing file is no error: its reader returns false and its name is just not listed in
    // report.read.
    if (pair && path && pair->load(app, *path)) report.read.push_back(file);
  }
  // Comes after all the readers, so this picture is the last one set on Picture2[0]. If the file
  // is not found or does not decode, the control is left alone.
  if (auto menu = skin::picture_file(*folder, "\\images\\Menu.bmp")) {
    if (QImage pic = ui::LoadPicture(menu->string()); !pic.isNull()) {
      app.form1.Picture2[0].set_Picture(pic);
      report.menu_picture = true;
    }
  }
  return report;
}

// The steps depend on their order: the name is checked before anything touches the disk, the other
// files are copied before the skin files are written, and skin_source moves to the new folder only
// after the copying and its message are done. A refused name ends the save with nothing changed.
SaveReport save_skin(Restyler& app) {
  SaveReport report;
  const std::string name = app.form4.Combo3.Text();
  auto folder = skin_folder_of(name);
  if (!folder) {
    report.refused_name = true;
    ui::MsgBox("The skin \"" + name + "\" cannot be saved: a skin's name is one folder name, without \"\\\", \"/\" or \"..\".",
               ui::vbExclamation, "Save Skin");
    return report;
  }
  std::error_code ec;
  fs::create_directories(*folder, ec);
  // Saving under a new name: the saved files name pictures and layouts by
  // paths inside the skin's folder, so the new folder needs them too. A
  // folder inside the other (the Skins folder itself) is not copied, as
  // that would copy every skin.
  const auto& source = app.st.skin_source;
  // Saving a skin over itself ends up here with equal folders, and nothing needs copying. With no
  // source set, or a source folder that is gone, only the skin files are written.
  if (source && platform::folder_exists(*source) && !same_or_nested(*source, *folder))
    carry_skin_folder(*source, *folder, report);
  std::vector<std::string> reasons;
  for (const auto& file : saving_order()) {
    const auto* pair = skin_file_pair(file);
    auto path = skin::skin_file(*folder, file);
    // Cleared before each file, so that a reason left by an earlier one is not shown against this
    // one.
    skin::clear_last_refusal();
    if (pair && path && pair->save(app, *path)) {
      report.written.push_back(file);
    } else {
      // failed and reasons grow together, one entry each, because the message below pairs them by
      // index. A file without a reason still adds an empty string.
      report.failed.push_back(file);
      reasons.push_back(skin::last_refusal());
    }
  }
  std::string problems;
  auto list_of = [](const std::vector<std::string>& v) {
    std::string list;
    for (const auto& f : v) list += (list.empty() ? "" : ", ") + f;
    return list;
  };
  if (!report.failed.empty()) {
    std::vector<std::string> named;
    // A file with a reason is shown as "tab.ini (reason)", one without as plain "tab.ini".
    for (size_t i = 0; i < report.failed.size(); ++i)
      named.push_back(report.failed[i] + (reasons[i].empty() ? "" : " (" + reasons[i] + ")"));
    problems += "These skin files could not be saved in " + folder->string() + ": " + list_of(named);
  }
  // not_carried is filled only by carry_skin_folder, which runs only when source has a value, so
  // source can be dereferenced here. It is a reference to app.st.skin_source and has to be used
  // before the assignment below, or the message would name the new folder.
  if (!report.not_carried.empty())
    problems += std::string(problems.empty() ? "" : "\n") + "These files could not be copied from " +
                source->string() + ": " + list_of(report.not_carried);
  if (!problems.empty()) ui::MsgBox(problems, ui::vbExclamation, "Save Skin");

  // The saved skin is the one being edited from now on.
  app.st.skin_source = *folder;
  auto listed = [&name](const platform::ui::ItemList& list) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (platform::lcase(list.List(i)) == platform::lcase(name)) return true;
    return false;
  };
  // Compared without case, so saving "blue" over a listed "Blue" adds no second entry. Only Combo3
  // is searched, and List1 gets the name along with it, so the two lists have to be kept alike
  // elsewhere too.
  if (!name.empty() && !listed(app.form4.Combo3)) {
    app.form4.Combo3.AddItem(name);
    app.form3.List1.AddItem(name);
  }
  app.form4.point_cover_list(name);
  return report;
}

}  // namespace restyler

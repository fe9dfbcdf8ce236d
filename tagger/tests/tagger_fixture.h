#pragma once
// A tag editor window over a fresh program folder and a media tree made
// by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/testing/scripted_responder.h"
#include "records/tag_side_file.h"
#include "tagger/form1.h"
#include "testing/temp_folder.h"

namespace tagger_test {

namespace fs = std::filesystem;

class TaggerTest : public ::testing::Test {
 protected:
  TaggerTest() : responder_(platform::ui::testing::install_scripted_responder()) {
    home_.make_program_folder();
    media_ = home_.path() / "media";
    fs::create_directories(media_);
  }

  // The window, opened as at start-up.
  tagger::Form1& open() {
    form_ = std::make_unique<tagger::Form1>();
    form_->Load();
    return *form_;
  }

  // A media file under the media tree (its bytes do not matter).
  fs::path media(const std::string& relative, const std::string& bytes = "media") {
    return home_.write("media/" + relative, bytes);
  }

  // Files list/1.avi to list/n.avi, each with a side file of artist
  // "Artist i", album "Album" and genre "Old".
  std::vector<fs::path> numbered_with_side_files(int n) {
    std::vector<fs::path> files;
    for (int i = 1; i <= n; ++i) {
      files.push_back(media("list/" + std::to_string(i) + ".avi"));
      records::SideFileTag t;
      t.artist = "Artist " + std::to_string(i);
      t.album = "Album";
      t.genre = "Old";
      EXPECT_TRUE(records::write_side_file(listed(files.back()) + ".tag", t));
    }
    return files;
  }

  // Shows folder in the lists, as a click in the folder list does.
  // The list is read again, so files made since show up.
  void browse(const fs::path& folder) {
    ASSERT_TRUE(form_->Dir1.set_Path(folder.string()));
    form_->File1.Refresh();
  }

  // Selects the named entry of the file list, as a click does.
  void pick(const std::string& name) {
    for (int i = 0; i < form_->File1.ListCount(); ++i)
      if (form_->File1.List(i) == name) {
        form_->File1.set_ListIndex(i);
        return;
      }
    ADD_FAILURE() << name << " is not listed";
  }

  // The path the window forms for a listed file.
  std::string listed(const fs::path& file) const { return file.parent_path().string() + "/" + file.filename().string(); }

  bool has_side_file(const fs::path& file) const { return fs::exists(listed(file) + ".tag"); }
  records::SideFileTag side_file(const fs::path& file) const {
    return records::read_side_file(listed(file) + ".tag").value_or(records::SideFileTag{});
  }
  int side_file_count() const {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(media_))
      if (e.path().extension() == ".tag") ++n;
    return n;
  }

  testing_support::TempFolder home_;
  fs::path media_;
  platform::ui::testing::ScriptedResponder& responder_;
  std::unique_ptr<tagger::Form1> form_;
};

}  // namespace tagger_test

/*
 * Sets up a temporary program folder with generated settings and skin folders, then starts a
 * Restyler over it with scripted answers. The constructor makes the folder and installs the
 * responder, so settings can be written before start builds the editor. The free functions
 * generate or read back the text and picture files that tests need.
 */
#include "tests/editor_fixture.h"

#include <QImage>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/files/paths.h"

namespace restyler::testing {

namespace fs = std::filesystem;

std::string settings_text(const std::vector<std::string>& skins, const std::string& current) {
  std::vector<std::string> lines = {"Corvane Alpha INI File.", "Settings of the Corvane player", " 3 ", " 0 ", " 24 ",
                                    " 0 ", "Cover Settings", "Cover.jpg", " 0 ", " 0 "};
  lines.push_back(" " + std::to_string(skins.size()) + " ");
  for (auto& s : skins) lines.push_back(s);
  for (auto s : {"Credit Settings", " 0 ", "Attract Mode Settings", "50", "33", "[Current Skin]"}) lines.push_back(s);
  lines.push_back(current);
  for (int i = 0; i < 58; ++i) lines.push_back(" 0 ");
  std::string out;
  for (auto& l : lines) out += l + "\r\n";
  return out;
}

EditorFixture::EditorFixture() {
  dir.make_program_folder();
  responder = &platform::ui::testing::install_scripted_responder();
}

void EditorFixture::write_settings(const std::vector<std::string>& skins, const std::string& current,
                                   const std::string& file) {
  dir.write(file, settings_text(skins, current));
}

Restyler& EditorFixture::start(int answer) {
  responder->answer(answer);
  // The old editor goes before the new one is built; the assignment alone would construct the
  // second while the first still lived.
  app.reset();
  app = std::make_unique<Restyler>();
  // The callback holds this fixture's address, so the fixture must stay where it is while the
  // editor lives.
  app->end_program = [this] { ended = true; };
  app->form1.Show();
  return *app;
}

fs::path EditorFixture::start_on_skin(const std::string& name) {
  start(platform::ui::vbCancel);
  app->form4.Combo3.set_Text(name);
  fs::create_directories(skin_dir(name) / "images");
  responder->clear();
  return skin_dir(name);
}

fs::path EditorFixture::skin_dir(const std::string& name) const { return dir.path() / "Skins" / name; }

std::vector<std::pair<std::string, std::string>> EditorFixture::files_of(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> out;
  if (!fs::exists(folder)) return out;
  for (auto& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    out.emplace_back(e.path().filename().string(), s.str());
  }
  // Directory order is unspecified; sorting by name lets two results be compared directly.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> lines_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> out;
  // A text "a\r\nb\r\n" gives a and b: the last line end adds no empty line. A file that cannot be
  // opened gives no lines.
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

bool write_picture(const fs::path& file, int w, int h, unsigned argb) {
  fs::create_directories(file.parent_path());
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(argb);
  return img.save(QString::fromStdString(file.string()), "BMP");
}

std::string cover_layout_text(int text_only, int last, bool closing_flags) {
  auto num = [](int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " \r\n"; };
  std::string out = num(text_only) + num(last);
  const char* captions[] = {"Album Covers", "Album Frames", "Album Title", "Artist Title"};
  for (int g = 0; g < 4; ++g) {
    out += std::string(captions[g]) + "\r\n";
    // Slots run from 0 through last, so last = 2 writes three a group; slot 2 of the second group
    // (g = 1) is 112, 81, 50, 37.
    for (int i = 0; i <= last; ++i)
      for (int v : {100 + g * 10 + i, 80 + g, 10 + 20 * i, 5 + 30 * g + i}) out += num(v);
  }
  if (closing_flags) out += num(1) + num(0) + num(1);
  return out;
}

}  // namespace restyler::testing

// The hidden database and list window: three track lists, one per library
// type, and the title search over them.
#include "platform/runtime/runtime.h"
#include "player/side_windows.h"

namespace player {

// Gives the three lists their columns and sort order and answers the search button. A click asks
// one callback for the text and another for the list number, then hands the matches, even none, to
// a third. Headers are added only to a list that has none, so loading again does not double them.
void Form5::Form_Load() {
  for (int i = 0; i < 3; ++i) {
    auto& lv = ListView1[i];
    if (lv.ColumnHeaders_Count() == 0)
      for (const char* c : {"Path", "Artist", "Album", "Track", "Rating", "Date Added"}) lv.ColumnHeaders_Add(c);
    lv.set_Sorted(true);
    lv.set_SortKey(4);
  }
  Command1.set_Caption("Command1");
  Command1.Click = [this] { Command1_Click(); };
}

std::vector<Form5::TitleHit> Form5::find_titles(int list, const std::string& text) {
  std::vector<TitleHit> hits;
  if (list < 0 || list > 2) return hits;
  auto& lv = ListView1[list];
  // Rows count from 1. SubItems 3 is the title and 2 the album, so the hit takes them in swapped
  // order; matching ignores case and stops at 100 hits.
  for (int r = 1; r <= lv.ListItems_Count() && hits.size() < 100; ++r) {
    const auto& row = lv.ListItems(r);
    if (text.empty() || platform::ifind(row.SubItems(3), text) != std::string::npos)
      hits.push_back({row.Text(), row.SubItems(1), row.SubItems(3), row.SubItems(2)});
  }
  return hits;
}

void Form5::Command1_Click() {
  if (!search_text || !search_list) return;
  std::string text = search_text();
  auto hits = find_titles(search_list(), text);
  if (show_search_results) show_search_results(hits, text);
}

}  // namespace player

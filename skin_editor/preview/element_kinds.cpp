/*
 * Holds one fixed table that ties a numeric code to a control group, and turns a click on such a
 * group into the stored selection. Callers find a row by code or by form and group name, then pass
 * it to store_selection, which writes the code and lets the row's index rule decide what happens
 * to the index. The two lookups scan the same table from the top and hand out pointers into it.
 * The table is constant, so the shared state that changes here is the selection in EditorState.
 */
#include "preview/element_kinds.h"

#include "shell/restyler.h"

namespace restyler {

// Built on the first call and kept until the program ends; as the vector is const, pointers to its
// rows stay valid. A code is not a position: 15, 17 and 27 are not used, so code 16 sits in the
// fifteenth row, and a row has to be found by searching. Member ranges include both ends, so 0 to
// 8 means nine members, as Form1 declares for nxButtons_H1. Rows with a range use the member rule,
// while the -1, -1 rows use empty or unchanged. A new row should keep to that, because a single
// control has no member index to store.
const std::vector<ElementKind>& element_kinds() {
  using enum KindForm;
  using enum KindControl;
  using enum IndexRule;
  // code, group, form, control, members, lies on, skin file, index rule
  static const std::vector<ElementKind> kinds = {
    {1, "nxButtons_H1", Preview, button, 0, 8, "Picture2(0)", "menu.ini", member},
    {2, "nxButtons_H2", Preview, button, 0, 4, "Picture2(1)", "player.ini", member},
    {3, "nxButtons_H3", Preview, button, 0, 2, "Picture1(9)", "nav.ini", member},
    {4, "nxButtons_H4", Preview, button, 0, 5, "Picture1(9)",
     "nav.ini and tab.ini (members 0..4), spin.ini (member 5)", member},
    {5, "Label5", Tools, label, -1, -1, "Tools window", "font.ini", unchanged},
    {6, "Label6", Tools, label, 0, 1, "Tools window", "label.ini", member},
    {7, "Label9", Tools, label, -1, -1, "Tools window", "back.ini", unchanged},
    {8, "nxButtons_H5", Tools, button, 0, 1, "Tools window", "genbut.ini", member},
    {9, "nxButtons_H6", Preview, button, 0, 27, "Picture1(3)", "search.ini", member},
    {10, "nxButtons_H7", Preview, button, 0, 3, "Picture1(3)", "search.ini", member},
    {11, "Label32", Preview, label, -1, -1, "Picture1(3)", "search.ini", unchanged},
    {12, "nxButtons_H9", Preview, button, -1, -1, "Picture1(3)", "search.ini", unchanged},
    {13, "Label7", Preview, label, 0, 2, "Picture17 (inside Picture1(8))", "now_playing.ini", member},
    {14, "Picture3", Preview, picture_box, 0, 3, "Picture1(8); member 2 inside Picture17", "now_playing.ini", member},
    {16, "Label6", Preview, label, 0, 1, "Picture1(8)", "now_playing.ini", member},
    {18, "nxButtons_H8", Preview, button, 0, 1, "Picture1(10)", "tracklist.ini", member},
    {19, "nxButtons_H10", Preview, button, 0, 1, "Picture1(10)", "tracklist.ini", member},
    {20, "Picture8", Preview, picture_box, -1, -1, "Picture1(10)", "tracklist.ini", empty},
    {21, "Label2", Preview, label, 0, 2, "Picture1(10)", "tracklist.ini", member},
    {22, "Label1", Preview, label, 0, 12, "Picture1(10)", "tracklist.ini", member},
    {23, "Picture11", Preview, picture_box, 0, 9, "Picture1(2)", "top20.ini", member},
    {24, "nxButtons_H13", Preview, button, 0, 1, "Picture1(2)", "top20.ini", member},
    {25, "Picture14", Preview, picture_box, 0, 3, "Picture1(10)", "tracklist.ini", member},
    {26, "Label42", Preview, label, -1, -1, "Picture1(6)", "decades2.ini", unchanged},
    {28, "nxButtons_H16", Preview, button, 0, 1, "Picture1(6)", "decades2.ini", member},
    {29, "nxButtons_H17", Preview, button, 0, 1, "Picture1(6)", "decades2.ini", member},
    {30, "Label28", Preview, label, 0, 1, "Picture1(6)", "decades2.ini", member},
    {31, "Label30", Preview, label, 0, 9, "Picture1(6)", "decades2.ini", member},
    {32, "Picture2", Preview, picture_box, 0, 7, "the preview form itself",
     "main.ini; menu.ini also holds the height and width of member 0", member},
    {33, "Label3", Preview, label, 0, 12, "Picture1(10)", "tracklist.ini", member},
    {34, "nxButtons_H12", Preview, button, 0, 4, "Picture1(10)", "tracklist.ini", member},
    {35, "nxButtons_H11", Preview, button, -1, -1, "Picture1(10)", "tracklist.ini", unchanged},
    {36, "Label8", Preview, label, 0, 9, "Picture1(2)", "top20.ini", member},
    {37, "nxButtons_H19", Preview, button, -1, -1, "Picture1(2)", "top20.ini", unchanged},
    {38, "Label4", Preview, label, 0, 4, "the preview form itself", "main.ini", member},
    {39, "Label5", Preview, label, -1, -1, "Picture1(9)", "nav.ini", unchanged},
    {40, "nxButtons_H18", Preview, button, 0, 1, "Picture1(4)", "queue.ini", member},
    {41, "nxButtons_H22", Preview, button, 0, 25, "Picture1(12)", "jumptoletter.ini", member},
    {42, "nxButtons_H23", Preview, button, 0, 1, "Picture1(12)", "jumptoletter.ini", member},
    {43, "nxButtons_H24", Preview, button, 0, 4, "Picture1(1)", "history.ini", member},
    {44, "Label11", Preview, label, 0, 8, "Picture1(1)", "history.ini", member},
    {45, "Label12", Preview, label, -1, -1, "Picture1(1)", "history.ini", empty},
    {46, "Picture5", Preview, picture_box, 0, 8, "Picture1(1)", "history.ini", member},
    {47, "Picture13", Preview, picture_box, 0, 1, "Picture1(9)", "nav.ini", member},
    {48, "nxButtons_H5", Preview, button, 0, 1, "Picture13(0), Picture13(1)", "nav.ini", member},
    {49, "Label19", Preview, label, 0, 3, "Picture1(3)", "search.ini", member},
    {50, "Label14", Preview, label, 0, 6, "Picture1(11)", "search_res.ini", member},
    {51, "Label15", Preview, label, 0, 6, "Picture1(11)", "search_res.ini", member},
    {52, "Label16", Preview, label, 0, 6, "Picture1(11)", "search_res.ini", member},
    {53, "Label17", Preview, label, 0, 6, "Picture1(11)", "search_res.ini", member},
    {54, "Label18", Preview, label, -1, -1, "Picture1(11)", "search_res.ini", unchanged},
    {55, "nxButtons_H28", Preview, button, 0, 1, "Picture1(11)", "search_res.ini", member},
    {56, "nxButtons_H26", Preview, button, 0, 4, "Picture1(11)", "search_res.ini", member},
    {57, "nxButtons_H27", Preview, button, -1, -1, "Picture1(11)", "search_res.ini", unchanged},
    {58, "Picture7", Preview, picture_box, 0, 6, "Picture1(11)", "search_res.ini", member},
    {59, "nxButtons_H29", Preview, button, 0, 2, "Picture1(2)", "top20.ini", member},
    {60, "nxButtons_H30", Preview, button, 0, 7, "Picture1(5)", "options.ini", member},
    {61, "nxButtons_H31", Preview, button, -1, -1, "Picture1(5)", "options.ini", unchanged},
    {62, "nxButtons_H32", Preview, button, -1, -1, "Picture1(5)", "options.ini", unchanged},
    {63, "nxButtons_H33", Preview, button, -1, -1, "Picture1(5)", "options.ini", unchanged},
    {64, "nxButtons_H34", Preview, button, 0, 1, "Picture1(10)", "tracklist.ini", member},
    {65, "Label20", Preview, label, 0, 27, "Picture1(13)", "genre.ini", member},
    {66, "nxButtons_H35", Preview, button, 0, 2, "Picture1(13)", "genre.ini", member},
    {67, "nxButtons_H36", Preview, button, 0, 9, "Picture1(3)", "search.ini", member},
    {68, "Label13", Preview, label, -1, -1, "Picture1(4)", "queue.ini", unchanged},
    {69, "nxButtons_H37", Preview, button, 0, 7, "Picture1(4)", "queue.ini", member},
    {70, "Label23", Preview, label, 0, 4, "Picture1(4)", "queue.ini", member},
    {71, "Label24", Preview, label, 0, 4, "Picture1(4)", "queue.ini", member},
    {72, "Label25", Preview, label, 0, 4, "Picture1(4)", "queue.ini", member},
    {73, "Label26", Preview, label, 0, 4, "Picture1(4)", "queue.ini", member},
    {74, "Label22", Preview, label, 0, 1, "Picture1(4)", "queue.ini", member},
    {75, "Label21", Preview, label, 0, 3, "Picture1(4)", "queue.ini", member},
    {76, "Picture6", Preview, picture_box, -1, -1, "Picture2(1)", "player.ini", unchanged},
    {77, "nxButtons_H21", Preview, button, -1, -1, "Picture1(8)", "now_playing.ini", unchanged},
    {78, "nxButtons_H25", Preview, button, 0, 2, "Picture1(14)", "search_choice.ini", member},
    {79, "nxButtons_H38", Preview, button, 0, 26, "Picture1(9)", "jumptoletter2.ini", member},
    {80, "nxButtons_H39", Preview, button, 0, 9, "Picture12(0)", "genre_bar.ini", member},
    {81, "Label27", Preview, label, 0, 1, "the preview form itself", "main.ini", member},
    {82, "Picture15", Preview, picture_box, 0, 9, "Picture1(6)", "decades2.ini", member},
    {83, "Label31", Preview, label, 0, 9, "Picture1(6)", "decades2.ini", member},
    {84, "Picture10", Preview, picture_box, 0, 4, "Picture1(4)", "queue.ini", member},
    {85, "nxButtons_H40", Preview, button, -1, -1, "Picture1(6)", "decades2.ini", unchanged},
    {86, "nxButtons_H41", Preview, button, 0, 4, "Picture1(15)", "play_options.ini", member},
    {87, "Label33", Preview, label, 0, 3, "Picture1(15)", "play_options.ini", member},
    {88, "Label34", Preview, label, 0, 2, "Picture1(15)", "play_options.ini", member},
    {89, "Picture4", Preview, picture_box, -1, -1, "Picture1(15)", "play_options.ini", empty},
    {90, "nxButtons_H42", Preview, button, 0, 2, "Picture1(11)", "search_tab.ini", member},
    {91, "Label35", Preview, label, 0, 9, "Picture1(2)", "top20.ini", member},
    {92, "Label36", Preview, label, 0, 9, "Picture1(2)", "top20.ini", member},
    {93, "Label37", Preview, label, 0, 9, "Picture1(2)", "top20.ini", member},
    {94, "nxButtons_H43", Preview, button, 0, 9, "Picture1(16)", "pin_screen.ini", member},
    {95, "Label38", Preview, label, -1, -1, "Picture1(16)", "pin_screen.ini", empty},
    {96, "Label39", Preview, label, -1, -1, "Picture1(14)", "search_choice.ini", empty},
    {97, "Label40", Preview, label, 0, 5, "Picture1(17)", "decades_year.ini", member},
    {98, "nxButtons_H44", Preview, button, 0, 56, "Picture1(17)", "decades_year.ini", member},
    {99, "Label41", Preview, label, -1, -1, "the preview form itself", "main.ini", empty},
    {100, "Picture16", Preview, picture_box, 0, 5, "Picture1(18)", "decades_selector.ini", member},
    {101, "Picture1", Preview, picture_box, 0, 19, "the preview form itself",
     "main.ini (members 0..13), jumptoletter.ini (12), search_choice.ini (14), play_options.ini (15), "
     "pin_screen.ini (16), decades_year.ini (17), decades_selector.ini (18), decades_month.ini (19)",
     member},
    {102, "Label43", Preview, label, 0, 5, "Picture1(18)", "decades_selector.ini", member},
    {103, "nxButtons_H14", Preview, button, -1, -1, "Picture1(14)", "search_choice.ini", unchanged},
    {104, "nxButtons_H15", Preview, button, -1, -1, "Picture1(18)", "decades_selector.ini", unchanged},
    {105, "nxButtons_H46", Preview, button, 0, 2, "Picture1(13)", "genre.ini", member},
    {110, "Image1", Preview, image, 0, 50, "Picture1(9)", "the cover layout (*.cov)", member},
    {111, "Image2", Preview, image, 0, 50, "Picture1(9)", "the cover layout (*.cov)", member},
    {112, "Label9", Preview, label, 0, 50, "Picture1(9)", "the cover layout (*.cov)", member},
    {113, "Label10", Preview, label, 0, 50, "Picture1(9)", "the cover layout (*.cov)", member},
    {120, "nxButtons_H45", Preview, button, -1, -1, "Picture1(17)", "decades_year.ini", unchanged},
    {121, "nxButtons_H48", Preview, button, 0, 11, "Picture1(19)", "decades_month.ini", member},
    {122, "nxButtons_H47", Preview, button, -1, -1, "Picture1(19)", "decades_month.ini", unchanged},
    {123, "Picture17", Preview, picture_box, -1, -1, "Picture1(8)", "now_playing.ini", empty},
    {124, "Picture18", Preview, picture_box, -1, -1, "the preview form itself", "progress.ini", unchanged},
  };
  // Returned by reference, so callers share the one table and no rows are copied. The cover rows
  // run to 50, which matches kCoverSlots, although the form is designed with just the first 12
  // slots; a row's range therefore does not prove that a member exists on the form at that moment.
  return kinds;
}

// Looks a row up by its code, scanning from the top and stopping at the first match. Codes must
// stay unique, since a second row with the same code would be hidden behind the first. The scan is
// short enough for its use on a click, as select_element does.
const ElementKind* element_kind(int16_t code) {
  for (const auto& k : element_kinds())
    if (k.code == code) return &k;
  // Reached for 0 and for the gaps in the numbering, such as 15 or 106. select_element turns away
  // code 0 before it asks, and then counts on a row being found.
  return nullptr;
}

// Looks a row up by name, and needs the form as well because four names occur on both forms:
// Label5, Label6, Label9 and nxButtons_H5. For Label6 on the preview the scan passes code 6, which
// belongs to the Tools window, and stops at code 16. The string_view comparison is on the
// characters of the whole name and is case-sensitive, so nxButtons_H1 does not match
// nxButtons_H10, and a name with a member number added finds nothing.
const ElementKind* element_kind(KindForm form, std::string_view group) {
  for (const auto& k : element_kinds())
    if (k.form == form && group == k.group) return &k;
  // A group can be on the form and still have no row: Picture12 and nxButtons_H20 give null here,
  // so a caller must test the result before using it.
  return nullptr;
}

// Makes the clicked element the current selection. Clicking Picture5(3) stores code 46 and index
// 3. A click on Picture8 then stores 20 and clears the index, whereas a click on Label32 would
// store 11 and leave the 3 standing. The index therefore has a meaning just in connection with the
// code, and a reader should look at the code first.
void store_selection(EditorState& st, const ElementKind& kind, int index) {
  // Written whatever the rule is, so the code names the latest selection even when the index is
  // left over from an earlier one.
  st.SelectedElementKind = kind.code;
  switch (kind.rule) {
    // The narrowing to 16 bits loses nothing for the ranges in the table, whose highest member
    // index is 56.
    case IndexRule::member: st.SelectedElementIndex = int16_t(index); break;
    // An empty index is different from index 0, which stands for the first member of an array.
    case IndexRule::empty: st.SelectedElementIndex.reset(); break;
    // Spelled out, with no default branch, so that a compiler warning about unhandled enumerators
    // can point here when a rule is added.
    case IndexRule::unchanged: break;
  }
}

}  // namespace restyler

/*
 * Turns an element code, with an index for control arrays, into the live control on the preview
 * (Form1) or the Tools window (Form6). One table, built on first use, holds a name, a window flag
 * and a resolver for each code. Resolvers are handed the editor at each call, so the table keeps
 * no control pointers and serves whichever editor is passed in. The three lookups by code share
 * that table; the remaining helpers check a size against a pixel limit and read the current
 * selection.
 */
#include "tools/element_controls.h"

#include <functional>
#include <vector>

#include "shell/restyler.h"

namespace restyler {

namespace ui = platform::ui;

namespace {

using Resolver = std::function<ui::Control*(Restyler&, int)>;

// Every type but Form1 falls through to form6, so a control on a third form needs its own branch
// here. The constexpr test drops the branch whose form does not match the return type.
template <class F>
F& form_of(Restyler& a) {
  if constexpr (std::is_same_v<F, Form1>) return a.form1;
  else return a.form6;
}

// Keeps a pointer to member, not a control, and looks the array up afresh at each call. An index
// the array does not hold gives null. The control returned still belongs to its form, so the
// pointer must not outlive the editor.
template <class F, class T>
Resolver member_of(ui::ControlArray<T> F::*array) {
  return [array](Restyler& a, int i) -> ui::Control* {
    auto& arr = form_of<F>(a).*array;
    return arr.exists(i) ? &arr[i] : nullptr;
  };
}

// The index is ignored: code 5 gives Form6's Label5 for index 0 and for index 7 alike.
template <class F, class T>
Resolver single(T F::*control) {
  return [control](Restyler& a, int) -> ui::Control* { return &(form_of<F>(a).*control); };
}

struct Entry {
  int16_t code;
  // Not unique across the two windows: "Label5" is code 5 on the Tools window and code 39 on the
  // preview, so a name needs the tools flag beside it to tell them apart.
  const char* name;
  bool tools;
  Resolver at;
};

// The name text and the member pointer come from the same argument, so they cannot drift apart.
// The ARRAY forms accept only a ControlArray member; a single control needs the ONE form.
#define PREVIEW_ARRAY(code, name) Entry{code, #name, false, member_of(&Form1::name)}
#define PREVIEW_ONE(code, name) Entry{code, #name, false, single(&Form1::name)}
#define TOOLS_ARRAY(code, name) Entry{code, #name, true, member_of(&Form6::name)}
#define TOOLS_ONE(code, name) Entry{code, #name, true, single(&Form6::name)}

// Codes have gaps (15, 17, 27, 106 to 109, 114 to 119), so a code is not a position: code 16 is
// the fifteenth row. Rows have to be searched by code.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> table = {
      PREVIEW_ARRAY(1, nxButtons_H1),    PREVIEW_ARRAY(2, nxButtons_H2),    PREVIEW_ARRAY(3, nxButtons_H3),
      PREVIEW_ARRAY(4, nxButtons_H4),    TOOLS_ONE(5, Label5),              TOOLS_ARRAY(6, Label6),
      TOOLS_ONE(7, Label9),              TOOLS_ARRAY(8, nxButtons_H5),      PREVIEW_ARRAY(9, nxButtons_H6),
      PREVIEW_ARRAY(10, nxButtons_H7),   PREVIEW_ONE(11, Label32),          PREVIEW_ONE(12, nxButtons_H9),
      PREVIEW_ARRAY(13, Label7),         PREVIEW_ARRAY(14, Picture3),       PREVIEW_ARRAY(16, Label6),
      PREVIEW_ARRAY(18, nxButtons_H8),   PREVIEW_ARRAY(19, nxButtons_H10),  PREVIEW_ONE(20, Picture8),
      PREVIEW_ARRAY(21, Label2),         PREVIEW_ARRAY(22, Label1),         PREVIEW_ARRAY(23, Picture11),
      PREVIEW_ARRAY(24, nxButtons_H13),  PREVIEW_ARRAY(25, Picture14),      PREVIEW_ONE(26, Label42),
      PREVIEW_ARRAY(28, nxButtons_H16),  PREVIEW_ARRAY(29, nxButtons_H17),  PREVIEW_ARRAY(30, Label28),
      PREVIEW_ARRAY(31, Label30),        PREVIEW_ARRAY(32, Picture2),       PREVIEW_ARRAY(33, Label3),
      PREVIEW_ARRAY(34, nxButtons_H12),  PREVIEW_ONE(35, nxButtons_H11),    PREVIEW_ARRAY(36, Label8),
      PREVIEW_ONE(37, nxButtons_H19),    PREVIEW_ARRAY(38, Label4),         PREVIEW_ONE(39, Label5),
      PREVIEW_ARRAY(40, nxButtons_H18),  PREVIEW_ARRAY(41, nxButtons_H22),  PREVIEW_ARRAY(42, nxButtons_H23),
      PREVIEW_ARRAY(43, nxButtons_H24),  PREVIEW_ARRAY(44, Label11),        PREVIEW_ONE(45, Label12),
      PREVIEW_ARRAY(46, Picture5),       PREVIEW_ARRAY(47, Picture13),      PREVIEW_ARRAY(48, nxButtons_H5),
      PREVIEW_ARRAY(49, Label19),        PREVIEW_ARRAY(50, Label14),        PREVIEW_ARRAY(51, Label15),
      PREVIEW_ARRAY(52, Label16),        PREVIEW_ARRAY(53, Label17),        PREVIEW_ONE(54, Label18),
      PREVIEW_ARRAY(55, nxButtons_H28),  PREVIEW_ARRAY(56, nxButtons_H26),  PREVIEW_ONE(57, nxButtons_H27),
      PREVIEW_ARRAY(58, Picture7),       PREVIEW_ARRAY(59, nxButtons_H29),  PREVIEW_ARRAY(60, nxButtons_H30),
      PREVIEW_ONE(61, nxButtons_H31),    PREVIEW_ONE(62, nxButtons_H32),    PREVIEW_ONE(63, nxButtons_H33),
      PREVIEW_ARRAY(64, nxButtons_H34),  PREVIEW_ARRAY(65, Label20),        PREVIEW_ARRAY(66, nxButtons_H35),
      PREVIEW_ARRAY(67, nxButtons_H36),  PREVIEW_ONE(68, Label13),          PREVIEW_ARRAY(69, nxButtons_H37),
      PREVIEW_ARRAY(70, Label23),        PREVIEW_ARRAY(71, Label24),        PREVIEW_ARRAY(72, Label25),
      PREVIEW_ARRAY(73, Label26),        PREVIEW_ARRAY(74, Label22),        PREVIEW_ARRAY(75, Label21),
      PREVIEW_ONE(76, Picture6),         PREVIEW_ONE(77, nxButtons_H21),    PREVIEW_ARRAY(78, nxButtons_H25),
      PREVIEW_ARRAY(79, nxButtons_H38),  PREVIEW_ARRAY(80, nxButtons_H39),  PREVIEW_ARRAY(81, Label27),
      PREVIEW_ARRAY(82, Picture15),      PREVIEW_ARRAY(83, Label31),        PREVIEW_ARRAY(84, Picture10),
      PREVIEW_ONE(85, nxButtons_H40),    PREVIEW_ARRAY(86, nxButtons_H41),  PREVIEW_ARRAY(87, Label33),
      PREVIEW_ARRAY(88, Label34),        PREVIEW_ONE(89, Picture4),         PREVIEW_ARRAY(90, nxButtons_H42),
      PREVIEW_ARRAY(91, Label35),        PREVIEW_ARRAY(92, Label36),        PREVIEW_ARRAY(93, Label37),
      PREVIEW_ARRAY(94, nxButtons_H43),  PREVIEW_ONE(95, Label38),          PREVIEW_ONE(96, Label39),
      PREVIEW_ARRAY(97, Label40),        PREVIEW_ARRAY(98, nxButtons_H44),  PREVIEW_ONE(99, Label41),
      PREVIEW_ARRAY(100, Picture16),     PREVIEW_ARRAY(101, Picture1),      PREVIEW_ARRAY(102, Label43),
      PREVIEW_ONE(103, nxButtons_H14),   PREVIEW_ONE(104, nxButtons_H15),   PREVIEW_ARRAY(105, nxButtons_H46),
      PREVIEW_ARRAY(110, Image1),        PREVIEW_ARRAY(111, Image2),        PREVIEW_ARRAY(112, Label9),
      PREVIEW_ARRAY(113, Label10),       PREVIEW_ONE(120, nxButtons_H45),   PREVIEW_ARRAY(121, nxButtons_H48),
      PREVIEW_ONE(122, nxButtons_H47),   PREVIEW_ONE(123, Picture17),       PREVIEW_ONE(124, Picture18),
  };
  return table;
}

#undef PREVIEW_ARRAY
#undef PREVIEW_ONE
#undef TOOLS_ARRAY
#undef TOOLS_ONE

// The first match wins, so a second row with the same code would never be reached. The pointer
// stays good for the rest of the run, since the table is const and static.
const Entry* entry_of(int16_t code) {
  for (const Entry& e : entries())
    if (e.code == code) return &e;
  return nullptr;
}

}  // namespace

// Null has two causes, a code that is not in the table and an array without that index, so callers
// must test the result before using it.
ui::Control* element_control(Restyler& app, int16_t code, int index) {
  const Entry* e = entry_of(code);
  return e ? e->at(app, index) : nullptr;
}

std::string_view element_control_name(int16_t code) {
  const Entry* e = entry_of(code);
  return e ? e->name : "";
}

// An unknown code gives false too, so false alone does not show that the element is on the
// preview.
bool element_on_tools_window(int16_t code) {
  const Entry* e = entry_of(code);
  return e && e->tools;
}

bool size_fits(const ui::Control& c, double v) {
  // Past this no screen reaches: such a number is taken for a slip, since
  // drawing it would only exhaust memory.
  constexpr double kLargestPixels = 8192;
  // Written as a negation so that NaN is refused along with zero and negative sizes; v <= 0 would
  // let NaN through.
  if (!(v > 0)) return false;
  const ui::Container* scale = c.event_scale_container();
  // The size is in the container's units, or in pixels where there is no such container. At 15
  // units a pixel, 122880 is 8192 pixels and passes, while 122895 is 8193 and fails.
  const double per_pixel = scale ? scale->units_per_pixel_x() : 1;
  return v / per_pixel <= kLargestPixels;
}

std::optional<Selection> current_selection(const Restyler& app) {
  if (!app.st.SelectedElementKind) return std::nullopt;
  // A kind without an index counts as index 0, which a single control ignores and an array takes
  // as its element 0.
  return Selection{*app.st.SelectedElementKind, app.st.SelectedElementIndex.value_or(0)};
}

}  // namespace restyler

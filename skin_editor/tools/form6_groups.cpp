// The Tools window's group operations: one value or one rule applied to
// every member of the selected element's group (a group pass), or to a
// fixed list of groups whatever is selected (a global pass). Each row of
// an operation names a kind and the member range it covers; the ranges
// are fixed and never reach past a group's members.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/runtime/runtime.h"
#include "preview/button_groups.h"
#include "shell/restyler.h"
#include "tools/element_controls.h"
#include "tools/form6.h"

namespace restyler {

namespace ui = platform::ui;

namespace {

constexpr const char* kSampleText = "TEXT EXAMPLE";
// With both ends at -1, for_members runs its loop exactly once and asks element_control for index
// -1, so single controls and groups share one code path.
constexpr int kSingle = -1;  // a row's range for a single control

// The bounds are inclusive, and a range whose last lies below its first is empty. The same kind
// can have different bounds in different tables: kind 9 ends at 25 for styles and sizes but at 27
// for colours and shifts. Look at each table by itself when a group grows.
struct Range {
  int16_t kind;
  int first, last;  // kSingle, kSingle for a single control
};

// Looks up every index of the range through element_control and passes on the ones that exist and
// are of type T. A missing member, or one of another class, is skipped without notice, so the
// callbacks get a valid reference and need no checks of their own. With T = ui::Control the cast
// only drops the missing ones.
template <class T, class F>
void for_members(Restyler& app, const Range& r, F&& each) {
  for (int i = r.first; i <= r.last; ++i)
    if (auto* c = dynamic_cast<T*>(element_control(app, r.kind, i))) each(*c, i);
}

// ---- fonts ----

// The label groups of the font copies, in the order they are visited.
constexpr Range kFontRows[] = {{13, 0, 2},  {16, 0, 1},  {21, 0, 2}, {22, 0, 12}, {30, 0, 1}, {31, 0, 9}, {33, 0, 12},
                               {36, 0, 9},  {38, 0, 3},  {44, 0, 8}, {49, 0, 3},  {50, 0, 6}, {51, 0, 6}, {52, 0, 6},
                               {53, 0, 6},  {87, 0, 3},  {88, 0, 2}, {91, 0, 9},  {92, 0, 9}, {93, 0, 9}};
// The single labels that only the global pass reaches, after the groups.
constexpr Range kFontGlobalSingles[] = {{54, kSingle, kSingle}, {39, kSingle, kSingle}};

// Runs set on the labels an operation reaches. Index 1 is the global pass over the rows of both
// font tables; any other index is the group pass, which needs a selection and finds at most its
// one row in kFontRows. With member 1 of kind 13 selected, the group pass sets members 0 and 2,
// while the global pass sets 0, 1 and 2 and then goes on to the other kinds.
template <class Set>
void copy_font(Restyler& app, int index, Set&& set) {
  const auto sel = current_selection(app);
  const bool global = index == 1;
  for (const Range& r : kFontRows) {
    if (!global && (!sel || sel->code != r.kind)) continue;
    // The group pass leaves the selected member, whose value it copies, alone.
    for_members<ui::Label>(app, r, [&](ui::Label& l, int i) {
      // The global pass sets the selected label too, since nothing says it already has the value,
      // or that the selection is a label at all.
      if (global || sel->index != i) set(l);
    });
  }
  if (global)
    for (const Range& r : kFontGlobalSingles) for_members<ui::Label>(app, r, [&](ui::Label& l, int) { set(l); });
}

// ---- colours ----

enum class ColourRow { button, colour_only, label, caption, picture, copy };

// The global flag matters to the global pass only; a group pass takes the row of the selected kind
// whatever the flag says. The type picks the branch of the switch in Command2_Click.
struct ColourRange {
  Range range;
  bool global;
  ColourRow type;
};

// Each kind has one row, so a selected kind is coloured once per pass. The global rows here are
// all of type button or colour_only, and kind 121 is the one button row reached by selection
// alone.
const ColourRange kColourRows[] = {
    {{1, 0, 8}, true, ColourRow::button},          {{2, 0, 2}, true, ColourRow::button},
    {{3, 0, 2}, true, ColourRow::button},          {{4, 0, 4}, true, ColourRow::button},
    {{6, 0, 1}, false, ColourRow::label},          {{8, 0, 1}, true, ColourRow::button},
    {{9, 0, 27}, true, ColourRow::button},         {{10, 0, 3}, true, ColourRow::button},
    {{12, kSingle, kSingle}, true, ColourRow::button}, {{13, 0, 2}, false, ColourRow::caption},
    {{16, 0, 1}, false, ColourRow::caption},       {{18, 0, 1}, true, ColourRow::button},
    {{19, 0, 1}, true, ColourRow::button},         {{21, 0, 2}, false, ColourRow::caption},
    {{22, 0, 12}, false, ColourRow::label},        {{23, 0, 9}, false, ColourRow::picture},
    {{24, 0, 1}, true, ColourRow::colour_only},    {{28, 0, 1}, true, ColourRow::button},
    {{29, 0, 1}, true, ColourRow::button},         {{30, 0, 1}, false, ColourRow::label},
    {{31, 0, 9}, false, ColourRow::label},         {{33, 0, 12}, false, ColourRow::caption},
    {{34, 0, 3}, true, ColourRow::button},         {{35, kSingle, kSingle}, true, ColourRow::button},
    {{36, 0, 9}, false, ColourRow::caption},       {{37, kSingle, kSingle}, true, ColourRow::colour_only},
    {{38, 0, 3}, false, ColourRow::caption},       {{40, 0, 1}, true, ColourRow::button},
    {{41, 0, 25}, true, ColourRow::button},        {{42, 0, 1}, true, ColourRow::button},
    {{43, 0, 4}, true, ColourRow::button},         {{44, 0, 8}, false, ColourRow::caption},
    {{46, 0, 8}, false, ColourRow::picture},       {{49, 0, 3}, false, ColourRow::caption},
    {{50, 0, 6}, false, ColourRow::caption},       {{51, 0, 6}, false, ColourRow::caption},
    {{52, 0, 6}, false, ColourRow::caption},       {{53, 0, 6}, false, ColourRow::caption},
    {{55, 0, 1}, true, ColourRow::button},         {{56, 0, 4}, true, ColourRow::button},
    {{59, 0, 2}, true, ColourRow::button},         {{60, 0, 7}, true, ColourRow::button},
    {{64, 0, 1}, true, ColourRow::button},         {{65, 0, 27}, false, ColourRow::copy},
    {{67, 0, 9}, true, ColourRow::button},         {{69, 0, 7}, true, ColourRow::button},
    {{70, 0, 4}, false, ColourRow::label},         {{71, 0, 4}, false, ColourRow::label},
    {{72, 0, 4}, false, ColourRow::label},         {{73, 0, 4}, false, ColourRow::label},
    {{74, 0, 1}, false, ColourRow::label},         {{75, 0, 3}, false, ColourRow::label},
    {{78, 0, 2}, true, ColourRow::button},         {{79, 0, 26}, true, ColourRow::button},
    {{80, 0, 9}, true, ColourRow::button},         {{83, 0, 9}, false, ColourRow::label},
    {{86, 0, 4}, true, ColourRow::button},         {{87, 0, 3}, false, ColourRow::label},
    {{88, 0, 2}, false, ColourRow::label},         {{91, 0, 9}, false, ColourRow::label},
    {{92, 0, 9}, false, ColourRow::label},         {{93, 0, 9}, false, ColourRow::label},
    {{94, 0, 9}, true, ColourRow::button},         {{97, 0, 5}, false, ColourRow::label},
    {{98, 0, 56}, true, ColourRow::button},        {{112, 0, 50}, false, ColourRow::label},
    {{113, 0, 50}, false, ColourRow::label},       {{121, 0, 11}, false, ColourRow::button},
};

// Target 0 is the text colour, 1 the background, and every other value the gradient. Only buttons
// have a gradient, so for another control that last case does nothing.
void set_colour(ui::Control& c, int target, int32_t colour) {
  if (target == 0) c.set_ForeColor(colour);
  else if (target == 1) c.set_BackColor(colour);
  else if (auto* b = dynamic_cast<controls::nxButtons_H*>(&c)) b->set_GradientColor(colour);
}

// ---- styles, pictures ----

constexpr Range kStyleRows[] = {{1, 0, 8},  {2, 0, 2},  {3, 0, 2},  {4, 0, 4},  {8, 0, 1},  {9, 0, 25},  {10, 0, 3},
                                {18, 0, 1}, {24, 0, 1}, {28, 0, 1}, {29, 0, 1}, {34, 0, 2}, {40, 0, 1},  {41, 0, 25},
                                {42, 0, 1}, {43, 0, 4}, {59, 0, 2}, {60, 0, 6}, {64, 0, 1}, {67, 0, 9},  {69, 0, 7},
                                {78, 0, 2}, {79, 0, 26}, {80, 0, 9}, {86, 0, 4}, {94, 0, 9}, {98, 0, 56}, {121, 0, 11}};

// The groups whose pictures can be cleared; the saved skin must match
// the preview, so every row forgets its members' picture names too.
constexpr Range kPictureRows[] = {{1, 0, 8},  {18, 0, 1}, {24, 0, 1}, {28, 0, 1}, {29, 0, 1},
                                  {41, 0, 25}, {42, 0, 1}, {43, 0, 4}, {64, 0, 1}, {69, 0, 7}};

// The groups that take one size. The album-cover groups are sized over
// the covers in use, their last member read when the pass starts.
constexpr Range kSizeRows[] = {
    {1, 0, 8},   {2, 0, 2},   {3, 0, 2},   {4, 0, 4},   {8, 0, 1},   {9, 0, 25},  {10, 0, 3},  {18, 0, 1},
    {22, 0, 12}, {23, 0, 9},  {24, 0, 1},  {25, 0, 3},  {28, 0, 1},  {29, 0, 1},  {31, 0, 9},  {33, 0, 12},
    {34, 0, 2},  {36, 0, 9},  {40, 0, 1},  {41, 0, 25}, {42, 0, 1},  {43, 0, 4},  {44, 0, 8},  {46, 0, 8},
    {49, 0, 3},  {50, 0, 6},  {51, 0, 6},  {52, 0, 6},  {53, 0, 6},  {59, 0, 2},  {64, 0, 1},  {65, 0, 27},
    {67, 0, 9},  {69, 0, 7},  {78, 0, 2},  {79, 0, 26}, {80, 0, 9},  {82, 0, 9},  {83, 0, 9},  {86, 0, 4},
    {87, 0, 3},  {88, 0, 2},  {90, 0, 2},  {91, 0, 9},  {92, 0, 9},  {93, 0, 9},
    {94, 1, 9},  // the PIN pad's ENTER key keeps its own size
    {97, 0, 5},  {98, 0, 56}, {101, 0, 11}, {110, 0, 0}, {111, 0, 0}, {112, 0, 0}, {113, 0, 0}, {121, 0, 11}};

// The tables hold only placeholder bounds for these four kinds. An operation that lists them has
// to replace the bounds through cover_range before it walks the members.
bool is_cover_group(int16_t kind) { return kind >= 110 && kind <= 113; }

// The covers in use: 0 to the last cover shown, within the 51 slots.
Range cover_range(const Restyler& app, int16_t kind) {
  // cover_count serves as the last index, not as a number of members: 0 gives member 0 alone, 12
  // gives members 0 to 12, and 60 is cut to 50.
  return {kind, 0, std::min(app.st.cover_count, kCoverSlots - 1)};
}

// The groups that shift and align move, along either axis alike.
constexpr Range kShiftRows[] = {
    {1, 0, 8},   {3, 0, 2},   {9, 0, 27},  {10, 0, 3},  {16, 0, 1},  {18, 0, 1},  {19, 0, 1},  {21, 0, 2},
    {22, 0, 12}, {23, 0, 9},  {24, 0, 1},  {25, 0, 3},  {28, 0, 1},  {29, 0, 1},  {30, 0, 1},  {31, 0, 9},
    {33, 0, 12}, {36, 0, 9},  {40, 0, 1},  {43, 0, 4},  {44, 0, 8},  {46, 0, 8},  {49, 0, 3},  {50, 0, 6},
    {51, 0, 6},  {52, 0, 6},  {53, 0, 6},  {54, kSingle, kSingle},  {58, 0, 6},  {59, 0, 2},  {64, 0, 1},
    {65, 0, 27}, {67, 0, 9},  {69, 0, 7},  {78, 0, 2},  {82, 0, 9},  {83, 0, 9},  {91, 0, 9},  {92, 0, 9},
    {93, 0, 9},  {94, 0, 9},  {97, 0, 5},  {98, 0, 56}, {100, 0, 5}, {101, 0, 11}, {102, 0, 5}, {110, 0, 0},
    {111, 0, 0}, {112, 0, 0}, {113, 0, 0}, {121, 0, 11}};
// None of the cover groups is listed, which is why Command8_Click can use a row as it stands.
// Adding one would also need the cover_range step that Command6_Click has.
constexpr Range kAlignRows[] = {
    {1, 0, 8},   {3, 0, 2},   {10, 0, 3},  {16, 0, 1},  {18, 0, 1},  {19, 0, 1},  {21, 0, 2},  {22, 0, 12},
    {23, 0, 9},  {24, 0, 1},  {25, 0, 3},  {28, 0, 1},  {29, 0, 1},  {31, 0, 9},  {33, 0, 12}, {34, 0, 4},
    {36, 0, 9},  {40, 0, 1},  {43, 0, 4},  {44, 0, 8},  {46, 0, 8},  {49, 0, 3},  {50, 0, 6},  {51, 0, 6},
    {52, 0, 6},  {53, 0, 6},  {64, 0, 1},  {69, 0, 7},  {78, 0, 2},  {83, 0, 9},  {86, 0, 4},  {91, 0, 9},
    {92, 0, 9},  {93, 0, 9},  {97, 0, 5},  {101, 0, 11}, {105, 0, 2}, {121, 0, 11}};
// The groups that spacing stacks; member 0 stays and is their start.
constexpr Range kSpaceRows[] = {{22, 1, 12}, {31, 1, 9}, {33, 1, 12}, {44, 1, 8},  {46, 1, 8},
                                {50, 1, 6},  {51, 1, 6}, {52, 1, 6},  {53, 1, 6},  {58, 1, 6},
                                {83, 1, 9},  {112, 1, 0}, {113, 1, 0}};

// Past this a position lies off every screen: drawing would overflow.
constexpr double kFarthest = 1e6;

float position(const ui::Control& c, bool y) { return y ? c.Top() : c.Left(); }
// The one place where the group operations write a position. A value out of range leaves the
// control where it was, so one member can stay behind while the rest of its group moves.
void set_position(ui::Control& c, bool y, double v) {
  // Written as a negated <= so that NaN, which fails every comparison, is turned away as well.
  // Exactly 1e6 still passes, with either sign.
  if (!(std::abs(v) <= kFarthest)) return;
  if (y) c.set_Top(float(v));
  else c.set_Left(float(v));
}

// A plain linear search for the row of a kind. The null result is how the click handlers learn
// that their operation does not serve the selected kind, and they return without changing
// anything.
const Range* row_of(const Range* first, const Range* last, int16_t kind) {
  for (const Range* r = first; r != last; ++r)
    if (r->kind == kind) return r;
  return nullptr;
}

}  // namespace

void Form6::Command1_Click(int index) {
  const double size = platform::val(Text4.Text());
  // Zero, a negative number and NaN all fail this test, so no label is touched unless the box
  // gives a usable size.
  if (!(size > 0)) return;
  copy_font(app, index, [size](ui::Label& l) { l.set_FontSize(float(size)); });
}

void Form6::Command4_Click(int index) {
  // A negative ListIndex means that no font is picked; it becomes an empty name, which the next
  // line treats like an empty entry.
  const std::string name = List1.ListIndex() < 0 ? std::string() : List1.Text();
  if (name.empty()) return;
  copy_font(app, index, [&name](ui::Label& l) { l.set_FontName(name); });
}

// Gives the chosen colour to the rows in reach and, depending on the row type, a gradient mode or
// a sample text as well. The target, colour and mode are read once before the loop, so the whole
// pass works with one set of values.
void Form6::Command2_Click(int index) {
  const auto sel = current_selection(app);
  const int target = colour_target();
  const int32_t colour = current_colour;
  const int gradient_mode = Combo4.ListIndex();
  for (const ColourRange& row : kColourRows) {
    const Range& r = row.range;
    // Index 1 takes the global rows and also the selected kind's row, even if that one is not
    // global. With kind 13 selected, index 1 therefore colours the global buttons and the labels
    // of kind 13; with no selection it colours the global rows only. Any other index leaves just
    // the selected kind's row.
    if (!(index == 1 && row.global) && !(sel && sel->code == r.kind)) continue;
    switch (row.type) {
      case ColourRow::button:
      case ColourRow::colour_only:
        for_members<controls::nxButtons_H>(app, r, [&](controls::nxButtons_H& b, int) {
          set_colour(b, target, colour);
          // The gradient mode is set whichever target is chosen, so changing a text colour also
          // brings the group to the mode shown in Combo4. The colour_only rows keep their own
          // modes.
          if (row.type == ColourRow::button) b.set_GradientMode(gradient_mode);
        });
        break;
      case ColourRow::label:
      case ColourRow::caption:
        // Labels have no gradient, so a label row has nothing to do for target 2. A caption row
        // goes on, because its sample text is set for every target.
        if (target == 2 && row.type == ColourRow::label) break;
        for_members<ui::Label>(app, r, [&](ui::Label& l, int) {
          if (target != 2) set_colour(l, target, colour);
          if (row.type == ColourRow::caption) l.set_Caption(kSampleText);
        });
        // A title's colours are its sample's (label.ini keeps the samples and
        // gives their colours to every title of their kind).
        if (target != 2) {
          // The row covers both samples, which now share one colour, so the titles of both arrays
          // take it. The arrays are walked by indexes(), so only indexes they really hold are
          // used.
          if (r.kind == 6)
            for (auto* titles : {&app.form1.Label10, &app.form1.Label9})
              for (int i : titles->indexes()) set_colour((*titles)[i], target, colour);
          // Here the titles themselves were selected. The loop above has coloured members 0 to 50,
          // covers in use or not, and the matching sample follows them: Label6[1] for kind 112,
          // Label6[0] for kind 113.
          if (r.kind == 112) set_colour(Label6[1], target, colour);
          if (r.kind == 113) set_colour(Label6[0], target, colour);
        }
        break;
      case ColourRow::picture:
        // The colour is set before the text is printed so that the sample line appears in it. Cls
        // comes in between to keep repeated passes at one line instead of adding another below.
        // For target 2 only the sample line is renewed.
        for_members<ui::PictureBox>(app, r, [&](ui::PictureBox& p, int) {
          if (target != 2) set_colour(p, target, colour);
          p.Cls();
          p.Print(kSampleText);
        });
        break;
      case ColourRow::copy: {
        // The genre labels take the clicked member's colour.
        auto* model = sel ? dynamic_cast<ui::Label*>(element_control(app, r.kind, sel->index)) : nullptr;
        // Without a label to copy from there is no colour to give, and labels have no gradient to
        // copy.
        if (!model || target == 2) break;
        // The colour comes from the selected member and not from current_colour. If that member's
        // ForeColor is 255 and the target is 0, members 0 to 27 all become 255, whatever the
        // swatch shows.
        const int32_t copied = target == 0 ? model->ForeColor() : model->BackColor();
        for_members<ui::Label>(app, r, [&](ui::Label& l, int) { set_colour(l, target, copied); });
        break;
      }
    }
  }
}

// Gives the shape and style picked in the two lists to every member of the selected group, the
// selected one included.
void Form6::Command3_Click() {
  const auto sel = current_selection(app);
  const Range* r = sel ? row_of(std::begin(kStyleRows), std::end(kStyleRows), sel->code) : nullptr;
  if (!r) return;
  const int shape = Combo1.ListIndex(), style = Combo2.ListIndex();
  for_members<controls::nxButtons_H>(app, *r, [&](controls::nxButtons_H& b, int) {
    b.set_ButtonShape(shape);
    b.set_ButtonStyle(style);
  });
}

void Form6::Command5_Click() {
  const auto sel = current_selection(app);
  const Range* row = sel ? row_of(std::begin(kSizeRows), std::end(kSizeRows), sel->code) : nullptr;
  if (!row) return;
  // The cover rows hold {kind, 0, 0}; used as they stand they would size the first cover only.
  const Range r = is_cover_group(row->kind) ? cover_range(app, row->kind) : *row;
  const double height = platform::val(Text3[0].Text()), width = platform::val(Text3[1].Text());
  for_members<ui::Control>(app, r, [&](ui::Control& c, int) {
    // Height and width are tested separately and for each control, so a value that does not fit
    // leaves that side alone while the other side is still applied.
    if (size_fits(c, height)) c.set_Height(float(height));
    if (size_fits(c, width)) c.set_Width(float(width));
  });
}

// Moves the whole group, the selected member included, by the distance in the box of its axis:
// index 0 is horizontal, 1 vertical. The move is relative, so the members keep their spacing; a
// Left of 40 with a distance of -15 becomes 25.
void Form6::Command6_Click(int index) {
  const auto sel = current_selection(app);
  const Range* row = sel ? row_of(std::begin(kShiftRows), std::end(kShiftRows), sel->code) : nullptr;
  // The index is checked before Text5[index] is read, so only the boxes 0 and 1 are ever asked
  // for.
  if (!row || (index != 0 && index != 1)) return;
  const Range r = is_cover_group(row->kind) ? cover_range(app, row->kind) : *row;
  const bool y = index == 1;
  const double distance = platform::val(Text5[index].Text());
  for_members<ui::Control>(app, r, [&](ui::Control& c, int) { set_position(c, y, position(c, y) + distance); });
}

// Puts the other members of the group at the selected member's Left (index 0) or Top (index 1).
// The other axis is not touched.
void Form6::Command8_Click(int index) {
  const auto sel = current_selection(app);
  const Range* r = sel ? row_of(std::begin(kAlignRows), std::end(kAlignRows), sel->code) : nullptr;
  if (!r || (index != 0 && index != 1)) return;
  const ui::Control* reference = element_control(app, r->kind, sel->index);
  if (!reference) return;
  const bool y = index == 1;
  const float v = position(*reference, y);
  for_members<ui::Control>(app, *r, [&](ui::Control& c, int i) {
    if (i != sel->index) set_position(c, y, v);
  });
}

void Form6::Command9_Click(int index) {
  // Each member starts one gap past the end of the one before it: Space Y
  // below it with the Y gap, Space X to its right with the X gap.
  const auto sel = current_selection(app);
  const Range* row = sel ? row_of(std::begin(kSpaceRows), std::end(kSpaceRows), sel->code) : nullptr;
  if (!row || (index != 0 && index != 1)) return;
  Range r = *row;
  // The cover rows of kSpaceRows start at 1, so only the last index is replaced and member 0 stays
  // as the anchor. If the last cover is 0, the range 1 to 0 is empty and nothing moves.
  if (is_cover_group(r.kind)) r.last = cover_range(app, r.kind).last;
  const bool y = index == 1;
  // The gap boxes are numbered the other way round from the buttons: Text6[0] holds the Y gap used
  // by index 1, Text6[1] the X gap used by index 0.
  const double gap = platform::val(Text6[y ? 0 : 1].Text());
  // Going upwards matters, as each member is placed from the position its predecessor has just
  // been given. With member 0 at Top 100, heights of 20 and a gap of 5, member 1 goes to 125 and
  // member 2 to 150.
  for (int i = r.first; i <= r.last; ++i) {
    const ui::Control* before = element_control(app, r.kind, i - 1);
    ui::Control* c = element_control(app, r.kind, i);
    // A missing member stops neither the loop nor the later members; the one right after it has
    // nothing to be measured from and keeps its place.
    if (!before || !c) continue;
    const double extent = y ? before->Height() : before->Width();
    set_position(*c, y, double(position(*before, y)) + extent + gap);
  }
}

// Removes the pictures of the selected group, selected member included, from both the preview and
// the stored names.
void Form6::Command7_Click() {
  const auto sel = current_selection(app);
  const Range* r = sel ? row_of(std::begin(kPictureRows), std::end(kPictureRows), sel->code) : nullptr;
  if (!r) return;
  // Fetched once for the whole group. The result can be null, and the entry function may be unset;
  // in either case the buttons still lose their pictures and no name is cleared.
  const ButtonGroup* group = app.form1.button_group(element_control_name(r->kind));
  for_members<controls::nxButtons_H>(app, *r, [&](controls::nxButtons_H& b, int i) {
    b.set_Picture(controls::Picture::empty());
    if (group && group->entry) group->entry(i).clear();
  });
}

}  // namespace restyler

#pragma once
// The codes by which the preview and the Tools window name the element
// being edited: one code a selectable control group, fixed for the
// program (no skin file holds them). A selection stores its group's code
// in SelectedElementKind and applies the group's index rule to
// SelectedElementIndex; the Tools window's handlers test the code.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace restyler {

struct EditorState;

enum class IndexRule {
  member,     // the clicked member's index
  empty,      // cleared
  unchanged,  // what the last selection left
};

enum class KindForm { Preview, Tools };
enum class KindControl { button, label, picture_box, image };

struct ElementKind {
  int16_t code;
  const char* group;  // the control (array) name on its form
  KindForm form;
  KindControl control;
  int first, last;      // member indexes; -1, -1 for a single control
  const char* lies_on;  // the panel that holds it
  const char* skin_file;
  IndexRule rule;

  bool is_array() const { return first >= 0; }
};

// Every code in use, in code order.
const std::vector<ElementKind>& element_kinds();
const ElementKind* element_kind(int16_t code);
const ElementKind* element_kind(KindForm form, std::string_view group);

// The four samples of the Tools window.
inline constexpr int16_t kKindFontSample = 5, kKindLabelSamples = 6, kKindBackdropSample = 7,
                         kKindButtonSamples = 8;

// Stores a selection: the kind first, then the index by the kind's rule.
// index is the clicked member's (ignored for a single control).
void store_selection(EditorState& st, const ElementKind& kind, int index);

}  // namespace restyler

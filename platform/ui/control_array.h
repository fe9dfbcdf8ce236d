#pragma once
// Control arrays: members addressed by index, created at run time by
// copying the lowest member. The array's handlers get the member's index.
#include "platform/ui/core.h"

#include <cassert>
#include <map>
#include <memory>

namespace platform::ui {

template <class T>
class ControlArray {
 public:
  using IndexHandler = std::function<void(int index)>;
  using MouseHandler = std::function<void(int index, int button, int shift, float x, float y)>;
  using KeyHandler = std::function<void(int index, int& key_code, int shift)>;

  // Design-time members 0 .. count-1 in parent (count may be 0).
  explicit ControlArray(Container* parent, int count = 1) : parent_(parent) {
    for (int i = 0; i < count; ++i) add(i, parent);
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // A design-time member at index in container c (nullptr: the array's parent).
  T& add(int index, Container* c = nullptr) {
    if (auto it = members_.find(index); it != members_.end()) return *it->second;
    auto m = std::make_unique<T>(c ? c : parent_);
    T& ref = *m;
    members_[index] = std::move(m);
    wire(ref, index);
    return ref;
  }

  // Creates member index at run time with the lowest member's properties,
  // in that member's container and hidden. An existing member is returned as it is.
  T& Load(int index) {
    if (auto it = members_.find(index); it != members_.end()) return *it->second;
    assert(!members_.empty() && "a control array needs a member to copy");
    T& first = *members_.begin()->second;
    T& m = add(index, container_of(first));
    m.copy_properties_from(first);
    if constexpr (requires(T& t) { t.set_Visible(false); }) m.set_Visible(false);
    return m;
  }
  // Removes a member created by Load (or any member; the array stays usable).
  void Unload(int index) { members_.erase(index); }

  bool exists(int index) const { return members_.count(index) != 0; }
  T& operator[](int index) { return *members_.at(index); }
  const T& operator[](int index) const { return *members_.at(index); }
  T& operator()(int index) { return *members_.at(index); }
  int LBound() const { return members_.empty() ? 0 : members_.begin()->first; }
  int UBound() const { return members_.empty() ? -1 : members_.rbegin()->first; }
  int Count() const { return int(members_.size()); }
  std::vector<int> indexes() const {
    std::vector<int> v;
    for (auto& [i, m] : members_) v.push_back(i);
    return v;
  }

  // ---- events, for every member ----
  IndexHandler Click, DblClick, Change, GotFocus, LostFocus, Scroll, Tick, DropDown,
      PathChange, PatternChange, Paint, Resize;
  MouseHandler MouseDown, MouseMove, MouseUp;
  KeyHandler KeyDown, KeyUp;
  std::function<void(int index, int& key_ascii)> KeyPress;

 private:
  static Container* container_of(T& m) {
    if constexpr (requires(T& t) { t.container(); }) return m.container();
    else return nullptr;
  }
  void wire(T& m, int index) {
    m.set_index_(index);
#define PLATFORM_UI_WIRE0(ev) \
    if constexpr (requires(T& t) { t.ev = std::function<void()>(); }) \
      m.ev = [this, index] { if (ev) ev(index); };
    PLATFORM_UI_WIRE0(Click)
    PLATFORM_UI_WIRE0(DblClick)
    PLATFORM_UI_WIRE0(Change)
    PLATFORM_UI_WIRE0(GotFocus)
    PLATFORM_UI_WIRE0(LostFocus)
    PLATFORM_UI_WIRE0(Scroll)
    PLATFORM_UI_WIRE0(Tick)
    PLATFORM_UI_WIRE0(DropDown)
    PLATFORM_UI_WIRE0(PathChange)
    PLATFORM_UI_WIRE0(PatternChange)
    PLATFORM_UI_WIRE0(Paint)
    PLATFORM_UI_WIRE0(Resize)
#undef PLATFORM_UI_WIRE0
#define PLATFORM_UI_WIRE_MOUSE(ev) \
    if constexpr (requires(T& t) { t.ev; }) \
      m.ev = [this, index](int b, int s, float x, float y) { if (ev) ev(index, b, s, x, y); };
    PLATFORM_UI_WIRE_MOUSE(MouseDown)
    PLATFORM_UI_WIRE_MOUSE(MouseMove)
    PLATFORM_UI_WIRE_MOUSE(MouseUp)
#undef PLATFORM_UI_WIRE_MOUSE
    if constexpr (requires(T& t) { t.KeyDown; }) {
      m.KeyDown = [this, index](int& k, int s) { if (KeyDown) KeyDown(index, k, s); };
      m.KeyUp = [this, index](int& k, int s) { if (KeyUp) KeyUp(index, k, s); };
      m.KeyPress = [this, index](int& a) { if (KeyPress) KeyPress(index, a); };
    }
  }

  Container* parent_;
  std::map<int, std::unique_ptr<T>> members_;
};

}  // namespace platform::ui

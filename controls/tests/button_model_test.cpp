// The button's model: setter interplay (hover colour locks, refusals,
// ranges, picture shapes), the settings store with its keys and
// defaults, and option groups on the container.
#include <gtest/gtest.h>

#include <functional>

#include "controls/tests/button_test_support.h"

using namespace button_test;
using namespace controls;

namespace {

// One row of the setter table. The name goes into the failure trace, act runs the setter calls in
// the order under test, and check reads the result. std::function lets rows with and without
// captures share one type.
struct SetterCase {
  const char* name;
  std::function<void(nxButtons_H&)> act;
  std::function<void(nxButtons_H&)> check;
};

// The blue rectangle leaves a margin of 4 white pixels on every side: 4 + 24 + 4 = 32 across and 4
// + 8 + 4 = 16 down.
QImage small_bitmap() { return keyed_picture(32, 16, kWhite, QRect(4, 4, 24, 8), rgb(0, 0, 255)); }

// Each row starts from a fresh button, so a check may rely on the defaults that the first row pins
// down. The order of calls inside act matters, because several setters accept or refuse a value
// according to what was set before.
TEST(ButtonModel, SetterInterplay) {
  const int32_t red = rgb(255, 0, 0), blue = rgb(0, 0, 255), green = rgb(0, 255, 0);
  const SetterCase cases[] = {
      {"new instance defaults", [](nxButtons_H&) {},
       [](nxButtons_H& b) {
         EXPECT_EQ(b.CaptionAlign(), 2);
         EXPECT_TRUE(b.ShowFocusRect());
         // The back colour starts as the system face colour while the gradient colour starts as
         // plain 0. The two bases for the hover back colour therefore differ from the outset.
         EXPECT_EQ(b.BackColor(), kSystemButtonFace);
         EXPECT_EQ(b.GradientColor(), 0);
         // 0 means both hover colours still follow their base colours. Changing the hover caption
         // colour alone gives 2, and changing the hover back colour as well gives 3.
         EXPECT_EQ(b.HoverColorLocks(), 0);
       }},
      {"hover caption colour follows ForeColor while locked",
       [&](nxButtons_H& b) { b.set_ForeColor(red); },
       [&](nxButtons_H& b) { EXPECT_EQ(b.HoverForeColor(), red); EXPECT_EQ(b.HoverColorLocks(), 0); }},
      {"a different hover caption colour unlocks that side",
       [&](nxButtons_H& b) { b.set_HoverForeColor(red); b.set_ForeColor(blue); },
       [&](nxButtons_H& b) {
         // HoverForeColor was set to red, which differs from the current ForeColor, so the later
         // change of ForeColor to blue must not reach it.
         EXPECT_EQ(b.HoverColorLocks(), 2);
         EXPECT_EQ(b.HoverForeColor(), red);
       }},
      {"hover back colour follows BackColor while locked",
       [&](nxButtons_H& b) { b.set_BackColor(green); },
       [&](nxButtons_H& b) { EXPECT_EQ(b.HoverBackColor(), green); EXPECT_EQ(b.HoverColorLocks(), 0); }},
      {"a different hover back colour unlocks, and 2 becomes 3",
       [&](nxButtons_H& b) { b.set_HoverForeColor(red); b.set_HoverBackColor(blue); b.set_BackColor(green); },
       [&](nxButtons_H& b) { EXPECT_EQ(b.HoverColorLocks(), 3); EXPECT_EQ(b.HoverBackColor(), blue); }},
      {"with a gradient on the hover back colour follows GradientColor",
       [&](nxButtons_H& b) { b.set_GradientColor(blue); b.set_GradientMode(1); b.set_GradientColor(red); },
       [&](nxButtons_H& b) { EXPECT_EQ(b.HoverBackColor(), red); EXPECT_EQ(b.HoverColorLocks(), 0); }},
      {"BackColor with a gradient on keeps the hover back colour on the gradient",
       [&](nxButtons_H& b) { b.set_GradientColor(red); b.set_GradientMode(3); b.set_BackColor(green); },
       [&](nxButtons_H& b) { EXPECT_EQ(b.HoverBackColor(), red); EXPECT_EQ(b.HoverColorLocks(), 0); }},
      {"gradient mode back to 0 takes BackColor again",
       [&](nxButtons_H& b) { b.set_BackColor(green); b.set_GradientColor(red); b.set_GradientMode(2); b.set_GradientMode(0); },
       [&](nxButtons_H& b) { EXPECT_EQ(b.HoverBackColor(), green); }},
      {"locks 0 make both hover colours follow again",
       [&](nxButtons_H& b) { b.set_HoverForeColor(red); b.set_HoverBackColor(blue); b.set_HoverColorLocks(0); },
       [&](nxButtons_H& b) {
         // Compared with the live base colours, not literals: red and blue were set beforehand, so
         // equality shows that setting the locks to 0 overwrites both custom colours at once.
         EXPECT_EQ(b.HoverForeColor(), b.ForeColor());
         EXPECT_EQ(b.HoverBackColor(), b.BackColor());
       }},
      {"out-of-range values are ignored",
       [](nxButtons_H& b) {
         // The upper values sit just past the range or further out; for example ButtonStyle 7 and
         // ButtonShape 8 are accepted in other cases, while 8 and 9 are refused here. -1 probes
         // the lower end.
         b.set_ButtonStyle(8); b.set_ButtonStyle(-1); b.set_Mode(3); b.set_GradientMode(5);
         b.set_ButtonShape(9); b.set_ButtonShape(-1); b.set_CaptionAlign(3); b.set_CaptionStyle(3);
         b.set_PictureAlign(6); b.set_PictureSize(5); b.set_CustomClick(9);
       },
       [](nxButtons_H& b) {
         EXPECT_EQ(b.ButtonStyle(), 0); EXPECT_EQ(b.Mode(), 0); EXPECT_EQ(b.GradientMode(), 0);
         // CaptionAlign keeps 2, its default, where the other properties here keep 0. A refused
         // value leaves the old one in place and is not clamped to the nearest limit.
         EXPECT_EQ(b.ButtonShape(), 0); EXPECT_EQ(b.CaptionAlign(), 2); EXPECT_EQ(b.CaptionStyle(), 0);
         EXPECT_EQ(b.PictureAlign(), 0); EXPECT_EQ(b.PictureSize(), 0); EXPECT_EQ(b.CustomClick(), 0);
       }},
      {"Value True on a command button is refused",
       [](nxButtons_H& b) { b.set_Value(true); }, [](nxButtons_H& b) { EXPECT_FALSE(b.Value()); }},
      {"a check box takes Value; back to a command button clears it",
       [](nxButtons_H& b) { b.set_Mode(1); b.set_Value(true); b.set_Mode(0); },
       [](nxButtons_H& b) { EXPECT_FALSE(b.Value()); EXPECT_EQ(b.Mode(), 0); }},
      {"shape 7 without a picture is refused",
       [](nxButtons_H& b) { b.set_ButtonShape(7); }, [](nxButtons_H& b) { EXPECT_EQ(b.ButtonShape(), 0); }},
      {"shape 8 with an icon is refused",
       [](nxButtons_H& b) { b.set_Picture(Picture::icon(small_bitmap())); b.set_ButtonShape(8); },
       [](nxButtons_H& b) { EXPECT_EQ(b.ButtonShape(), 0); }},
      {"shape 7 with a bitmap sets PictureSize 4 and centres the caption",
       [](nxButtons_H& b) { b.set_CaptionAlign(0); b.set_Picture(small_bitmap()); b.set_ButtonShape(7); },
       [](nxButtons_H& b) {
         EXPECT_EQ(b.ButtonShape(), 7);
         EXPECT_EQ(b.PictureSize(), 4);
         // The caption was set to 0 before the shape changed, so reading 2 here proves that the
         // shape moved it and that this is not just the default.
         EXPECT_EQ(b.CaptionAlign(), 2);
       }},
      {"PictureSize is refused on a picture shape",
       [](nxButtons_H& b) { b.set_Picture(small_bitmap()); b.set_ButtonShape(8); b.set_PictureSize(1); },
       [](nxButtons_H& b) { EXPECT_EQ(b.PictureSize(), 4); }},
      {"no picture at all on a picture shape goes back to the rectangle",
       [](nxButtons_H& b) { b.set_Picture(small_bitmap()); b.set_ButtonShape(7); b.set_Picture(Picture()); },
       [](nxButtons_H& b) { EXPECT_EQ(b.ButtonShape(), 0); }},
      {"an icon on a picture shape goes back to the rectangle",
       [](nxButtons_H& b) { b.set_Picture(small_bitmap()); b.set_ButtonShape(7); b.set_Picture(Picture::icon(small_bitmap())); },
       [](nxButtons_H& b) { EXPECT_EQ(b.ButtonShape(), 0); }},
      {"an empty picture keeps a picture shape",
       [](nxButtons_H& b) { b.set_Picture(small_bitmap()); b.set_ButtonShape(7); b.set_Picture(QImage()); },
       [](nxButtons_H& b) { EXPECT_EQ(b.ButtonShape(), 7); }},
      {"slanted shape leaves the caption centred",
       [](nxButtons_H& b) { b.set_CaptionAlign(0); b.set_ButtonShape(1); },
       [](nxButtons_H& b) { EXPECT_EQ(b.CaptionAlign(), 2); }},
      {"picture at top centre forces a centred caption and refuses left",
       [](nxButtons_H& b) { b.set_Picture(small_bitmap()); b.set_CaptionAlign(0); b.set_PictureAlign(4); b.set_CaptionAlign(1); },
       [](nxButtons_H& b) { EXPECT_EQ(b.CaptionAlign(), 2); }},
      {"without a picture the caption may align left beside a top alignment",
       [](nxButtons_H& b) { b.set_PictureAlign(4); b.set_CaptionAlign(0); },
       [](nxButtons_H& b) { EXPECT_EQ(b.CaptionAlign(), 0); }},
      {"ResetDefaultColors does nothing in run mode and reads False",
       [&](nxButtons_H& b) { b.set_BackColor(red); b.set_ResetDefaultColors(true); },
       [&](nxButtons_H& b) { EXPECT_EQ(b.BackColor(), red); EXPECT_FALSE(b.ResetDefaultColors()); }},
      {"CustomClick is stored on any shape",
       [](nxButtons_H& b) { b.set_CustomClick(4); }, [](nxButtons_H& b) { EXPECT_EQ(b.CustomClick(), 4); }},
      {"FontStyle sets bold, italic and underline from its bits",
       [](nxButtons_H& b) { b.set_FontStyle(2 | 8); },
       [](nxButtons_H& b) {
         // 2 | 8 = 10 turns on bold and underline and leaves italic off. The getter gives the same
         // 10 back.
         EXPECT_TRUE(b.font().Bold); EXPECT_FALSE(b.font().Italic); EXPECT_TRUE(b.font().Underline);
         EXPECT_EQ(b.FontStyle(), 10);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Host and button are built anew for every row, so no state leaks between cases. The button is
    // declared after its host and is therefore destroyed first.
    Host host;
    auto b = make_button(host, 80, 24);
    c.act(*b);
    c.check(*b);
  }
}

// One button takes the captions in turn, so the order of rows matters: "Stop&" comes after "&Play"
// and must reset the key from 'P' to 0, not keep the old one. In "Rock &&Roll &xtra" the doubled
// ampersand is passed over and the last one gives 'x'.
TEST(ButtonModel, AccessKeyIsTheCharacterAfterTheLastAmpersand) {
  const std::pair<const char*, char> cases[] = {
      {"Rock &&Roll &xtra", 'x'}, {"&Play", 'P'}, {"Stop&", 0}, {"None", 0}, {"", 0}};
  Host host;
  auto b = make_button(host, 80, 24);
  for (const auto& [caption, key] : cases) {
    b->set_Caption(caption);
    EXPECT_EQ(b->access_key(), key) << caption;
  }
}

// The third constructor argument separates the two buttons: false gives design mode, where a
// refusal reports a notice, and true gives run mode, where the same refusal is silent. The handler
// is static, so both buttons report to the same list.
TEST(ButtonModel, DesignModeRefusalsShowTheirNotice) {
  std::vector<std::string> notices;
  nxButtons_H::set_notice_handler([&](const std::string& text, const std::string&) { notices.push_back(text); });
  Host host;
  nxButtons_H design(&host, "nxButtons_H1", false);
  nxButtons_H run(&host, "nxButtons_H2", true);
  run.set_Value(true);
  EXPECT_TRUE(notices.empty());
  design.set_Value(true);
  design.set_ButtonShape(7);
  design.set_CustomClick(1);
  // ASSERT and not EXPECT, since the lines below index the vector and would read past its end if a
  // notice were absent.
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0], "This property is not applicable for command button modes.");
  EXPECT_EQ(notices[1], "The Picture Property must be assigned first and must be a bitmap or JPEG.");
  EXPECT_EQ(notices[2], "This property has no effect unless the Button Shape is a custom shape.");
  // The CustomClick notice is only a warning: the value is stored all the same, unlike the refused
  // Value and ButtonShape.
  EXPECT_EQ(design.CustomClick(), 1);
  // A design-mode button takes its caption from the name given to the constructor.
  EXPECT_EQ(design.Caption(), "nxButtons_H1");
  // The lambda refers to the local vector, so an empty handler replaces it before the vector goes
  // out of scope.
  nxButtons_H::set_notice_handler({});
}

// A property equal to its default in the store is left out of the bag, apart from a few keys that
// are written regardless. The store's default need not be the value a new button starts with.
TEST(ButtonModel, SavingLeavesOutDefaults) {
  Host host;
  auto b = make_button(host, 80, 24, "OK");
  PropertyBag bag;
  b->WriteProperties(bag);
  // The fallback of 1 tells a stored 0 from an absent key, which would read as 1.
  EXPECT_EQ(bag.read_int("cGradient", 1), 0);  // black differs from the store's default
  EXPECT_FALSE(bag.contains("CapAlign"));
  EXPECT_FALSE(bag.contains("BackStyle"));
  EXPECT_TRUE(bag.contains("Mode"));     // always written
  EXPECT_TRUE(bag.contains("Value"));
  EXPECT_TRUE(bag.contains("cBack"));
  EXPECT_TRUE(bag.contains("Font"));
  EXPECT_EQ(bag.read_text("Caption", ""), "OK");

  b->set_PictureSize(3);
  b->WriteProperties(bag);
  // The store holds a size, not the property's index: PictureSize 3 is saved as 40. Writing to the
  // same bag again adds the key that has now left its default.
  EXPECT_EQ(bag.read_int("ImgSize", 0), 40);
}

// Round trip through one bag into a second, fresh button. The values chosen differ from the
// defaults, so a property that failed to load would show up.
TEST(ButtonModel, LoadingRestoresWhatWasSaved) {
  Host host;
  auto a = make_button(host, 80, 24);
  a->set_Caption("&Next");
  a->set_ButtonStyle(7);
  a->set_GradientColor(rgb(1, 2, 3));
  a->set_GradientMode(3);
  a->set_ForeColor(rgb(9, 9, 9));
  a->set_PictureSize(3);
  a->set_CaptionStyle(2);
  a->set_Enabled(false);
  PropertyBag bag;
  a->WriteProperties(bag);

  auto b = make_button(host, 80, 24);
  b->ReadProperties(bag);
  EXPECT_EQ(b->Caption(), "&Next");
  // The access key is not set by the test; loading has to derive it from the restored caption.
  EXPECT_EQ(b->access_key(), 'N');
  EXPECT_EQ(b->ButtonStyle(), 7);
  EXPECT_EQ(b->GradientColor(), rgb(1, 2, 3));
  EXPECT_EQ(b->GradientMode(), 3);
  EXPECT_EQ(b->ForeColor(), rgb(9, 9, 9));
  EXPECT_EQ(b->PictureSize(), 3);
  EXPECT_EQ(b->CaptionStyle(), 2);
  EXPECT_FALSE(b->Enabled());
  // With gradient mode 3 the hover back colour follows the gradient colour, so both buttons should
  // hold rgb(1, 2, 3) here and not the back colour.
  EXPECT_EQ(b->HoverBackColor(), a->HoverBackColor());
}

// Only the back colour is in the bag, so the other values read here come from the defaults used in
// loading.
TEST(ButtonModel, MissingKeysReadTheirDefaults) {
  Host host;
  auto b = make_button(host, 80, 24);
  PropertyBag bag;
  bag.write_always("cBack", rgb(10, 20, 30));
  b->ReadProperties(bag);
  EXPECT_EQ(b->HoverBackColor(), rgb(10, 20, 30));  // "cBHover" defaults to the loaded back colour
  // The loading default is the system face colour, while a new instance has 0. That is why saving
  // must write a gradient colour of 0 explicitly.
  EXPECT_EQ(b->GradientColor(), kSystemButtonFace);
  EXPECT_EQ(b->ForeColor(), kSystemButtonText);
  EXPECT_EQ(b->PictureSize(), 0);  // "ImgSize" 16
  EXPECT_EQ(b->Caption(), "");
}

// ------------------------------------------------------------ option groups

int group_count(Host& host) { return host.client_widget()->property("nx_OptCount").toInt(); }
// The group lives in dynamic properties on the container's widget. An absent property yields an
// invalid QVariant, so this tells a removed key from one that holds 0, which group_count cannot
// do.
bool group_has(Host& host, const char* key) { return host.client_widget()->property(key).isValid(); }

// Option buttons take numbered slots in the order in which they enter mode 2. When b leaves the
// middle, c moves from slot 3 to slot 2, so the slots stay contiguous from 1 up to the count.
TEST(ButtonModel, OptionGroupRegistersInOrderAndClosesGaps) {
  Host host;
  auto a = make_button(host, 40, 20), b = make_button(host, 40, 20), c = make_button(host, 40, 20);
  for (auto* x : {a.get(), b.get(), c.get()}) x->set_Mode(2);
  EXPECT_EQ(group_count(host), 3);
  b->set_Mode(0);
  EXPECT_EQ(group_count(host), 2);
  EXPECT_TRUE(group_has(host, "nx_Obj2"));
  EXPECT_FALSE(group_has(host, "nx_Obj3"));
  // Selecting a clears the others through the list, so c must be at 2.
  c->set_Value(true);
  a->set_Value(true);
  EXPECT_FALSE(c->Value());
  a->set_Mode(1);
  c->set_Mode(1);
  // Once the last member has left, the count property itself is removed and not merely set to 0.
  EXPECT_FALSE(group_has(host, "nx_OptCount"));
}

// Leaving the group and clearing Value both have to happen on the one mode change: the count drops
// from 2 to 1 and b stays registered.
TEST(ButtonModel, ModeFromOptionToCommandLeavesTheGroupAndClearsValue) {
  Host host;
  auto a = make_button(host, 40, 20), b = make_button(host, 40, 20);
  a->set_Mode(2);
  b->set_Mode(2);
  a->set_Value(true);
  a->set_Mode(0);
  EXPECT_FALSE(a->Value());
  EXPECT_EQ(group_count(host), 1);
}

// A button destroyed while still in mode 2, and even while selected, must take itself out of the
// container's list. Otherwise the next selection would reach a dead object.
TEST(ButtonModel, DestroyedOptionButtonLeavesItsGroup) {
  Host host;
  auto a = make_button(host, 40, 20);
  auto c = make_button(host, 40, 20);
  a->set_Mode(2);
  {
    auto gone = make_button(host, 40, 20);
    gone->set_Mode(2);
    gone->set_Value(true);
    EXPECT_EQ(group_count(host), 2);
  }
  EXPECT_EQ(group_count(host), 1);
  // c joins only now, after the slot was freed, so the list holds a and c when the selections
  // below walk it.
  c->set_Mode(2);
  // Selecting walks the whole list: it must meet no destroyed member.
  c->set_Value(true);
  a->set_Value(true);
  EXPECT_FALSE(c->Value());
  EXPECT_TRUE(a->Value());
}

// Both buttons load the same bag, which marks them as selected options. Loading b must register it
// and clear a, so that one selection remains.
TEST(ButtonModel, LoadingTwoSelectedOptionsKeepsTheLastLoaded) {
  Host host;
  PropertyBag bag;
  bag.write_always("Mode", 2);
  // True is stored as the integer -1; the check on b below shows that it loads as selected.
  bag.write_always("Value", -1);
  bag.write_always("cBack", kSystemButtonFace);
  auto a = make_button(host, 40, 20), b = make_button(host, 40, 20);
  a->ReadProperties(bag);
  b->ReadProperties(bag);
  EXPECT_FALSE(a->Value());
  EXPECT_TRUE(b->Value());
}

// A member added with Load starts as a copy of member 0, including its size, and reports clicks
// through the array's handler with its own index.
TEST(ButtonModel, ArrayMembersLoadedAtRunTimeCopyTheFirstMember) {
  Host host;
  platform::ui::ControlArray<nxButtons_H> keys{&host, 1};
  keys[0].set_ButtonStyle(2);
  keys[0].set_Caption("A");
  keys[0].Move(0, 0, 50, 30);
  // Starts at -1, which is no index used here, so a click that never arrives cannot pass for one
  // from member 0.
  int clicked = -1;
  keys.Click = [&](int i) { clicked = i; };
  // Index 3 leaves a gap after 0, so the value passed to Click must be the requested index and not
  // the position in the array, which would be 1.
  nxButtons_H& k = keys.Load(3);
  EXPECT_EQ(k.ButtonStyle(), 2);
  EXPECT_EQ(k.Caption(), "A");
  EXPECT_EQ(k.widget()->size(), QSize(50, 30));
  // Press, release and click are fed by hand in the order of a real left click, at a point inside
  // the 50 by 30 button.
  k.HandleMouseDown(1, 0, 5, 5);
  k.HandleMouseUp(1, 0, 5, 5);
  k.HandleClick();
  EXPECT_EQ(clicked, 3);
}

}  // namespace

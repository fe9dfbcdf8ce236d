// The event rules of the standard controls: what code sets raises its
// handler at once, only when the value changes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "platform/system/key_state.h"
#include "platform/ui/ui.h"

using namespace platform::ui;

namespace {

// Types text the way a keyboard does, one key event per character
// (QTest::keyClicks only takes ASCII).
void type_text(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    // Qt's key codes for Latin-1 letters equal their upper-case character codes: é (U+00E9) gives
    // 0xC9. The upper case of ж is U+0416, past that range, so its key is unknown and only the
    // event's text carries the character. The loop goes by UTF-16 unit, so a character that needs
    // two units would arrive as two key events.
    int key = ch.toUpper().unicode() < 0x100 ? ch.toUpper().unicode() : int(Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

// The form most tests here share, with its controls as members. Members are built in declaration
// order, so `frame` must stay above the option buttons that take it as container. Three of those
// sit in the frame and one on the form, which gives two separate option groups.
struct Window : Form {
  Label label{this};
  TextBox text{this};
  CheckBox check{this};
  ComboBox combo{this, vbComboDropdownList};
  ComboBox edit_combo{this, vbComboDropdown};
  ListBox list{this};
  CommandButton button{this};
  PictureBox picture{this};
  Frame frame{this};
  OptionButton opt_a{&frame}, opt_b{&frame}, opt_c{&frame};
  OptionButton other_group{this};
};

// There are 1440 twips to an inch, so 96 dots per inch make 15 twips per pixel, and the numbers
// below follow from that.
TEST(Geometry, TwipsAndPixelsRoundTripAt96Dpi) {
  EXPECT_DOUBLE_EQ(twips_per_pixel_x(), 15.0);
  EXPECT_DOUBLE_EQ(twips_per_pixel_y(), 15.0);
  Window w;
  // In pixels, 1234.5 / 15 = 82.3 becomes 82 and 100 / 15 = 6.67 becomes 7, so the widget gets the
  // nearest pixel while the control keeps the fraction it was given.
  w.label.Move(1234.5f, 100, 1500, 300);
  EXPECT_EQ(w.label.Left(), 1234.5f);  // stored, not the widget's integer
  EXPECT_EQ(w.label.Width(), 1500.0f);
  EXPECT_EQ(w.label.widget()->geometry(), QRect(82, 7, 100, 20));

  w.picture.set_ScaleMode(vbPixels);
  w.picture.set_BorderStyle(vbBorderNone);
  Label inner(&w.picture);
  inner.Move(7.25f, 3, 40, 12);
  EXPECT_EQ(inner.Left(), 7.25f);
  EXPECT_EQ(inner.widget()->geometry(), QRect(7, 3, 40, 12));
  // Switching the container to twips re-expresses the numbers; back again gives them exactly.
  w.picture.set_ScaleMode(vbTwips);
  // 7.25 pixels times 15 is 108.75 twips and 40 times 15 is 600. The unrounded position is
  // converted, not the widget's 7, which would give 105.
  EXPECT_FLOAT_EQ(inner.Left(), 108.75f);
  EXPECT_FLOAT_EQ(inner.Width(), 600.0f);
  EXPECT_EQ(inner.widget()->geometry(), QRect(7, 3, 40, 12));
  // This number is read in the scale now in force: 1500 twips come back as 100 pixels after the
  // switch, and the untouched width returns to 40.
  inner.set_Left(1500);
  w.picture.set_ScaleMode(vbPixels);
  EXPECT_FLOAT_EQ(inner.Left(), 100.0f);
  EXPECT_FLOAT_EQ(inner.Width(), 40.0f);

  // The form's own size is in twips: 6000 / 15 = 400 and 4500 / 15 = 300 pixels.
  w.Move(150, 300, 6000, 4500);
  EXPECT_EQ(w.Width(), 6000.0f);
  EXPECT_EQ(w.window()->size(), QSize(400, 300));
}

// A label in a frame is measured in the scale of the picture box that holds the frame. A change of
// that scale must therefore reach through the frame to its children: 10 pixels become 150 twips.
TEST(Geometry, FrameChildrenUseTheFramesContainerScale) {
  Window w;
  PictureBox panel(&w);
  panel.set_ScaleMode(vbPixels);
  Frame f(&panel);
  Label l(&f);
  l.Move(10, 10, 50, 20);
  EXPECT_EQ(l.widget()->geometry(), QRect(10, 10, 50, 20));
  panel.set_ScaleMode(vbTwips);
  EXPECT_FLOAT_EQ(l.Left(), 150.0f);
}

// The marks are read from left to right and a doubled one is used up as a pair. In "AT&&T &&&Go"
// the first pair shows one ampersand, the next pair shows another, and the single one left over
// marks the G. The key is given in lower case, or as '\0' when nothing is marked.
TEST(Captions, DoubledAmpersandShowsOnceAndSingleMarksAccessKey) {
  struct Case { std::string caption, shown; char key; };
  for (const Case& c : std::vector<Case>{{"Simon && Garfunkel", "Simon & Garfunkel", '\0'},
                                         {"&File", "File", 'f'},
                                         {"Save && &Quit", "Save & Quit", 'q'},
                                         {"AT&&T &&&Go", "AT&T &Go", 'g'},
                                         {"plain", "plain", '\0'}}) {
    EXPECT_EQ(caption_display(c.caption), c.shown) << c.caption;
    EXPECT_EQ(caption_access_key(c.caption), c.key) << c.caption;
  }
  Window w;
  w.label.set_Caption("Simon && Garfunkel");
  EXPECT_EQ(static_cast<QLabel*>(w.label.widget())->text(), "Simon & Garfunkel");
  EXPECT_EQ(w.label.Caption(), "Simon && Garfunkel");
  // Without mnemonics the caption is shown as it stands, so both ampersands appear; the change
  // must refresh the text already on the widget.
  w.label.set_UseMnemonic(false);
  EXPECT_EQ(static_cast<QLabel*>(w.label.widget())->text(), "Simon && Garfunkel");
}

TEST(EventRules, CodeSetRaisesOnlyWhenTheValueChanges) {
  Window w;
  int check = 0, text = 0, combo = 0, list = 0, edit = 0;
  w.check.Click = [&] { ++check; };
  w.text.Change = [&] { ++text; };
  w.combo.Click = [&] { ++combo; };
  w.list.Click = [&] { ++list; };
  w.edit_combo.Change = [&] { ++edit; };
  // The handlers are already attached here, so the counts below also show that adding entries
  // raises nothing.
  for (auto s : {"a", "b", "c"}) {
    w.combo.AddItem(s);
    w.list.AddItem(s);
  }
  w.check.set_Value(vbChecked);
  w.check.set_Value(vbChecked);
  w.check.set_Value(vbGrayed);
  // Unchecked to checked and checked to grayed are the two changes; the repeated vbChecked counts
  // for nothing.
  EXPECT_EQ(check, 2);
  w.text.set_Text("x");
  w.text.set_Text("x");
  w.text.set_Text("");
  EXPECT_EQ(text, 2);
  w.combo.set_ListIndex(1);
  w.combo.set_ListIndex(1);
  w.combo.set_ListIndex(-1);
  w.combo.set_ListIndex(7);  // out of range: ignored
  // Going from -1 to 1 and from 1 back to -1 each raise Click, so clearing the selection counts as
  // a change too.
  EXPECT_EQ(combo, 2);
  EXPECT_EQ(w.combo.ListIndex(), -1);
  w.list.set_ListIndex(2);
  w.list.set_ListIndex(2);
  EXPECT_EQ(list, 1);
  w.edit_combo.set_Text("typed");
  w.edit_combo.set_Text("typed");
  EXPECT_EQ(edit, 1);
}

// The order shows that a handler runs inside the setter that raised it, as does a handler raised
// by that handler. Code after a set_ call can therefore rely on the handlers' effects, and a
// handler may find its caller half way through its work.
TEST(EventRules, HandlersRunNestedBeforeTheSetterReturns) {
  Window w;
  std::vector<std::string> order;
  w.check.Click = [&] {
    order.push_back("check");
    w.text.set_Text("from check");
    order.push_back("check done");
  };
  w.text.Change = [&] { order.push_back("text " + w.text.Text()); };
  w.check.set_Value(vbChecked);
  order.push_back("after");
  EXPECT_EQ(order, (std::vector<std::string>{"check", "text from check", "check done", "after"}));
}

// The slider differs from the controls above: a value set by code is silent, and only a user's
// move is reported.
TEST(EventRules, SliderValueSetInCodeRaisesNothing) {
  Window w;
  CommonSlider s(&w);
  int events = 0;
  s.Change = [&] { ++events; };
  s.Scroll = [&] { ++events; };
  s.set_Max(100);
  s.set_Value(40);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(s.Value(), 40);
  s.user_move(50);
  // Both handlers share this counter, so one user move raises exactly one of the two events.
  EXPECT_EQ(events, 1);
  // A value past the end is cut to Max, not refused: 500 becomes 100.
  s.set_Value(500);
  EXPECT_EQ(s.Value(), 100);
}

TEST(CheckBox, UserClickCyclesAsTheRuntimeDoes) {
  Window w;
  int clicks = 0;
  w.check.Click = [&] { ++clicks; };
  w.check.set_Caption("Free play");
  w.Show();
  // Aims near the left edge at half height, where a check box has its indicator, so that the click
  // does not depend on the width of the caption.
  const QPoint box(6, w.check.widget()->height() / 2);
  QTest::mouseClick(w.check.widget(), Qt::LeftButton, Qt::NoModifier, box);
  EXPECT_EQ(w.check.Value(), vbChecked);
  QTest::mouseClick(w.check.widget(), Qt::LeftButton, Qt::NoModifier, box);
  EXPECT_EQ(w.check.Value(), vbUnchecked);
  w.check.set_Value(vbGrayed);
  QTest::mouseClick(w.check.widget(), Qt::LeftButton, Qt::NoModifier, box);
  EXPECT_EQ(w.check.Value(), vbChecked);
  // Three user clicks and the one set_Value(vbGrayed) make four: Click does not tell a user's
  // change from one made by code.
  EXPECT_EQ(clicks, 4);
  w.Hide();
}

TEST(OptionButton, GroupIsTheContainerAndCanEndWithNoneSelected) {
  Window w;
  int a = 0, b = 0;
  w.opt_a.Click = [&] { ++a; };
  w.opt_b.Click = [&] { ++b; };
  w.other_group.set_Value(true);
  w.opt_a.set_Value(true);
  w.opt_b.set_Value(true);
  EXPECT_FALSE(w.opt_a.Value());
  EXPECT_TRUE(w.opt_b.Value());
  EXPECT_TRUE(w.other_group.Value());  // another container, another group
  EXPECT_EQ(a, 1);                     // being cleared raises nothing
  EXPECT_EQ(b, 1);
  // Clearing the selected button selects no other, so a group may end up with none chosen.
  w.opt_b.set_Value(false);
  EXPECT_FALSE(w.opt_a.Value());
  EXPECT_FALSE(w.opt_b.Value());
  EXPECT_FALSE(w.opt_c.Value());
  // Qt refuses to uncheck the checked button of an exclusive group, so the widget is examined as
  // well as the control's own value, which could otherwise disagree with the screen.
  EXPECT_FALSE(static_cast<QAbstractButton*>(w.opt_b.widget())->isChecked());
  // A user's click on the selected one keeps it selected.
  w.opt_c.user_click();
  w.opt_c.user_click();
  EXPECT_TRUE(w.opt_c.Value());
}

// Text set by code comes back byte for byte, whichever encoding it is in, while the widget shows
// it decoded. Only after typing is the text encoded afresh, which the second half checks.
TEST(TextBox, KeepsRawBytesUntilTheUserEdits) {
  Window w;
  // These bytes are not valid UTF-8, so they are shown as Windows-1252: E9 is é, 96 the en dash
  // and F6 is ö.
  const std::string cp1252 = "Caf\xE9 \x96 Bj\xF6rk";  // Windows-1252 bytes
  w.text.set_Text(cp1252);
  EXPECT_EQ(w.text.Text(), cp1252);
  EXPECT_EQ(static_cast<QLineEdit*>(w.text.widget())->text(), QString::fromUtf8("Café – Björk"));
  const std::string path = "/music/\xC3\xA9t\xC3\xA9/a.mp3";  // UTF-8 path
  w.text.set_Text(path);
  EXPECT_EQ(w.text.Text(), path);

  int changes = 0;
  w.text.Change = [&] { ++changes; };
  w.Show();
  w.text.SetFocus();
  w.text.set_Text("");
  // Emptying the box was itself a change and has raised Change, so the count starts again before
  // the typing.
  changes = 0;
  type_text(w.text.widget(), QString::fromUtf8("né"));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(w.text.Text(), "n\xE9");  // typed text comes back as Windows-1252
  type_text(w.text.widget(), QString::fromUtf8("ж"));
  // One character outside Windows-1252 turns the whole text to UTF-8: the é that was E9 a moment
  // ago is now C3 A9, followed by D0 B6 for ж. The two encodings are not mixed in one string.
  EXPECT_EQ(w.text.Text(), "n\xC3\xA9\xD0\xB6");  // not representable: UTF-8
  w.Hide();
}

TEST(TextBox, MultiLineAndPasswordKeepTheText) {
  Window w;
  w.text.set_Text("one");
  w.text.set_PasswordChar("*");
  EXPECT_EQ(static_cast<QLineEdit*>(w.text.widget())->echoMode(), QLineEdit::Password);
  // QLineEdit is a one-line editor, so the cast above is good only before this switch; the text
  // already in the box must survive it.
  w.text.set_MultiLine(true);
  EXPECT_EQ(w.text.Text(), "one");
  int changes = 0;
  w.text.Change = [&] { ++changes; };
  w.text.set_Text("one\ntwo");
  // One assignment is one Change, however many lines the text has.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(w.text.Text(), "one\ntwo");
}

TEST(ComboBox, ListStyleTextSelectsAndEditableTextIsFree) {
  Window w;
  for (auto s : {"Default", "Neon", "Wood"}) w.combo.AddItem(s);
  EXPECT_EQ(w.combo.Text(), "");
  int clicks = 0;
  w.combo.Click = [&] { ++clicks; };
  w.combo.set_Text("neon");  // no exact match: without regard to case
  EXPECT_EQ(w.combo.ListIndex(), 1);
  EXPECT_EQ(w.combo.Text(), "Neon");
  // A list-style box can only show one of its entries, so text that matches none leaves the
  // selection alone and raises no Click.
  w.combo.set_Text("Missing");
  EXPECT_EQ(w.combo.ListIndex(), 1);
  EXPECT_EQ(clicks, 1);
  // Removing an entry above the selected one moves the index from 1 to 0 with the entry. Removing
  // the selected entry itself then leaves -1.
  w.combo.RemoveItem(0);
  EXPECT_EQ(w.combo.ListIndex(), 0);  // still "Neon"
  w.combo.RemoveItem(0);
  EXPECT_EQ(w.combo.ListIndex(), -1);

  w.edit_combo.AddItem("x");
  // An editable box takes text that is no entry, and its index is then -1; choosing an index
  // replaces that text with the entry.
  w.edit_combo.set_Text("free text");
  EXPECT_EQ(w.edit_combo.Text(), "free text");
  EXPECT_EQ(w.edit_combo.ListIndex(), -1);
  w.edit_combo.set_ListIndex(0);
  EXPECT_EQ(w.edit_combo.Text(), "x");
}

// A font change while the list is closed puts off the list's layout: once
// dropped down, the list's entries lie where a plain box with that font
// lays them out, however their widths differ.
TEST(ComboBox, AFontChangedWhileClosedLaysTheListOutAsQtWould) {
  Window w;
  w.Show();
  const std::vector<const char*> entries = {"F1", "A much longer entry than the first one", "Mid", "Wider still, wider than all the rest of them", "x"};
  for (auto s : entries) w.combo.AddItem(s);
  w.combo.set_ListIndex(3);
  // This is 60 by 20 pixels, narrower than the long entries, so the widths of the entries matter
  // to the list's layout.
  w.combo.Move(0, 0, 900, 300);
  auto* box = static_cast<QComboBox*>(w.combo.widget());
  // The large size comes first, so that the second round would show any row sizes left over from
  // the larger font.
  for (float size : {17.0f, 6.0f}) {
    w.combo.set_FontSize(size);
    // The plain box gets the same parent, font, geometry and current entry, so a difference in the
    // rectangles can only come from how the control handles its font. It is built anew for each
    // size and has no earlier layout of its own.
    QComboBox plain(box->parentWidget());
    for (auto s : entries) plain.addItem(s);
    plain.setFont(box->font());
    plain.setGeometry(box->geometry());
    plain.setCurrentIndex(3);
    plain.show();
    // The list's font must be right even before it drops down; only the layout may wait for that.
    EXPECT_EQ(box->view()->font().pointSizeF(), size);
    // Both lists are opened before measuring, as the put-off layout is due by then.
    box->showPopup();
    plain.showPopup();
    EXPECT_EQ(box->view()->size(), plain.view()->size());
    for (int i = 0; i < int(entries.size()); ++i)
      EXPECT_EQ(box->view()->visualRect(box->model()->index(i, 0)),
                plain.view()->visualRect(plain.model()->index(i, 0)))
          << "entry " << i << " at size " << size;
    box->hidePopup();
    plain.hidePopup();
  }
  EXPECT_EQ(box->currentIndex(), 3);
}

TEST(ComboBox, LockedRefusesTheUser) {
  Window w;
  w.combo.AddItem("a");
  w.combo.AddItem("b");
  w.combo.set_Locked(true);
  // user_select takes the path of a user's choice, which Locked stops; set_ListIndex takes the
  // path of code, which it does not.
  w.combo.user_select(1);
  EXPECT_EQ(w.combo.ListIndex(), -1);
  w.combo.set_ListIndex(1);  // code still can
  EXPECT_EQ(w.combo.ListIndex(), 1);
}

TEST(ListBox, SortedInsertsWithoutCaseAndKeepsTheSelection) {
  Window w;
  w.list.set_Sorted(true);
  for (auto s : {"beta", "Alpha", "gamma", "alpha2"}) w.list.AddItem(s);
  std::vector<std::string> got;
  for (int i = 0; i < w.list.ListCount(); ++i) got.push_back(w.list.List(i));
  EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "alpha2", "beta", "gamma"}));
  w.list.set_ListIndex(2);
  // The new entry sorts to the top, so "beta" moves from 2 to 3. The selection follows the entry
  // and not the number, which is why the text is compared.
  w.list.AddItem("aaa");
  EXPECT_EQ(w.list.NewIndex(), 0);
  EXPECT_EQ(w.list.Text(), "beta");
  // An index past the end reads as an empty string and is no error.
  EXPECT_EQ(w.list.List(99), "");
}

TEST(ListBox, UnsortedInsertAtIndex) {
  Window w;
  w.list.AddItem("a");
  w.list.AddItem("c");
  // The index is the place the new entry takes: "c" moves from 1 to 2.
  w.list.AddItem("b", 1);
  EXPECT_EQ(w.list.List(1), "b");
  w.list.set_ItemData(1, 42);
  EXPECT_EQ(w.list.ItemData(1), 42);
  w.list.Clear();
  EXPECT_EQ(w.list.ListCount(), 0);
  EXPECT_EQ(w.list.ListIndex(), -1);
}

// Each record reads name, button, shift state, position. Left is 1 and right is 2; Shift is 1 and
// Ctrl is 2. The position is measured from the control that got the event, in the scale of its
// surroundings.
TEST(Mouse, EventsCarryButtonShiftAndTheReceiversScale) {
  Window w;
  w.picture.set_ScaleMode(vbPixels);
  w.picture.Move(300, 300, 3000, 1500);  // twips of the form
  w.picture.set_BorderStyle(vbBorderNone);
  Label inside(&w.picture);
  inside.Move(10, 10, 100, 20);  // pixels of the picture box
  std::vector<std::string> seen;
  auto rec = [&](std::string name) {
    // `name` is captured by value because the returned handler outlives this call's parameter,
    // while `seen` is captured by reference so that all handlers write to one list.
    return [&seen, name](int b, int s, float x, float y) {
      seen.push_back(name + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                     std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
  };
  w.picture.MouseDown = rec("pic down");
  w.picture.MouseUp = rec("pic up");
  w.picture.Click = [&] { seen.push_back("pic click"); };
  inside.MouseDown = rec("label down");
  inside.MouseUp = rec("label up");
  inside.Click = [&] { seen.push_back("label click"); };
  w.Show();
  QTest::mouseClick(w.picture.widget(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
  QTest::mouseClick(inside.widget(), Qt::RightButton, Qt::ControlModifier, QPoint(2, 3));
  w.Hide();
  // No "label click" follows the right button: Click belongs to the left button, while MouseDown
  // and MouseUp report either.
  EXPECT_EQ(seen, (std::vector<std::string>{"pic down 1 1 5,6", "pic up 1 1 5,6", "pic click",
                                            "label down 2 2 2,3", "label up 2 2 2,3"}));
  // a label in a twips container reports twips
  seen.clear();
  w.label.MouseDown = rec("twips");
  w.Show();
  QTest::mousePress(w.label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 1));
  QTest::mouseRelease(w.label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 1));
  w.Hide();
  // The label sits on the form, which measures in twips, so pixel (2, 1) is reported as 2 * 15 =
  // 30 and 1 * 15 = 15.
  EXPECT_EQ(seen, (std::vector<std::string>{"twips 1 0 30,15"}));
}

TEST(Mouse, CommandButtonClickAfterLeftRelease) {
  Window w;
  std::vector<std::string> seen;
  w.button.MouseDown = [&](int, int, float, float) { seen.push_back("down"); };
  w.button.MouseUp = [&](int, int, float, float) { seen.push_back("up"); };
  w.button.Click = [&] { seen.push_back("click"); };
  w.Show();
  QTest::mouseClick(w.button.widget(), Qt::LeftButton);
  w.Hide();
  // Click comes last, so a MouseUp handler runs before the button's action.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(Keys, VirtualKeyCodesAndKeyPreview) {
  struct Case { int qt; Qt::KeyboardModifiers mods; int vk; };
  // The modifiers matter as much as the key: 7 is 0x37 in the top row but 0x67 on the keypad. Qt
  // names the shifted character, while a virtual key code names the key, so the exclamation mark
  // maps to the 1 key, 0x31.
  for (const Case& c : std::vector<Case>{{Qt::Key_A, Qt::NoModifier, 0x41},
                                         {Qt::Key_7, Qt::NoModifier, 0x37},
                                         {Qt::Key_7, Qt::KeypadModifier, 0x67},
                                         {Qt::Key_F12, Qt::NoModifier, 0x7B},
                                         {Qt::Key_Return, Qt::NoModifier, 0x0D},
                                         {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
                                         {Qt::Key_Exclam, Qt::ShiftModifier, 0x31},
                                         {Qt::Key_Left, Qt::NoModifier, 0x25},
                                         {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
                                         {Qt::Key_Semicolon, Qt::NoModifier, 0xBA}})
    EXPECT_EQ(vk_from_qt(c.qt, c.mods), c.vk) << c.qt;

  struct Preview : Window {
    std::vector<std::string> seen;
    void Form_KeyDown(int& k, int s) override {
      seen.push_back("form " + std::to_string(k) + " " + std::to_string(s));
      // The code is passed by reference, and zero ends the key's journey: neither the box's
      // KeyDown nor its KeyPress runs for it.
      if (k == 0x51) k = 0;  // the form eats Q
    }
  } w;
  w.set_KeyPreview(true);
  w.text.KeyDown = [&](int& k, int) { w.seen.push_back("text " + std::to_string(k)); };
  w.text.KeyPress = [&](int& a) { w.seen.push_back("press " + std::to_string(a)); };
  w.Show();
  w.text.SetFocus();
  QKeyEvent shift_a(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
  QApplication::sendEvent(w.text.widget(), &shift_a);
  QTest::keyClick(w.text.widget(), Qt::Key_Q);
  w.Hide();
  // With KeyPreview on, the form comes first, then the box's KeyDown, then KeyPress with the
  // character. Q stops after its first step.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"form 65 1", "text 65", "press 65", "form 81 0"}));
  EXPECT_EQ(w.text.Text(), "A");  // the swallowed Q never reached the box
}

TEST(Keys, AFormAndTheKeyStateSeeOneCodeForAKey) {
  // The keys the forms' codes and the key state's once told apart.
  struct Case {
    Qt::Key qt;
    Qt::KeyboardModifiers mods;
    int vk;
  };
  // Comma and period on the keypad are one decimal key, 110, whichever sign the layout gives it.
  // Plus without the keypad modifier is 187, unlike the keypad's 0x6B in the test above, and the
  // asterisk is the 8 key, 56.
  const Case cases[] = {
      {Qt::Key_Comma, Qt::KeypadModifier, 110}, {Qt::Key_Period, Qt::KeypadModifier, 110},
      {Qt::Key_SysReq, Qt::NoModifier, 44},     {Qt::Key_Plus, Qt::NoModifier, 187},
      {Qt::Key_Asterisk, Qt::NoModifier, 56},   {Qt::Key_VolumeUp, Qt::NoModifier, 175}};
  struct Preview : Window {
    std::vector<int> codes;
    void Form_KeyDown(int& k, int) override { codes.push_back(k); }
  } w;
  w.set_KeyPreview(true);
  std::vector<int> state_codes;
  // The listener writes to a local vector by reference, so it must be removed before this test
  // ends; otherwise a later key would write to a vector that is gone.
  const int id = platform::add_own_key_listener([&](const platform::OwnKeyEvent& e) {
    if (e.down) state_codes.push_back(e.vk);
  });
  w.Show();
  w.button.SetFocus();
  std::vector<int> expected;
  for (const Case& c : cases) {
    QKeyEvent press(QEvent::KeyPress, c.qt, c.mods);
    // One event must reach both the form's preview and the listener, so the two lists of codes can
    // be compared key by key.
    QApplication::sendEvent(w.button.widget(), &press);
    expected.push_back(c.vk);
  }
  platform::remove_own_key_listener(id);
  w.Hide();
  EXPECT_EQ(w.codes, expected);
  EXPECT_EQ(state_codes, expected);
}

TEST(Colours, RawValuesKeptAndSystemColoursMapped) {
  Window w;
  // This is 0x8000000F: the top bit marks a system colour and the low part, 15, is its index, here
  // the button face. The control hands back the raw number; only qcolor_of turns it into a palette
  // colour.
  w.label.set_BackColor(-2147483633);
  EXPECT_EQ(w.label.BackColor(), -2147483633);
  EXPECT_EQ(qcolor_of(-2147483633), QApplication::palette().color(QPalette::Button));
  w.label.set_ForeColor(0x00123456);
  EXPECT_EQ(w.label.ForeColor(), 0x00123456);
  // The red byte is the lowest: 0x123456 holds blue 0x12, green 0x34 and red 0x56, the reverse of
  // QColor's argument order.
  EXPECT_EQ(qcolor_of(0x00123456), QColor(0x56, 0x34, 0x12));
}

// Qt would substitute an installed font for a missing one, yet the name must read back as it was
// set. 9.75 has an exact binary form, so comparing it for equality is sound.
TEST(Fonts, NameKeptVerbatimAndFloatSizes) {
  Window w;
  w.label.set_FontName("Some Font That Is Not Installed");
  w.label.set_FontSize(9.75f);
  EXPECT_EQ(w.label.FontName(), "Some Font That Is Not Installed");
  EXPECT_EQ(w.label.FontSize(), 9.75f);
  EXPECT_DOUBLE_EQ(w.label.widget()->font().pointSizeF(), 9.75);
}

TEST(ControlArray, HandlersGetTheIndexAndRunTimeMembersCopyMemberZero) {
  Window w;
  // The number is a count: the array starts with members 0 and 1.
  ControlArray<Label> labels(&w.picture, 2);
  ControlArray<CheckBox> checks(&w, 1);
  std::vector<int> clicked;
  labels.Click = [&](int i) { clicked.push_back(i); };
  checks.Click = [&](int i) { clicked.push_back(100 + i); };
  labels[0].set_Caption("template");
  labels[0].Move(5, 6, 70, 80);
  labels[0].set_FontSize(14);
  // Indexes may leave gaps. After this the members are 0, 1 and 5, so UBound is 5 while Count is
  // 3.
  Label& l5 = labels.Load(5);
  EXPECT_EQ(l5.Index(), 5);
  EXPECT_EQ(l5.Caption(), "template");
  EXPECT_EQ(l5.Width(), 70.0f);
  EXPECT_EQ(l5.FontSize(), 14.0f);
  EXPECT_EQ(l5.container(), &w.picture);
  EXPECT_FALSE(l5.Visible());  // loaded members start hidden
  EXPECT_EQ(labels.UBound(), 5);
  EXPECT_EQ(labels.Count(), 3);
  l5.raise_Click();
  labels[1].raise_Click();
  CheckBox& c3 = checks.Load(3);
  // The handler is shared by the whole array, so a member loaded after it was set still raises it,
  // here with 100 + 3.
  c3.set_Value(vbChecked);
  EXPECT_EQ(clicked, (std::vector<int>{5, 1, 103}));
  labels.Unload(5);
  EXPECT_FALSE(labels.exists(5));
  EXPECT_EQ(labels.UBound(), 1);
}

TEST(Timer, TickRunsOnlyThroughItsHandler) {
  Window w;
  ControlArray<Timer> timers(&w, 1);
  int fired = -1;
  timers.Tick = [&](int i) { fired = i; };
  timers[0].set_Interval(10);
  timers[0].set_Enabled(false);
  // The new timer copies member zero and so is disabled. fire() runs the handler all the same, and
  // as no event loop runs here, the 2 cannot come from an elapsed interval.
  timers.Load(2).fire();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(timers[2].Interval(), 10);
  EXPECT_FALSE(timers[2].Enabled());
}

TEST(Region, EmptyRegionHidesWithoutChangingVisible) {
  Window w;
  // The form must be on screen, as a widget in a hidden window is never visible to Qt and the
  // checks below would prove nothing. Visible is what code asked for, isVisible what the screen
  // shows.
  w.Show();
  w.picture.set_region(QRegion());
  EXPECT_TRUE(w.picture.Visible());
  EXPECT_FALSE(w.picture.widget()->isVisible());
  w.picture.set_region(QRegion(0, 0, 10, 10));
  EXPECT_TRUE(w.picture.widget()->isVisible());
  EXPECT_EQ(w.picture.widget()->mask(), QRegion(0, 0, 10, 10));
  w.Hide();
}

}  // namespace

namespace {

TEST(Calendar, CodeSetsQuietlyAndAUserPickRaisesClick) {
  Form f;
  Calendar cal(&f);
  std::vector<std::string> seen;
  cal.Click = [&] { seen.push_back("click"); };
  cal.NewMonth = [&] { seen.push_back("month"); };
  cal.NewYear = [&] { seen.push_back("year"); };
  cal.set_Value({2024, 5, 31, 14, 3, 7});
  EXPECT_EQ(cal.Value(), (platform::DateTime{2024, 5, 31}));  // the time of day dropped
  // The day is cut to the month's last: 2024 is a leap year, so 31 becomes 29.
  cal.set_Month(2);  // 31 Feb does not exist: the day is kept inside the month
  EXPECT_EQ(cal.Value(), (platform::DateTime{2024, 2, 29}));
  cal.set_Value({2024, 13, 1});  // refused
  EXPECT_EQ(cal.Month(), 2);
  EXPECT_TRUE(seen.empty());
  // The pick goes from February 2024 to January 2025, so both period events follow Click, the year
  // before the month.
  cal.user_pick({2025, 1, 2});
  EXPECT_EQ(seen, (std::vector<std::string>{"click", "year", "month"}));
}

// A calendar set while its screen is hidden shows that date when the screen
// is first shown, fills its place and takes its colours, and a date clicked
// on it then is the user's pick.
TEST(Calendar, SetWhileHiddenItShowsItsDateOnceShownAndAClickThereIsAPick) {
  Form f;
  f.Move(0, 0, 9000, 6000);
  Frame page(&f);
  page.Move(0, 0, 8000, 5000);
  page.set_Visible(false);
  Calendar cal(&page);
  cal.Move(150, 150, 4500, 3000);
  // Blue 0x33, green 0x66 and red 0x99, hence the reversed order in the QColor below.
  cal.set_BackColor(0x00336699);
  cal.set_Value({2024, 5, 31});
  int clicks = 0;
  cal.Click = [&] { ++clicks; };
  f.Show();
  page.set_Visible(true);
  auto* view = cal.widget()->findChild<QCalendarWidget*>();
  // An ASSERT, because the lines after it use the pointer.
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->selectedDate(), QDate(2024, 5, 31));
  EXPECT_EQ(view->geometry(), cal.widget()->rect());
  EXPECT_EQ(view->palette().color(QPalette::Base), QColor(0x99, 0x66, 0x33));
  cal.set_Month(2);
  EXPECT_EQ(view->selectedDate(), QDate(2024, 2, 29));
  EXPECT_EQ(clicks, 0);
  // Emits the signal Qt sends for a clicked date, so the test need not know where the day lies on
  // the grid. Unlike set_Month above, it must raise Click.
  emit view->clicked(QDate(2024, 2, 3));
  EXPECT_EQ(cal.Value(), (platform::DateTime{2024, 2, 3}));
  EXPECT_EQ(clicks, 1);
  cal.Move(150, 150, 3000, 2400);
  EXPECT_EQ(view->geometry(), cal.widget()->rect());
  f.Hide();
}

TEST(ProgressBar, ValueKeptWithinTheRange) {
  Form f;
  ProgressBar bar(&f);
  bar.set_Max(200);
  bar.set_Value(250);
  EXPECT_EQ(bar.Value(), 200.0f);
  bar.set_Value(-3);
  EXPECT_EQ(bar.Value(), 0.0f);
  bar.set_Value(50);
  bar.set_Max(20);
  // Lowering Max pulls the value along: 50 no longer fits, so it becomes 20.
  EXPECT_EQ(bar.Value(), 20.0f);
}

TEST(Mouse, DoubleClickOrderOnALabel) {
  Form f;
  Label l(&f);
  std::vector<std::string> seen;
  l.MouseDown = [&](int, int, float, float) { seen.push_back("down"); };
  l.MouseUp = [&](int, int, float, float) { seen.push_back("up"); };
  l.Click = [&] { seen.push_back("click"); };
  l.DblClick = [&] { seen.push_back("dbl"); };
  f.Show();
  // What Qt delivers for a double click: press, release, press, double click, release.
  auto send = [&](QEvent::Type t) {
    // The button that caused the event is the left one each time, but the buttons still held must
    // be none on a release, as Qt reports the state after the event.
    QMouseEvent e(t, QPointF(3, 3), l.widget()->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(l.widget(), &e);
  };
  for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
    send(t);
  f.Hide();
  // The second release raises no Click, as in the runtime.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click", "down", "dbl", "up"}));
}

TEST(Keys, EditableComboReportsKeysTypedInItsField) {
  Form f;
  ComboBox combo(&f, vbComboDropdown);
  std::vector<int> keys;
  int changes = 0;
  combo.KeyDown = [&](int& k, int) { keys.push_back(k); };
  combo.Change = [&] { ++changes; };
  f.Show();
  combo.SetFocus();
  // The key goes to the focus proxy if the widget has one and otherwise to the widget itself,
  // since a key sent to a widget is not passed on to its proxy.
  QTest::keyClick(combo.widget()->focusProxy() ? combo.widget()->focusProxy() : combo.widget(), Qt::Key_B);
  f.Hide();
  // KeyDown names the key, 0x42 for B, whatever its case; without Shift the text gets a small b.
  EXPECT_EQ(keys, (std::vector<int>{0x42}));
  EXPECT_EQ(combo.Text(), "b");
  EXPECT_EQ(changes, 1);
}

TEST(ListView, UserClickSelectsAndRaisesItemClick) {
  Form f;
  ListView lv(&f);
  lv.ColumnHeaders_Add("Artist");
  lv.ListItems_Add("One");
  lv.ListItems_Add("Two");
  std::string clicked;
  lv.ItemClick = [&](ListItem& it) { clicked = it.Text(); };
  lv.Move(0, 0, 3000, 3000);
  f.Show();
  auto* tree = static_cast<QAbstractItemView*>(lv.widget());
  // The model counts rows from 0 and the control's items from 1, so row 1 is the item whose Index
  // is 2.
  QRect r = tree->visualRect(tree->model()->index(1, 0));
  // visualRect is in the viewport's coordinates, and the viewport is what receives the mouse in an
  // item view.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  f.Hide();
  EXPECT_EQ(clicked, "Two");
  ASSERT_NE(lv.SelectedItem(), nullptr);
  EXPECT_EQ(lv.SelectedItem()->Index(), 2);
}

}  // namespace

namespace {

TEST(Keys, KeyPressHandlerCanReplaceOrSwallowTheCharacter) {
  Form f;
  TextBox t(&f);
  t.KeyPress = [](int& a) {
    // The handler changes the character through the reference: 97 - 32 = 65 turns a into A.
    // Setting it to zero drops the character, so "ab!c" ends as "ABC".
    if (a >= 'a' && a <= 'z') a -= 32;  // upper case, as a handler does it
    if (a == '!') a = 0;
  };
  f.Show();
  t.SetFocus();
  QTest::keyClicks(t.widget(), "ab!c");
  f.Hide();
  EXPECT_EQ(t.Text(), "ABC");
}

TEST(ComboBox, AddingKeepsTheSelectionAndTheEditText) {
  Form f;
  ComboBox list(&f, vbComboDropdownList), edit(&f, vbComboDropdown);
  f.Show();
  list.set_Sorted(true);
  list.AddItem("m");
  list.set_ListIndex(0);
  // "a" sorts before the selected "m", whose index goes from 0 to 1 while the text stays.
  list.AddItem("a");
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(list.Text(), "m");
  edit.set_Text("typed");
  // QComboBox makes the first entry added to an empty box current, which would put "other" over
  // the typed text; the control has to prevent that.
  edit.AddItem("other");
  EXPECT_EQ(edit.Text(), "typed");
  EXPECT_EQ(static_cast<QComboBox*>(edit.widget())->currentText(), "typed");
}

// A box filled, chosen and locked on a screen not shown yet shows all of it
// once the screen is, whatever its style, and a box on a screen that stays
// hidden is reached all the same by a key sent to it.
TEST(ComboBox, ABoxFilledWhileHiddenShowsItsEntriesChoiceAndEditFieldOnceShown) {
  struct Case {
    const char* name;
    int style;
    bool locked;
  };
  for (const Case& c : {Case{"drop-down list", vbComboDropdownList, false}, Case{"editable", vbComboDropdown, false},
                        Case{"locked editable", vbComboDropdown, true}, Case{"restyled to a list", -1, false}}) {
    SCOPED_TRACE(c.name);
    Form f;
    Frame page(&f);
    page.set_Visible(false);
    ComboBox box(&page, c.style < 0 ? vbComboDropdown : c.style);
    // A style of -1 stands for a box built editable and turned into a list while still hidden, so
    // that a change of style before the first showing is covered too.
    if (c.style < 0) box.set_Style(vbComboDropdownList);
    for (auto s : {"b", "c", "d"}) box.AddItem(s);
    // The insert at 0 makes the order a, b, c, d, so index 2 is "c".
    box.AddItem("a", 0);
    box.set_ListIndex(2);
    // In the editable cases this replaces the chosen entry's text, so those are checked by text
    // and the list cases by index.
    if (box.Style() != vbComboDropdownList) box.set_Text("typed");
    box.set_Locked(c.locked);
    f.Show();
    page.set_Visible(true);
    auto* q = static_cast<QComboBox*>(box.widget());
    ASSERT_EQ(q->count(), 4);
    EXPECT_EQ(q->itemText(0), "a");
    EXPECT_EQ(q->itemText(3), "d");
    EXPECT_EQ(q->isEditable(), box.Style() != vbComboDropdownList);
    if (q->isEditable()) {
      EXPECT_EQ(q->currentText(), "typed");
      EXPECT_EQ(q->lineEdit()->isReadOnly(), c.locked);
    } else {
      EXPECT_EQ(q->currentIndex(), 2);
      EXPECT_EQ(q->currentText(), "c");
    }
  }
  Form f;
  ComboBox hidden(&f, vbComboDropdownList);
  for (auto s : {"one", "two"}) hidden.AddItem(s);
  int clicks = 0;
  hidden.Click = [&] { ++clicks; };
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // sendEvent delivers straight to the widget, so neither focus nor a visible window is needed.
  // Down moves from no selection to the first entry, and this counts as a user's choice with one
  // Click.
  QApplication::sendEvent(hidden.widget(), &down);
  EXPECT_EQ(hidden.ListIndex(), 0);
  EXPECT_EQ(clicks, 1);
}

// Where the keyboard focus is decides whether keys are typing: boxes that
// take text and lists that pick by the keys typed do, a locked box and the
// other controls do not.
TEST(Focus, OnlyBoxesThatTakeTextOrPickByKeysCountAsTyping) {
  Window w;
  w.Show();
  // Qt gives keyboard focus only within the active window, so this comes before the SetFocus
  // calls.
  QApplication::setActiveWindow(w.window());
  TextBox locked(&w);
  locked.set_Locked(true);
  FileListBox files(&w);
  DirListBox folders(&w);
  Calendar calendar(&w);
  struct Case {
    const char* name;
    Control* control;
    bool typing;
  };
  // The calendar counts as typing as well; only the locked text box, the check box and the command
  // button do not.
  for (const Case& c : {Case{"text box", &w.text, true}, Case{"locked text box", &locked, false},
                        Case{"drop-down list", &w.combo, true}, Case{"editable combo", &w.edit_combo, true},
                        Case{"check box", &w.check, false}, Case{"command button", &w.button, false},
                        Case{"list box", &w.list, true}, Case{"file list", &files, true},
                        Case{"folder list", &folders, true}, Case{"calendar", &calendar, true}}) {
    SCOPED_TRACE(c.name);
    c.control->SetFocus();
    // The focus may lie on a widget inside the control, so a descendant is accepted. It is an
    // ASSERT because focus left on the previous control would make the next check speak of the
    // wrong one.
    ASSERT_TRUE(c.control->widget()->hasFocus() || c.control->widget()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(focus_takes_typing(), c.typing);
  }
  w.Hide();
}

}  // namespace

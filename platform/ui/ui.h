#pragma once
// Forms and controls over Qt Widgets, with the Windows runtime's event rules.
//
// Naming (kept everywhere in this layer):
//   properties   Caption() / set_Caption(v)    names as the runtime has them
//   methods      Show(), Move(l, t, w, h), AddItem(s), Cls(), Print(s), ...
//   events       std::function members named like the event: Click, Change,
//                MouseDown(button, shift, x, y), KeyDown(key_code&, shift);
//                a ControlArray's events get the member's index first.
//   form events  virtual Form_Load(), Form_Unload(cancel&), Form_KeyDown(...)
//   constants    vbChecked, vbPixels, vbYesNo, vbKeyReturn, ...
// Texts are std::string bytes (Windows-1252 or UTF-8), shown through
// platform::display_text. Geometry is float in the container's scale
// (twips unless its ScaleMode is vbPixels), read back exactly as set.
// Colours are raw 0x00BBGGRR; negative values are system colours.
//
// Setting a value, index or text in code raises Click/Change at once, nested,
// only when it changes (a CommonSlider's value raises nothing). Captions show
// "&&" as "&"; a single "&" marks the access key.
// Mouse events carry the button bits (1 left, 2 right, 4 middle), shift bits
// (1 shift, 2 ctrl, 4 alt) and X/Y in the receiver's scale: a picture box its
// own (from the inside of its border), any other control its container's.
// A press and release give MouseDown, MouseUp, Click; a double click adds
// MouseDown, DblClick, MouseUp (no second Click). Key events carry Windows
// virtual-key codes; KeyPreview lets Form_KeyDown/KeyPress/KeyUp see them
// first; setting key_code/key_ascii to 0 swallows the key.
// Timers raise Tick; tests call fire() (or Tick) directly instead of waiting.
// Show(vbModal) runs a nested loop unless set_modal_loops_enabled(false).
// Boxes and dialogs (MsgBox, InputBox, CommonDialog, browse_folder,
// choose_colour) go through responder(): Qt dialogs on screen, the
// unattended responder (stderr, default answer) offscreen or after
// set_unattended(), a ScriptedResponder in tests.
//
// A window:
//
//   class Form4 : public platform::ui::Form {
//    public:
//     platform::ui::TextBox Text1{this};
//     platform::ui::PictureBox Picture1{this};
//     platform::ui::Label Label1{&Picture1};                 // inside the picture box
//     platform::ui::ControlArray<platform::ui::CommandButton> Command1{this, 3};
//     platform::ui::Timer Timer1{this};
//
//     Form4() {
//       set_Caption("Invisible Window to Receive a String");
//       Picture1.set_ScaleMode(platform::ui::vbPixels);
//       Label1.Move(4, 4, 120, 16);                           // pixels of Picture1
//       Text1.Change = [this] { Text1_Change(); };
//       Command1.Click = [this](int index) { Command1_Click(index); };
//       Timer1.set_Interval(10);
//       Timer1.Tick = [this] { Timer1_Timer(); };
//     }
//     void Form_Load() override { Command1.Load(3).set_Visible(true); }
//     void Text1_Change() { ... }
//     void Command1_Click(int index) { ... }
//     void Timer1_Timer() { Timer1.set_Enabled(false); ...; Timer1.set_Enabled(true); }
//   };
//
//   Form4 f; f.Show();   // loads (Form_Load) and shows
//   if (platform::ui::MsgBox("Sure?", platform::ui::vbYesNo, "Title") == platform::ui::vbYes) ...
//
// A control of its own (a skinned button, say) derives from Control, makes
// its QWidget and hands it to attach(widget, click_on_release); it then has
// the geometry, colours, fonts and events of every control.
//
// Tests link platform_ui_testing: an offscreen test main and a scripted
// responder (platform/ui/testing/scripted_responder.h) that answers boxes
// and dialogs from a queue and records every call.
#include "platform/ui/common_controls.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/core.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/pictures.h"

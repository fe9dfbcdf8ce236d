/*
 * Gives the preview's non-button elements their click, press, drag and release behaviour, with the
 * group's fields deciding which branches run. A press leaves the grab point in app.st, and a later
 * move with the left button down hands that state to clamped_drag_step, so the press has to come
 * first. Slider panels go through one more cycle: dragging takes their border off, and the release
 * puts it back.
 */
#include "preview/element_handlers.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "preview/button_handlers.h"
#include "preview/element_drag.h"
#include "preview/element_groups.h"
#include "preview/element_kinds.h"
#include "preview/showing_selection.h"
#include "shell/restyler.h"
#include "shell/skin_pictures.h"

namespace restyler {

namespace ui = platform::ui;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFrameTitle = "Picture Frame";

void set_sample(ui::Control& c, Sample s, int index) {
  if (s == Sample::none) return;
  if (auto* label = dynamic_cast<ui::Label*>(&c)) label->set_Caption(sample_text(s, index));
}

// Paints into a slider panel the part of the album view that lies under
// the panel's inside (all of it without a border), so that it looks
// see-through: the album view's background, picture and drawing.
void paint_see_through(ui::PictureBox& slider) {
  auto* album = dynamic_cast<ui::PictureBox*>(slider.container());
  if (!album) return;
  // Left and Top give the panel's outer corner, and the inside offset is added to reach the first
  // pixel to be painted. A panel at 128, 448 whose inside starts at 1, 1 copies from 129, 449.
  const QPoint inside = slider.client_origin();
  const int left = int(std::lround(slider.Left())) + inside.x(), top = int(std::lround(slider.Top())) + inside.y();
  const int w = int(std::lround(slider.ScaleWidth())), h = int(std::lround(slider.ScaleHeight()));
  if (w <= 0 || h <= 0) return;
  const QImage under = album->Image().copy(left, top, w, h);
  slider.PaintPicture(under, 0, 0);
}

void choose_frame_picture(Restyler& app) {
  ui::PictureBox& frame = app.form1.Picture17;
  std::string& name = app.st.backgrounds.image_name_Picture17;
  // Either a stored name or a loaded picture is enough to count as having one. The branches below
  // change both together, so that the name keeps matching the picture.
  const bool has = !name.empty() || !frame.Picture().isNull();
  const PictureChoice choice = choose_skin_picture(app, has, name, "The picture frame", "The frame", kFrameTitle);
  switch (choice.outcome) {
    case PictureChoice::Outcome::kept: return;
    case PictureChoice::Outcome::removed:
      frame.set_Picture(QImage());
      name.clear();
      return;
    case PictureChoice::Outcome::taken:
      frame.set_Picture(choice.picture);
      name = choice.name;
      return;
  }
}

}  // namespace

void select_element(Restyler& app, const ElementGroup& group, int index) {
  if (!group.code) return;
  // A nonzero group code needs a row in element_kinds(), as the lookup's result is dereferenced
  // directly.
  store_selection(app.st, *element_kind(group.code), index);
  ui::Control& c = group.member(index);
  Form6& tools = app.form6;
  ShowingSelection showing(tools);
  // Steps run in string order: "HW" puts the height into Text3[0], then the width into Text3[1]. A
  // letter without a case does nothing.
  for (char step : group.click_steps) {
    switch (step) {
      case 'H': tools.Text3[0].set_Text(platform::single_text(c.Height())); break;
      case 'W': tools.Text3[1].set_Text(platform::single_text(c.Width())); break;
      case 'F': tools.Text4.set_Text(platform::single_text(c.FontSize())); break;
      case 'C': set_sample(c, group.click_sample, index); break;
      case 'P':
        if (auto* box = dynamic_cast<ui::PictureBox*>(&c)) {
          box->Cls();
          box->Print("TEXT EXAMPLE");
        }
        break;
    }
  }
}

void press_element(Restyler& app, const ElementGroup& group, int index, int Button, int, float X, float Y) {
  if (group.extra == Extra::picture_frame && (Button & ui::vbRightButton)) choose_frame_picture(app);
  app.st.DragGrabX = X;
  app.st.DragGrabY = Y;
  ui::Control& c = group.member(index);
  set_sample(c, group.press_sample, index);
  if (group.extra == Extra::opaque_pressed && (Button & ui::vbLeftButton))
    if (auto* label = dynamic_cast<ui::Label*>(&c); label && label->BackStyle() == ui::vbTransparent)
      label->set_BackStyle(ui::vbOpaque);
}

void drag_element(Restyler& app, const ElementGroup& group, int index, int Button, int, float X, float Y) {
  ui::Control& c = group.member(index);
  if (group.extra == Extra::cover_slot) app.form1.set_Caption(position_title(c.Left(), c.Top()));
  if (Button & ui::vbLeftButton) {
    clamped_drag_step(c, app.st, X, Y);
    if (group.repaints) group.repaints->Refresh();
    if (group.extra == Extra::slider_panel)
      if (auto* slider = dynamic_cast<ui::PictureBox*>(&c)) {
        // Its X and Y are measured from its inside, which grows to the
        // whole panel with the border gone: the grab point moves with it,
        // so that the panel keeps following the pointer exactly.
        const QPoint inside = slider->client_origin();
        slider->set_BorderStyle(ui::vbBorderNone);
        // With the inside going from 1, 1 to 0, 0 the shift is 1, 1, and a grab point of 10, 5
        // becomes 11, 6. Later moves of the same drag find the border already gone and get a null
        // shift.
        const QPoint shift = inside - slider->client_origin();
        if (!shift.isNull()) {
          app.st.DragGrabX = app.st.DragGrabX.value_or(0) + float(shift.x());
          app.st.DragGrabY = app.st.DragGrabY.value_or(0) + float(shift.y());
        }
        paint_see_through(*slider);
      }
  }
  // Runs after the drag step, so Picture2(6) takes the panel's new place.
  if (group.extra == Extra::screen_panel) {
    ui::PictureBox& hidden = app.form1.Picture2[6];
    hidden.set_Top(c.Top());
    hidden.set_Left(c.Left());
  }
  // The first move with no button down ends the opaque backing that press_element gave the label.
  if (group.extra == Extra::opaque_pressed && Button == 0)
    if (auto* label = dynamic_cast<ui::Label*>(&c)) label->set_BackStyle(ui::vbTransparent);
}

void release_element(Restyler&, const ElementGroup& group, int index, int, int, float, float) {
  if (group.extra != Extra::slider_panel) return;
  if (auto* slider = dynamic_cast<ui::PictureBox*>(&group.member(index))) {
    // The border comes back first because it changes the inside offset and size that
    // paint_see_through reads.
    slider->set_BorderStyle(ui::vbBorderFixedSingle);
    paint_see_through(*slider);
  }
}

}  // namespace restyler

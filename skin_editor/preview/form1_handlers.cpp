// The preview's events reach the one click, press and drag routine of
// button_handlers.cpp (buttons) or element_handlers.cpp (everything else)
// with their group's parameters.
#include "preview/button_handlers.h"
#include "preview/element_handlers.h"
#include "preview/form1.h"
#include "shell/restyler.h"

namespace restyler {

void Form1::wire_handlers() {
  button_groups = make_button_groups(*this, app.st.names);
  // The groups stay where they are from here on: the handlers hold them.
  for (const ButtonGroup& group : button_groups) {
    const ButtonGroup* g = &group;
    if (g->array) {
      g->array->Click = [this, g](int i) { select_button(app, *g, i); };
      g->array->MouseDown = [this, g](int i, int b, int s, float x, float y) { press_button(app, *g, i, b, s, x, y); };
      if (g->draggable)
        g->array->MouseMove = [this, g](int i, int b, int s, float x, float y) { drag_button(app, *g, i, b, s, x, y); };
    } else {
      g->single->Click = [this, g] { select_button(app, *g, -1); };
      g->single->MouseDown = [this, g](int b, int s, float x, float y) { press_button(app, *g, -1, b, s, x, y); };
      if (g->draggable)
        g->single->MouseMove = [this, g](int b, int s, float x, float y) { drag_button(app, *g, -1, b, s, x, y); };
    }
  }

  element_groups = make_element_groups(*this);
  for (const ElementGroup& group : element_groups) {
    const ElementGroup* g = &group;
    ElementEvents e;
    if (g->code) e.click = [this, g](int i) { select_element(app, *g, i); };
    e.down = [this, g](int i, int b, int s, float x, float y) { press_element(app, *g, i, b, s, x, y); };
    e.move = [this, g](int i, int b, int s, float x, float y) { drag_element(app, *g, i, b, s, x, y); };
    if (g->extra == Extra::slider_panel)
      e.up = [this, g](int i, int b, int s, float x, float y) { release_element(app, *g, i, b, s, x, y); };
    g->bind(e);
  }
}

const ElementGroup* Form1::element_group(std::string_view name) const {
  for (const ElementGroup& g : element_groups)
    if (g.name == name) return &g;
  return nullptr;
}

void Form1::show_section(int p) {
  // As hide_all_screens does; the form may still be in its constructor.
  for (int i = 0; i < screen_count; ++i) Picture1[i].set_Visible(false);
  if (p < screen_count) {
    Picture1[p].set_Visible(true);
    Picture1[p].ZOrder(ui::vbBringToFront);
    Picture12[0].set_Visible(false);
  } else {
    Picture12[0].set_Visible(true);
  }
}

const ButtonGroup* Form1::button_group(std::string_view name) const {
  for (const ButtonGroup& g : button_groups)
    if (g.name == name) return &g;
  return nullptr;
}

}  // namespace restyler

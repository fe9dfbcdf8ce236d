// The preview buttons' events reach the one click, press and drag routine
// of button_handlers.cpp with their group's parameters.
#include "preview/button_handlers.h"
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
}

const ButtonGroup* Form1::button_group(std::string_view name) const {
  for (const ButtonGroup& g : button_groups)
    if (g.name == name) return &g;
  return nullptr;
}

}  // namespace restyler

#pragma once
// What a preview element that is not a skinned button does when it is
// clicked (selected for the Tools window), pressed (the grab point, a
// sample caption, the picture frame's picker) and dragged with the left
// button (moved inside its container, as the buttons are). One routine an
// event for every group; the group says how it differs.
namespace restyler {

struct Restyler;
struct ElementGroup;

// Click: the selection, then the group's steps (the Tools window's boxes
// show the element's values; nothing is written back into it).
void select_element(Restyler& app, const ElementGroup& group, int index);
void press_element(Restyler& app, const ElementGroup& group, int index, int Button, int Shift, float X, float Y);
void drag_element(Restyler& app, const ElementGroup& group, int index, int Button, int Shift, float X, float Y);
// MouseUp of the slider panels: their border back and the backdrop repainted.
void release_element(Restyler& app, const ElementGroup& group, int index, int Button, int Shift, float X, float Y);

}  // namespace restyler

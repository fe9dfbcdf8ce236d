#pragma once
// What the Tools window's tests share: an editor started blank, the
// selection set as a click sets it, and a snapshot of every element's
// properties to tell what an edit changed from what it left alone.
#include <map>
#include <string>
#include <vector>

#include "preview/element_kinds.h"
#include "tests/editor_fixture.h"

namespace restyler::testing {

// Every control of the preview and the Tools window's four samples, each
// with its properties as one line of text.
using Snapshot = std::map<const platform::ui::Control*, std::string>;
Snapshot snapshot(Restyler& app);
// The controls whose properties differ between two snapshots.
std::vector<const platform::ui::Control*> changed(const Snapshot& before, const Snapshot& after);

// The selection a click on this member of the kind stores.
void select(Restyler& app, int16_t code, int index);
// A member of the kind to act on: its last one, or -1 for a single control.
int some_member(const ElementKind& kind);

}  // namespace restyler::testing

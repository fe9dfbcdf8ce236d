#pragma once
// The editor's controls as the shared skin records see them: the same
// bindings as the player's. The preview and its panels measure in pixels,
// so a control's own numbers are the skin file's numbers.
#include "skin/control_bindings.h"

namespace restyler {

using ControlRecord = skin::ControlBinding;
using ButtonRecord = skin::ButtonBinding;

}  // namespace restyler

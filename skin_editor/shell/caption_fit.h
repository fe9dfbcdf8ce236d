#pragma once
// The captions of the editor's own windows shown whole. Their layouts were
// made for a narrow bitmap face; the face this machine substitutes for it
// can be wider, which cuts "Alignment:" to "Alignmer". A caption that does
// not fit its room takes the first narrower face the machine has, and only
// when none fits a smaller size. The preview's controls, whose fonts are
// the skin, are never passed here.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace restyler {

// Refits every caption of the window's labels, check boxes, option
// buttons, frames and command buttons that does not show whole; the
// controls in keep (samples whose font is a design value) are left alone.
void fit_captions(platform::ui::Container& window,
                  std::initializer_list<const platform::ui::Control*> keep = {});

// The captions that do not show whole as the window stands; empty when
// every one does.
std::vector<std::string> cut_captions(const platform::ui::Container& window);

}  // namespace restyler

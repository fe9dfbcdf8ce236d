#pragma once
// Shows a selected element's values in the Tools window without editing:
// the Tools window's handlers run, as every fill raises them, but leave
// the element alone while this lasts, so a click alone writes nothing back.
#include "tools/form6.h"

namespace restyler {

class ShowingSelection {
 public:
  explicit ShowingSelection(Form6& tools) : tools_(tools), was_(tools.showing_selection) {
    tools_.showing_selection = true;
  }
  ~ShowingSelection() { tools_.showing_selection = was_; }
  ShowingSelection(const ShowingSelection&) = delete;
  ShowingSelection& operator=(const ShowingSelection&) = delete;

 private:
  Form6& tools_;
  bool was_;
};

}  // namespace restyler

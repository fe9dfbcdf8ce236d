#pragma once
// Starting Setlister from its command line: the options applied to the
// builder, and the unattended builds that run without a window or a box.
#include <iosfwd>
#include <string>
#include <vector>

#include "library_builder/builder.h"
#include "library_builder/command_line.h"

namespace setlister {

// Sets the builder's options from a parsed command line (the window's
// start-up defaults stay where the line says nothing).
void apply_command_line(const CommandLine& c, Builder& b);

// A view for runs without a window: each message is one line on err.
class ConsoleView : public BuilderView {
 public:
  explicit ConsoleView(std::ostream& err) : err_(err) {}
  void message(const std::string& text) override;

 private:
  std::ostream& err_;
};

// The run's end before any build: the exit status for help, a fault in the
// line or a /DRIVE folder that is not there (reported on err), otherwise -1.
int command_line_fault(const CommandLine& c, std::ostream& err);

// What main does before any window exists. Returns the exit status when
// the run ends here (help, a fault in the line, or an unattended build),
// or -1 when the window is to be opened.
int run_without_window(const CommandLine& c, std::ostream& err, Builder* builder = nullptr);

// The help text as printed: its lines ended by line feeds.
std::string printed_help();

}  // namespace setlister

/*
 * Runs a library build from the command line without a window and reports to an error stream.
 * run_without_window() first lets command_line_fault() settle a bad line, a request for help or a
 * missing folder, then copies the options into a builder and turns the build's result into an exit
 * status. A result of -1 means that nothing was settled here and the caller should go on.
 */
#include "library_builder/unattended.h"

#include <ostream>

#include "platform/files/paths.h"
#include "tags/conversions.h"

namespace setlister {

void apply_command_line(const CommandLine& c, Builder& b) {
  b.command_line_mode = c.command_line_mode;
  b.command_args = c.command_args;
  // Options are only switched on here, so an option absent from the line keeps the value the
  // builder already had.
  if (c.name_swap) b.options.name_swap = true;
  if (c.launch) b.options.run_when_completed = true;
  if (c.launch_program) b.options.launch_program = *c.launch_program;
  if (c.genre_shortcuts) b.options.genre_shortcuts = true;
  if (c.html) b.options.html = true;
  if (c.drive) b.options.root = *c.drive;
  if (c.build != BuildKind::None) b.type = c.type;
}

void ConsoleView::message(const std::string& text) {
  // A box's line break (CR LF, or CR alone) is one line end.
  std::string t;
  // "a\r\nb" loses its CR and keeps the LF, while in "a\rb" the CR becomes an LF. Both print as
  // two lines.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') t += text[i];
    else if (i + 1 >= text.size() || text[i + 1] != '\n') t += '\n';
  }
  err_ << t << '\n';
  err_.flush();
}

std::string printed_help() {
  std::string t = help_text();
  for (char& ch : t)
    if (ch == '\r') ch = '\n';
  return t + "\n";
}

int command_line_fault(const CommandLine& c, std::ostream& err) {
  if (!c.error.empty()) {
    err << c.error << '\n' << printed_help();
    return 2;
  }
  if (c.help) {
    err << printed_help();
    return 0;
  }
  if (c.drive && !platform::folder_exists(*c.drive)) {
    err << "The folder " << *c.drive << " does not exist.\n";
    return 2;
  }
  return -1;
}

int run_without_window(const CommandLine& c, std::ostream& err, Builder* builder) {
  if (int status = command_line_fault(c, err); status >= 0) return status;
  if (c.build == BuildKind::None) return -1;

  ConsoleView view(err);
  // What the tag library would ask about a damaged header goes to stderr
  // and takes the box's default answer.
  tags::set_report_handler([&view](const tags::Report& r) {
    view.message(r.title + ": " + r.text);
    return r.kind == tags::BoxKind::ProcedureError ? int(tags::vbAbort) : int(tags::vbOK);
  });
  Builder own;
  // A caller's builder is used when given, so its state can be read after the run.
  Builder& b = builder ? *builder : own;
  b.set_view(&view);
  apply_command_line(c, b);
  BuildResult r = c.build == BuildKind::New ? b.Generate_DB() : b.Update_DB();
  // The view lives on this stack and both the builder and the report handler refer to it, so both
  // are detached before the return.
  b.set_view(nullptr);
  tags::set_report_handler(nullptr);
  return r == BuildResult::Finished || r == BuildResult::Launched ? 0 : 1;
}

}  // namespace setlister

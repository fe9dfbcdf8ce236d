#pragma once
// Window messages between the programs of one program folder: a top-level
// form that others must find registers under its caption; others find it,
// set the text of its text box (answered or timed out) or ask it to close.
//
// Receiving side (on the UI thread, inside a running Qt event loop or a
// hand loop of QCoreApplication::processEvents()):
//
//   auto reg = platform::register_window("Invisible Window to Receive a String", {
//       .on_set_text = [&](const std::string& t) { text1.set_text(t); return true; },
//       .on_close    = [&] { form.close(); }});
//   // keep `reg` for as long as the form exists; reg->set_caption(...) when
//   // the form's caption changes ("Coin Watch (ADMIN MODE)").
//
// Sending side (needs no event loop; blocks at most timeout_ms, or a few
// seconds more once the receiver has offered to take the text):
//
//   if (auto w = platform::find_window("Invisible Window to Receive a String"))
//     if (auto box = platform::first_child_text_box(*w))
//       ok = platform::send_text(*box, " 5", 100);
//   if (auto w = platform::find_window("Coin Watch")) platform::post_close(*w);
//
// A successful send_text means the receiver has taken the text and will run
// on_set_text exactly once; a send that times out is never applied later.
// Each registration is a Unix socket in runtime_folder() (mode 0700);
// the receiver serves only peers of the same user (SO_PEERCRED) and the
// sender talks only to a receiver of the same user. Entries of programs
// that died are ignored and removed by find_window.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The private per-user folder shared by the programs of this program folder:
// $CORVANE_RUNTIME_DIR, else $XDG_RUNTIME_DIR/corvane, else
// /tmp/corvane-<uid>; then a sub-folder per program folder. Created with
// mode 0700; nullopt when it cannot be made private to this user. A shared
// folder that is not this user's alone (another user made it first, or it
// is open to others) is left alone: a private folder in the program folder
// stands in, and runtime_folder_warning() says so.
std::optional<std::filesystem::path> runtime_folder();
// The same with another folder in place of /tmp.
std::optional<std::filesystem::path> runtime_folder_in(const std::filesystem::path& shared_tmp);
// Why the stand-in folder is used; "" when it is not.
std::string runtime_folder_warning();

struct WindowHandlers {
  // The text box's new text (bytes as sent). Absent: the window has no
  // text box and sends to it fail. The result is the handler's own answer;
  // the sender only learns that the text was taken.
  std::function<bool(const std::string&)> on_set_text;
  // A close request, run from the event loop as if the user closed the form.
  std::function<void()> on_close;
};

class RegisteredWindow {
 public:
  virtual ~RegisteredWindow() = default;
  virtual const std::string& caption() const = 0;
  // Re-registers under a new caption; false (and the old one kept) when the
  // new caption is taken by another live window.
  virtual bool set_caption(std::string_view caption) = 0;
};

// Registers a top-level window. nullptr when the caption is already taken by
// a live window or the runtime folder is unusable (said on stderr).
// Requires a QCoreApplication; the returned object unregisters on
// destruction.
std::unique_ptr<RegisteredWindow> register_window(std::string_view caption,
                                                  WindowHandlers handlers);

// A found window, or its text box.
struct WindowRef {
  std::string caption;
  bool text_box = false;  // the window's first child text box
};

// The live window with exactly this caption, or nullopt.
std::optional<WindowRef> find_window(std::string_view caption);
// The window's first child text box. A window of another program is
// assumed to have one (a send then fails when it has not); a window of this
// program is asked directly.
std::optional<WindowRef> first_child_text_box(const WindowRef& window);
// Sets the text box's text; true when the receiver took it: it offered to
// within timeout_ms, and then acknowledged it or is still busy after a few
// seconds (it applies it once it runs). A receiver that ends before it
// applied the text gives false. A window of this process is called directly.
bool send_text(const WindowRef& text_box, std::string_view text, int timeout_ms);
// Queues a close request and returns without waiting; true when queued.
bool post_close(const WindowRef& window);

}  // namespace platform

#pragma once
// A responder for tests: answers from a queue, records every call, shows nothing.
#include "platform/ui/dialogs.h"

#include <deque>
#include <variant>
#include <vector>

namespace platform::ui::testing {

struct RecordedCall {
  enum Kind { MessageBox, InputBox, FileDialog, FolderDialog, ColourDialog } kind;
  std::string title, text;  // text: the prompt, or the filter of a file dialog
  int style = 0;            // message box style
  bool answered = true;     // false: the queue was empty and the default was taken
};

class ScriptedResponder : public Responder {
 public:
  // Queue answers in the order the calls will come. An empty queue gives
  // each call its default answer (and records that it was not scripted).
  // Built in place: GCC 12 at -O2 takes the string of a moved variant
  // holding an int for uninitialized (GCC bug 80635, a false
  // -Wmaybe-uninitialized on moving an optional or a variant).
  void answer(int message_box_result) {
    queue_.emplace_back(std::in_place_type<int>, message_box_result);
  }
  void answer_text(const std::string& text) {
    queue_.emplace_back(std::in_place_type<std::string>, text);
  }
  void answer_cancel() { queue_.emplace_back(std::in_place_type<Cancel>); }
  void answer_colour(int32_t colour) {
    queue_.emplace_back(std::in_place_type<colour_answer>, colour_answer{colour});
  }

  const std::vector<RecordedCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); queue_.clear(); }
  std::size_t pending() const { return queue_.size(); }

  int message_box(const MessageBoxRequest& r) override;
  std::optional<std::string> input_box(const InputBoxRequest& r) override;
  std::optional<std::string> file_dialog(const FileDialogRequest& r) override;
  std::optional<std::string> folder_dialog(const FolderRequest& r) override;
  std::optional<int32_t> colour_dialog(const ColourRequest& r) override;
  void notice(const std::string& text) override { notices_.push_back(text); }
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  // The next text answer (or Cancel) for a recorded call; unanswered when
  // the script holds none for it.
  std::optional<std::string> text_answer(RecordedCall call, std::optional<std::string> unanswered);
  struct Cancel {};
  struct colour_answer { int32_t value; };
  using Answer = std::variant<int, std::string, Cancel, colour_answer>;
  std::deque<Answer> queue_;
  std::vector<RecordedCall> calls_;
  std::vector<std::string> notices_;
};

// Installs a fresh scripted responder and returns it (owned by the platform).
ScriptedResponder& install_scripted_responder();

// Makes sure a QApplication exists (offscreen unless QT_QPA_PLATFORM says
// otherwise); the test main calls it, other mains may too.
void ensure_application();
// ensure_application, with every modal loop off and a fresh scripted
// responder answering: the window a test or benchmark drives unattended.
void ensure_scripted_application();

}  // namespace platform::ui::testing

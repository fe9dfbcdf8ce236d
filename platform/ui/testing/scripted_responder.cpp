/*
 * Stands in for the user in tests: a dialog request takes the front entry of a shared queue if its
 * type fits, and otherwise falls back to a default. An entry that does not fit stays at the front,
 * so later requests meet it again until one matches it or the queue is cleared. Each request is
 * recorded whether or not the script answered it. The application is made before the responder is
 * installed.
 */
#include "platform/ui/testing/scripted_responder.h"

#include <QApplication>
#include <cstdlib>

#include "platform/ui/core.h"

namespace platform::ui::testing {

namespace {
template <class V, class T>
const T* front_as(std::deque<V>& q) {
  return q.empty() ? nullptr : std::get_if<T>(&q.front());
}
}  // namespace

int ScriptedResponder::message_box(const MessageBoxRequest& r) {
  RecordedCall call{RecordedCall::MessageBox, r.title, r.prompt, r.style, true};
  int answer = r.default_answer();
  if (const int* a = front_as<Answer, int>(queue_)) {
    answer = *a;
    // `a` points into the front entry, so its value is copied before the pop destroys it.
    queue_.pop_front();
  } else if (front_as<Answer, Cancel>(queue_)) {
    answer = vbCancel;
    queue_.pop_front();
  } else {
    call.answered = false;
  }
  calls_.push_back(call);
  return answer;
}

std::optional<std::string> ScriptedResponder::text_answer(RecordedCall call,
                                                          std::optional<std::string> unanswered) {
  std::optional<std::string> answer = std::move(unanswered);
  if (const std::string* a = front_as<Answer, std::string>(queue_)) {
    answer = *a;
    queue_.pop_front();
  } else if (front_as<Answer, Cancel>(queue_)) {
    answer = std::nullopt;
    queue_.pop_front();
  } else {
    call.answered = false;
  }
  calls_.push_back(call);
  return answer;
}

std::optional<std::string> ScriptedResponder::input_box(const InputBoxRequest& r) {
  return text_answer({RecordedCall::InputBox, r.title, r.prompt, 0, true}, r.default_text);
}

std::optional<std::string> ScriptedResponder::file_dialog(const FileDialogRequest& r) {
  // A scripted cancel and an unscripted call both give nullopt; only the recorded `answered` tells
  // them apart.
  return text_answer({RecordedCall::FileDialog, r.title, r.filter, 0, true}, std::nullopt);
}

std::optional<std::string> ScriptedResponder::folder_dialog(const FolderRequest& r) {
  return text_answer({RecordedCall::FolderDialog, r.title, r.start_folder, 0, true}, std::nullopt);
}

std::optional<int32_t> ScriptedResponder::colour_dialog(const ColourRequest& r) {
  RecordedCall call{RecordedCall::ColourDialog, "", std::to_string(r.initial), r.flags, true};
  std::optional<int32_t> answer;
  if (const colour_answer* a = front_as<Answer, colour_answer>(queue_)) {
    answer = a->value;
    queue_.pop_front();
  } else if (front_as<Answer, Cancel>(queue_)) {
    queue_.pop_front();
  } else {
    call.answered = false;
  }
  calls_.push_back(call);
  return answer;
}

ScriptedResponder& install_scripted_responder() {
  auto r = std::make_unique<ScriptedResponder>();
  ScriptedResponder& ref = *r;
  set_responder(std::move(r));
  return ref;
}

void ensure_application() {
  if (QCoreApplication::instance()) return;
  // Qt reads this variable while the application is constructed, so it must be set first.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // QApplication keeps a reference to argc and the argv pointer, so they must outlive this call.
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

void ensure_scripted_application() {
  ensure_application();
  set_modal_loops_enabled(false);
  install_scripted_responder();
}

}  // namespace platform::ui::testing

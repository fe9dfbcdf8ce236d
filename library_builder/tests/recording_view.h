#pragma once
// A builder view for tests: records the messages and questions, counts the
// window's work states and turns of the event loop.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "library_builder/builder.h"

namespace setlister_test {

struct RecordingView : setlister::BuilderView {
  std::vector<std::string> messages, questions;
  std::deque<bool> answers;  // for confirm; Yes when none is left
  int disabled = 0, enabled = 0, events = 0;
  int64_t loaded = -1;  // the count of the last album list loaded
  void message(const std::string& t) override { messages.push_back(t); }
  void disable_form() override { ++disabled; }
  void enable_form() override { ++enabled; }
  void do_events() override { ++events; }
  void albums_loaded(int64_t n) override { loaded = n; }
  bool confirm(const std::string& text, const std::string& title) override {
    questions.push_back(title + ": " + text);
    if (answers.empty()) return true;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace setlister_test

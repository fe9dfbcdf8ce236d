// A second program for the tests of window messages, single instance and
// program starts. Usage:
//   ipc_helper receive <caption> <log>       log texts and closes, end on close
//   ipc_helper notext <caption>              a window without a text box
//   ipc_helper hang <caption> <log> <ms>     registered but not answering for ms
//   ipc_helper send <caption> <text>         send from a processEvents hand loop
//   ipc_helper sleepy <caption> <log>        logs texts, its loop asleep 200 ms at a time
//   ipc_helper single <name>                 hold the instance until stdin ends
//   ipc_helper hint <out>                    write the start hint it was given
#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "platform/system/process.h"
#include "platform/system/single_instance.h"
#include "platform/system/window_messages.h"

namespace {

void append(const std::string& path, const std::string& line) {
  std::ofstream f(path, std::ios::app | std::ios::binary);
  f << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 64;
  std::string mode = argv[1];

  if (mode == "hint") {
    // Read before the application object, as a program's main does.
    platform::StartHint hint = platform::start_hint();
    const char* names[] = {"normal", "minimised", "minimised-nofocus"};
    std::string line = names[static_cast<int>(hint)];
    line += std::getenv("CORVANE_START_HINT") ? " inherited" : " cleared";
    append(argv[2], line);
    return 0;
  }

  if (mode == "single") {
    platform::SingleInstance instance(argv[2]);
    if (!instance.is_first()) return 3;
    std::cout << "first" << std::endl;
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
    return 0;
  }

  QCoreApplication app(argc, argv);
  std::string caption = argv[2];

  if (mode == "receive" && argc >= 4) {
    std::string log = argv[3];
    auto reg = platform::register_window(caption, {
        .on_set_text = [&](const std::string& t) { append(log, "text:" + t); return true; },
        .on_close = [&] { append(log, "close"); app.quit(); }});
    if (!reg) return 2;
    return app.exec();
  }

  if (mode == "notext") {
    auto reg = platform::register_window(caption, {.on_set_text = {}, .on_close = [&] { app.quit(); }});
    if (!reg) return 2;
    return app.exec();
  }

  if (mode == "hang" && argc >= 5) {
    std::string log = argv[3];
    auto reg = platform::register_window(caption, {
        .on_set_text = [&](const std::string& t) { append(log, "text:" + t); return true; },
        .on_close = {}});
    if (!reg) return 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[4])));
    // Now answer whatever waited, as a program back from a long task does.
    QTimer::singleShot(400, &app, &QCoreApplication::quit);
    return app.exec();
  }

  if (mode == "sleepy" && argc >= 4) {
    // A program that answers between long steps, as a player in its start-up.
    std::string log = argv[3];
    auto reg = platform::register_window(caption, {
        .on_set_text = [&](const std::string& t) { append(log, "text:" + t); return true; },
        .on_close = {}});
    if (!reg) return 2;
    QTimer nap;
    QObject::connect(&nap, &QTimer::timeout, [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    nap.start(0);
    return app.exec();
  }

  if (mode == "send" && argc >= 4) {
    // The coin program's main loop: no exec(), only processEvents().
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents();
      if (auto w = platform::find_window(caption))
        if (auto box = platform::first_child_text_box(*w))
          if (platform::send_text(*box, argv[3], 100)) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 1;
  }
  return 64;
}

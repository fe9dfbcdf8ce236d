#include <QApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "player/form1.h"
#include "player/heap_cap.h"

namespace {

// A stop asked by the system (a service manager's SIGTERM, Ctrl+C's SIGINT)
// is only noted by the handler, as one byte into this pipe; the main thread
// reads it and ends the player there.
int stop_pipe[2] = {-1, -1};

void note_stop(int) {
  const int saved = errno;
  const char b = 1;
  [[maybe_unused]] ssize_t n = write(stop_pipe[1], &b, 1);
  errno = saved;
}

bool catch_stop_signals() {
  if (pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction sa = {};
  sa.sa_handler = note_stop;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  return sigaction(SIGTERM, &sa, nullptr) == 0 && sigaction(SIGINT, &sa, nullptr) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  player::cap_heaps();
  // Before the first thread, so that every later one inherits the handler;
  // a stop that comes during start-up waits in the pipe until it is over.
  const bool stops_caught = catch_stop_signals();
  QApplication app(argc, argv);
  player::Player player(player::default_services());
  player.form1->Show();
  auto end = [&player] { player.form1->timed_exit(); };
  QSocketNotifier* stops = nullptr;
  if (stops_caught) {
    stops = new QSocketNotifier(stop_pipe[0], QSocketNotifier::Read, &app);
    QObject::connect(stops, &QSocketNotifier::activated, &app, [stops, end] {
      char buf[16];
      while (read(stop_pipe[0], buf, sizeof buf) > 0) {
      }
      // One ending, however many signals came.
      stops->setEnabled(false);
      end();
    });
  }
  return app.exec();
}

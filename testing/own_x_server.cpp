#include "testing/own_x_server.h"
#include "testing/temp_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

namespace testing_support {

namespace {

// Below the numbers xvfb-run takes (99 and up).
constexpr int kFirstDisplay = 10, kDisplays = 80;

bool lock_names(int display, pid_t pid) {
  std::ifstream in("/tmp/.X" + std::to_string(display) + "-lock");
  long owner = 0;
  return in >> owner && owner == pid;
}

bool socket_answers(int display) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "/tmp/.X11-unix/X%d", display);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

pid_t start_xvfb(int display, const std::string& screen) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    const std::string name = ":" + std::to_string(display);
    // Without -noreset the server starts itself over each time its last
    // client leaves, and a client that connects meanwhile is turned away.
    execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

}  // namespace

OwnXServer::OwnXServer(const std::string& screen) {
  using clock = std::chrono::steady_clock;
  const int offset = int(getpid() % kDisplays);
  for (int i = 0; i < kDisplays; ++i) {
    const int display = kFirstDisplay + (offset + i) % kDisplays;
    pid_t pid = start_xvfb(display, screen);
    if (pid < 0) return;
    // A number in use ends the server at once; a slow start on a busy
    // machine is waited for, far above what it needs.
    const auto limit = clock::now() + std::chrono::seconds(30);
    bool ended = false, up = false;
    while (!(ended = waitpid(pid, nullptr, WNOHANG) == pid) && clock::now() < limit) {
      if (lock_names(display, pid) && socket_answers(display)) {
        up = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (up) {
      pid_ = pid;
      name_ = ":" + std::to_string(display);
      return;
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    // No Xvfb to run at all: no other number will do better.
    if (std::system("command -v Xvfb >/dev/null") != 0) return;
  }
}

OwnXServer::~OwnXServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

void run_on_own_x_server(const std::function<int()>& tests, const std::string& screen) {
  std::unique_ptr<OwnXServer> server;
  if (std::getenv("DISPLAY")) {
    server = std::make_unique<OwnXServer>(screen);
    if (!server->name().empty()) {
      setenv("DISPLAY", server->name().c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
  }
  const int rc = tests();
  std::fflush(nullptr);
  if (server && server->pid() > 0) kill(server->pid(), SIGTERM);
  remove_live_temp_folders();
  _exit(rc);
}

}  // namespace testing_support

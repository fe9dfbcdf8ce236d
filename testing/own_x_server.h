#pragma once
// An X server (Xvfb) of one test's own, so that its keys, its windows and
// its window manager reach no other test's.
//
// Servers that pick their own display (-displayfd) take no lock file, and
// one that tries a number in use, or ends, removes the socket file another
// server has just made under that number: that server can no longer be
// reached. So every test server is started under a number of its own
// choosing, which Xvfb locks before it makes its sockets, and it counts as
// started once the lock names it and its socket answers.
#include <sys/types.h>

#include <functional>
#include <string>

namespace testing_support {

class OwnXServer {
 public:
  // screen is Xvfb's "WIDTHxHEIGHTxDEPTH".
  explicit OwnXServer(const std::string& screen = "1024x768x24");
  ~OwnXServer();
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  // ":N", or empty when no server could be started.
  const std::string& name() const { return name_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// A test program's end, for tests that need a server of their own: when a
// display is there, `tests` runs with DISPLAY naming a new server and Qt on
// its xcb platform (otherwise as it is, to skip). The process ends with
// their result before Qt can take the server's end for a fault.
// screen as for OwnXServer.
[[noreturn]] void run_on_own_x_server(const std::function<int()>& tests, const std::string& screen = "1024x768x24");

}  // namespace testing_support

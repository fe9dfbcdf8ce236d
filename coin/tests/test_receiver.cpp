// Registers the player's credit receiver window and appends every text it
// is sent, one a line, to the file named by its argument.
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

#include "platform/system/window_messages.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  QCoreApplication app(argc, argv);
  std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
  std::FILE* out = std::fopen(argv[1], "a");
  if (!out) return 2;
  auto reg = platform::register_window("Invisible Window to Receive a String", {
      .on_set_text = [out](const std::string& text) {
        std::fprintf(out, "%s\n", text.c_str());
        std::fflush(out);
        return true;
      },
      .on_close = [] { QCoreApplication::quit(); },
  });
  if (!reg) return 3;
  std::printf("ready\n");
  std::fflush(stdout);
  int rc = app.exec();
  std::fclose(out);
  return rc;
}

#include <malloc.h>

#include <QApplication>
#include <cstdlib>

#ifdef CORVANE_HAVE_UI
#include "player/form1.h"
#else
#include <QWidget>
#endif

int main(int argc, char** argv) {
  // Left to itself the allocator spreads threads over up to eight heaps a
  // core, and every stream plays on threads of its own: the memory a track
  // freed lay scattered over heaps that later tracks seldom reused, and an
  // unattended jukebox grew by about 100 kB a minute. Two heaps serve all
  // threads; set before any is started. GLib's slice allocator keeps freed
  // blocks per thread in the same way; plain malloc reuses them.
  mallopt(M_ARENA_MAX, 2);
  setenv("G_SLICE", "always-malloc", 0);
  QApplication app(argc, argv);
#ifdef CORVANE_HAVE_UI
  player::Player player(player::default_services());
  player.form1->Show();
#else
  QWidget w;
  w.setWindowTitle("Corvane Player");
  w.show();
#endif
  return app.exec();
}

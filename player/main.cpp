#include <malloc.h>

#include <cstdlib>

#include <QApplication>

#ifdef CORVANE_HAVE_UI
#include "player/form1.h"
#else
#include <QWidget>
#endif

int main(int argc, char** argv) {
  // Left to itself the allocator spreads threads over up to eight heaps a
  // core, and every stream plays on threads of its own: the memory a track
  // freed lay scattered over heaps that later tracks seldom reused, and an
  // unattended jukebox grew by about 50 kB a minute. Two heaps serve all
  // threads; set before any is started, unless the environment sets the
  // allocator's own variable.
  if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 2);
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

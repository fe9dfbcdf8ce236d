#pragma once
// How many heaps the allocator keeps for the player's threads.
#include <malloc.h>

#include <cstdlib>

namespace player {

// Left to itself the allocator spreads threads over up to eight heaps a
// core, and every stream plays on threads of its own: the memory a track
// freed lay scattered over heaps that later tracks seldom reused, and an
// unattended jukebox grew by about 50 kB a minute. Two heaps serve all
// threads; set before any thread is started, unless the environment sets
// the allocator's own variable.
inline void cap_heaps() {
  if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 2);
}

}  // namespace player

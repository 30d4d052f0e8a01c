#pragma once

#include "bench/BenchSupport.h"

#include <cstddef>

namespace bench {

class PeakScene;

// The collision queries of one pass over the peak scene, made twice from the same frame:
// through the game's broad phase (its grids, candidate order and removal bookkeeping), and
// through a bare uniform grid of plain arrays that finds the same touching pairs.
struct CollisionTimes {
    FrameTimes game;
    FrameTimes bare;
    std::size_t touches = 0; // pairs found a frame, the same both ways
    bool sameTouches = true;
};

CollisionTimes collisionBenchmark(PeakScene& peak, int frames);

} // namespace bench

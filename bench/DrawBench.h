#pragma once

#include "bench/BenchSupport.h"

#include <cstddef>
#include <memory>

namespace eng::sdl {
class SoftwareCanvas;
}

namespace bench {

class PeakScene;

// The desktop backend drawing the peak scene with SDL's software renderer, next to a bare
// SDL_RenderGeometry loop over the same triangles and textures. Prints its lines and
// returns the scene's median CPU time over the bare loop's with the fewest calls (0 when
// nothing could be drawn).
double drawBenchmarks(PeakScene& peak, int frames);

// Draws the running scene into an 800 x 480 software canvas, one timed frame per call.
class SoftwareDraw {
public:
    SoftwareDraw();
    ~SoftwareDraw();
    void drawFrame();
    const FrameTimes& times() const { return _times; }
    // SDL calls per drawn frame, on average.
    double callsPerFrame() const { return _times.count() > 0 ? static_cast<double>(_calls) / _times.count() : 0.0; }

private:
    std::unique_ptr<eng::sdl::SoftwareCanvas> _canvas;
    FrameTimes _times;
    std::size_t _calls = 0;
};

} // namespace bench

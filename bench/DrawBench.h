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

// Draws the running scene into an 800 x 480 software canvas, one timed frame per call. With
// `paired`, each frame is drawn again with the turned copies not cached (uncachedTimes), the
// two taking turns to go first.
class SoftwareDraw {
public:
    explicit SoftwareDraw(bool paired = false);
    ~SoftwareDraw();
    void drawFrame();
    const FrameTimes& times() const { return _times; }
    const FrameTimes& uncachedTimes() const { return _uncachedTimes; }
    // SDL calls per drawn frame, on average.
    double callsPerFrame() const { return _times.count() > 0 ? static_cast<double>(_calls) / _times.count() : 0.0; }

private:
    std::unique_ptr<eng::sdl::SoftwareCanvas> _canvas;
    bool _paired;
    FrameTimes _times;
    FrameTimes _uncachedTimes;
    std::size_t _calls = 0;
};

} // namespace bench

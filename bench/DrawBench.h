#pragma once

namespace bench {

class PeakScene;

// The desktop backend drawing the peak scene with SDL's software renderer, next to a bare
// SDL_RenderGeometry loop over the same triangles and textures. Prints its lines.
void drawBenchmarks(PeakScene& peak, int frames);

} // namespace bench

#pragma once

#include "common/Color.h"

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

struct TextStyle {
    double px = 20;
    Rgba fill = pal::white;
    Rgba outline = pal::ink;
    double outlineWidth = 3;
    bool bold = true;
    bool chinese = false; // prefer the CJK face
};

// A picture being drawn: a cairo image surface with a few flat-vector helpers.
// Drawing space is the picture's pixels, origin top-left, y down.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    cairo_t* cr() const { return _cr; }

    void setColor(const Rgba& c) const;
    void fillRect(double x, double y, double w, double h, const Rgba& c) const;
    void roundRect(double x, double y, double w, double h, double radius, const Rgba& fill,
                   const Rgba& stroke = pal::ink, double lineWidth = 0) const;
    void circle(double cx, double cy, double r, const Rgba& fill, const Rgba& stroke = pal::ink,
                double lineWidth = 0) const;
    void ellipse(double cx, double cy, double rx, double ry, const Rgba& fill, const Rgba& stroke = pal::ink,
                 double lineWidth = 0) const;
    void polygon(const std::vector<Pt>& points, const Rgba& fill, const Rgba& stroke = pal::ink,
                 double lineWidth = 0) const;
    void line(Pt a, Pt b, const Rgba& c, double lineWidth) const;
    // Radial glow fading from `inner` at the centre to transparent at r.
    void glow(double cx, double cy, double r, const Rgba& inner) const;

    // Text centred on (cx, cy); returns its ink width.
    double text(const std::string& utf8, double cx, double cy, const TextStyle& style) const;
    // Centred between `left` and `right`, the font made smaller until the text fits there.
    double textFitted(const std::string& utf8, double left, double right, double cy, TextStyle style) const;
    // Text laid out with its left edge at x, centred vertically on cy.
    double textLeft(const std::string& utf8, double x, double cy, const TextStyle& style) const;
    static double measure(const std::string& utf8, const TextStyle& style);

    void blit(const Canvas& src, double x, double y, double alpha = 1.0) const;
    // Copies src scaled to fit w x h at (x, y).
    void blitScaled(const Canvas& src, double x, double y, double w, double h) const;

    bool savePng(const std::filesystem::path& path) const;
    // Straight RGB rows for JPEG, composited over black.
    std::vector<std::uint8_t> rgbRows() const;

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

} // namespace assetgen

/*
 * Draws shapes, text and other canvases onto a cairo image surface, then hands the pixels out as a
 * PNG file or as RGB rows. The closed shapes build a path and pass it to one shared helper that
 * fills and outlines it. Text goes through a Pango layout, made the same way for measuring and for
 * drawing so that the two agree. Each canvas owns one surface and one context; the drawing methods
 * are const because they change what those point to, not the fields.
 */
#include "common/Canvas.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <utility>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(
        style.chinese ? "WenQuanYi Zen Hei, DejaVu Sans" : "DejaVu Sans, WenQuanYi Zen Hei");
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, so the text does not scale with a screen's DPI setting
    // as a point size would.
    pango_font_description_set_absolute_size(desc, style.px * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

// Fixed font options so the pictures do not depend on the desktop's settings.
void fixFontOptions(cairo_t* cr)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace

// The surface is created before the context that draws on it, which relies on _surface being
// declared before _cr in the class.
Canvas::Canvas(int width, int height)
    : _width(width), _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), _cr(cairo_create(_surface))
{
    fixFontOptions(_cr);
}

Canvas::~Canvas()
{
    // Both pointers are null after a move construction, so there is nothing to release then.
    if (_cr != nullptr) {
        cairo_destroy(_cr);
    }
    if (_surface != nullptr) {
        cairo_surface_destroy(_surface);
    }
}

Canvas::Canvas(Canvas&& other) noexcept
    : _width(other._width), _height(other._height), _surface(std::exchange(other._surface, nullptr)),
      _cr(std::exchange(other._cr, nullptr))
{
}

// Swapping hands this canvas's old surface and context to `other`, whose destructor releases them.
Canvas& Canvas::operator=(Canvas&& other) noexcept
{
    if (this != &other) {
        std::swap(_width, other._width);
        std::swap(_height, other._height);
        std::swap(_surface, other._surface);
        std::swap(_cr, other._cr);
    }
    return *this;
}

void Canvas::setColor(const Rgba& c) const { cairo_set_source_rgba(_cr, c.r, c.g, c.b, c.a); }

void Canvas::fillRect(double x, double y, double w, double h, const Rgba& c) const
{
    cairo_rectangle(_cr, x, y, w, h);
    setColor(c);
    cairo_fill(_cr);
}

namespace {
// Consumes the context's current path. The outline is centred on the edge: a line width of 4 puts
// 2 pixels outside the shape and 2 over the fill. A width of 0 or less means no outline.
void finishPath(const Canvas& canvas, const Rgba& fill, const Rgba& stroke, double lineWidth)
{
    cairo_t* cr = canvas.cr();
    canvas.setColor(fill);
    if (lineWidth > 0) {
        // Keeps the path for the stroke; a plain fill would clear it.
        cairo_fill_preserve(cr);
        canvas.setColor(stroke);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}
} // namespace

void Canvas::roundRect(double x, double y, double w, double h, double radius, const Rgba& fill,
                       const Rgba& stroke, double lineWidth) const
{
    // Limits the radius to half the shorter side, or opposite corners would overlap. A 100 x 20
    // box with radius 15 gets 10 and so has fully round ends.
    const double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(_cr);
    // With y pointing down, growing angles run clockwise. The corners go top right, bottom right,
    // bottom left, top left, and cairo joins each arc to the next with a straight edge.
    cairo_arc(_cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(_cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(_cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(_cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(_cr);
    finishPath(*this, fill, stroke, lineWidth);
}

void Canvas::circle(double cx, double cy, double r, const Rgba& fill, const Rgba& stroke, double lineWidth) const
{
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, cx, cy, r, 0, 2 * kPi);
    finishPath(*this, fill, stroke, lineWidth);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, const Rgba& fill, const Rgba& stroke,
                     double lineWidth) const
{
    // The unit circle is stretched by the scale, so rx and ry must not be zero. The restore comes
    // before the stroke because the path keeps its stretched shape, while the pen would otherwise
    // be stretched too and give an uneven outline.
    cairo_save(_cr);
    cairo_translate(_cr, cx, cy);
    cairo_scale(_cr, rx, ry);
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(_cr);
    finishPath(*this, fill, stroke, lineWidth);
}

void Canvas::polygon(const std::vector<Pt>& points, const Rgba& fill, const Rgba& stroke, double lineWidth) const
{
    // front() is not valid on an empty list.
    if (points.empty()) {
        return;
    }
    cairo_new_path(_cr);
    cairo_move_to(_cr, points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(_cr, points[i].x, points[i].y);
    }
    cairo_close_path(_cr);
    finishPath(*this, fill, stroke, lineWidth);
}

void Canvas::line(Pt a, Pt b, const Rgba& c, double lineWidth) const
{
    cairo_new_path(_cr);
    cairo_move_to(_cr, a.x, a.y);
    cairo_line_to(_cr, b.x, b.y);
    setColor(c);
    cairo_set_line_width(_cr, lineWidth);
    // Round caps reach half the line width past both end points.
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(_cr);
}

void Canvas::glow(double cx, double cy, double r, const Rgba& inner) const
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    // At half the radius the alpha is 45 percent of the centre's, slightly under a straight fade:
    // 0.8 becomes 0.36.
    cairo_pattern_add_color_stop_rgba(pattern, 0.5, inner.r, inner.g, inner.b, inner.a * 0.45);
    cairo_pattern_add_color_stop_rgba(pattern, 1, inner.r, inner.g, inner.b, 0);
    cairo_set_source(_cr, pattern);
    cairo_new_path(_cr);
    cairo_arc(_cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(_cr);
    // The context holds its own reference to the pattern, so this only drops ours.
    cairo_pattern_destroy(pattern);
}

// Works without a canvas by laying the text out on a 1 x 1 surface with the same font options. The
// result is the logical width plus one outline width.
double Canvas::measure(const std::string& utf8, const TextStyle& style)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    fixFontOptions(cr);
    PangoLayout* layout = makeLayout(cr, utf8, style);
    PangoRectangle ink{};
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return logical.width + style.outlineWidth;
}

// Turns the left edge into a centre for text(). With a logical width of 100 and an outline of 3,
// the centre is x + 51.5, so the logical box starts at x + 1.5 and leaves some room for the
// outline.
double Canvas::textLeft(const std::string& utf8, double x, double cy, const TextStyle& style) const
{
    const double w = measure(utf8, style);
    return text(utf8, x + w / 2, cy, style);
}

double Canvas::text(const std::string& utf8, double cx, double cy, const TextStyle& style) const
{
    PangoLayout* layout = makeLayout(_cr, utf8, style);
    PangoRectangle ink{};
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    cairo_save(_cr);
    cairo_new_path(_cr);
    // Subtracting the logical rectangle's own offset centres the box itself, whatever origin Pango
    // gives it.
    cairo_move_to(_cr, cx - logical.width / 2.0 - logical.x, cy - logical.height / 2.0 - logical.y);
    pango_cairo_layout_path(_cr, layout);
    if (style.outlineWidth > 0) {
        setColor(style.outline);
        // Half of a stroke falls inside the glyph, so twice the width shows outlineWidth outside.
        // The fill is painted afterwards and covers the inner half.
        cairo_set_line_width(_cr, style.outlineWidth * 2);
        cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(_cr);
    }
    setColor(style.fill);
    cairo_fill(_cr);
    cairo_restore(_cr);
    g_object_unref(layout);
    return logical.width;
}

// Lowers its own copy of the style by one pixel at a time and stops once the size is 8 or less, so
// very long text can still be wider than the gap.
double Canvas::textFitted(const std::string& utf8, double left, double right, double cy, TextStyle style) const
{
    while (measure(utf8, style) > right - left && style.px > 8) {
        style.px -= 1;
    }
    return text(utf8, (left + right) / 2, cy, style);
}

// Paints the source at its own size over what is there; save and restore keep the source surface
// from staying set on the context.
void Canvas::blit(const Canvas& src, double x, double y, double alpha) const
{
    cairo_save(_cr);
    cairo_set_source_surface(_cr, src._surface, x, y);
    cairo_paint_with_alpha(_cr, alpha);
    cairo_restore(_cr);
}

void Canvas::blitScaled(const Canvas& src, double x, double y, double w, double h) const
{
    cairo_save(_cr);
    cairo_translate(_cr, x, y);
    // Each axis has its own factor, so proportions hold only if the caller's w and h keep them.
    cairo_scale(_cr, w / src._width, h / src._height);
    cairo_set_source_surface(_cr, src._surface, 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_GOOD);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

bool Canvas::savePng(const std::filesystem::path& path) const
{
    cairo_surface_flush(_surface);
    return cairo_surface_write_to_png(_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> Canvas::rgbRows() const
{
    cairo_surface_flush(_surface);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 3);
    std::size_t o = 0;
    for (int y = 0; y < _height; ++y) {
        // Rows are stepped by cairo's stride in bytes, which need not equal the width times 4.
        // Pixels are read as whole 32-bit words, so the shifts below work on either byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < _width; ++x) {
            const std::uint32_t p = row[x]; // premultiplied ARGB: over black it is the colour itself
            rgb[o++] = static_cast<std::uint8_t>((p >> 16) & 0xff);
            rgb[o++] = static_cast<std::uint8_t>((p >> 8) & 0xff);
            rgb[o++] = static_cast<std::uint8_t>(p & 0xff);
        }
    }
    return rgb;
}

} // namespace assetgen

/*
 * Draws a picture, or part of one, as textured quads. drawPictureNineSlice cuts the picture into
 * at most nine cells and hands them to drawPicture, which builds one quad per call and uses
 * sheetCoord to find its place on the sheet. Source rectangles run y down and targets y up, so
 * both functions pair the rows the other way round.
 */
#include "engine/ui/WidgetPicture.h"

#include "engine/platform/MissingResources.h"
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <array>

namespace eng::ui {

namespace {

// A point of the unrotated picture (pixels, y down) to a texture coordinate of the sheet.
Vec2 sheetCoord(const WidgetPicture& p, float x, float y)
{
    const float texW = static_cast<float>(p.texture->getPixelsWide());
    const float texH = static_cast<float>(p.texture->getPixelsHigh());
    Vec2 px;
    // With a rotated region at (10, 20) of unrotated size 30x40, picture point (0, 0) lands at
    // (50, 20) on the sheet and (30, 40) at (10, 50). The region's size stays unrotated, so its
    // height spans the sheet's x axis.
    if (p.rotated) {
        // Turned clockwise: the picture's top row is the region's right column.
        px = {p.region.origin.x + (p.region.size.height - y), p.region.origin.y + x};
    } else {
        px = {p.region.origin.x + x, p.region.origin.y + y};
    }
    return {px.x / texW, px.y / texH};
}

} // namespace

WidgetPicture WidgetPicture::fromTexture(Ptr<Texture2D> texture, const std::string& name)
{
    WidgetPicture p;
    if (texture) {
        // The size is read before the move below, which leaves `texture` null.
        p.region = Rect(Vec2(), texture->getContentSize());
        p.texture = std::move(texture);
    }
    p.name = name;
    return p;
}

void drawPicture(Renderer& renderer, const AffineTransform& world, const WidgetPicture& picture,
                 const Rect& source, const Rect& target, const Color4B& color)
{
    // Also drops the middle cells of a nine-slice whose target is too small to leave room between
    // the caps.
    if (target.size.width <= 0.0f || target.size.height <= 0.0f) {
        return;
    }
    // Both arrays run bottom left, bottom right, top left, top right. Index i must mean the same
    // corner in each, or the picture is drawn mirrored or twisted.
    const std::array<Vec2, 4> corners{
        Vec2(target.getMinX(), target.getMinY()), Vec2(target.getMaxX(), target.getMinY()),
        Vec2(target.getMinX(), target.getMaxY()), Vec2(target.getMaxX(), target.getMaxY())};
    // Bottom of the target is the bottom (largest y) of the source.
    const std::array<Vec2, 4> src{
        Vec2(source.getMinX(), source.getMaxY()), Vec2(source.getMaxX(), source.getMaxY()),
        Vec2(source.getMinX(), source.getMinY()), Vec2(source.getMaxX(), source.getMinY())};
    Quad quad;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        quad[i].position = world.apply(corners[i]);
        // An empty picture has no texture for sheetCoord to measure, so its coordinates stay at
        // the default.
        quad[i].texCoord = picture.empty() ? Vec2() : sheetCoord(picture, src[i].x, src[i].y);
        quad[i].color = color;
    }
    renderer.drawQuad(picture.texture.get(), quad);
}

void drawPictureNineSlice(Renderer& renderer, const AffineTransform& world, const WidgetPicture& picture,
                          const Rect& capInsets, const Size& targetSize, const Color4B& color)
{
    const Size size = picture.size();
    // Cuts along each axis, in picture pixels (y down) and in target points (y up).
    const float left = std::clamp(capInsets.origin.x, 0.0f, size.width);
    // Using `left` as the lower bound keeps the middle column from getting a negative width when
    // the insets run past the picture.
    const float right = std::clamp(capInsets.origin.x + capInsets.size.width, left, size.width);
    const float top = std::clamp(capInsets.origin.y, 0.0f, size.height);
    const float bottom = std::clamp(capInsets.origin.y + capInsets.size.height, top, size.height);
    const std::array<float, 4> sx{0.0f, left, right, size.width};
    const std::array<float, 4> sy{0.0f, top, bottom, size.height};
    const float rightCap = size.width - right;
    const float bottomCap = size.height - bottom;
    // Caps shrink only when they do not fit. With caps of 20 and 20, a target width of 200 gives
    // scale 1 and cuts 0, 20, 180, 200; a width of 20 gives scale 0.5 and cuts 0, 10, 10, 20. The
    // inner max avoids dividing by zero when there are no caps.
    const float scaleX = std::min(1.0f, targetSize.width / std::max(1.0f, left + rightCap));
    const float scaleY = std::min(1.0f, targetSize.height / std::max(1.0f, top + bottomCap));
    const std::array<float, 4> tx{0.0f, left * scaleX, targetSize.width - rightCap * scaleX, targetSize.width};
    // Target rows from the top down, to match the source rows.
    const std::array<float, 4> ty{targetSize.height, targetSize.height - top * scaleY, bottomCap * scaleY, 0.0f};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            // `ty` falls from row to row, so the cell's bottom edge is ty[row + 1] and the
            // difference gives a positive height.
            const Rect source(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            const Rect target(tx[col], ty[row + 1], tx[col + 1] - tx[col], ty[row] - ty[row + 1]);
            if (source.size.width > 0.0f && source.size.height > 0.0f) {
                drawPicture(renderer, world, picture, source, target, color);
            }
        }
    }
}

} // namespace eng::ui

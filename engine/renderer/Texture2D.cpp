/*
 * Builds textures from ready pixels or from a decoder that runs once, when the pixels are first
 * read. Both factories refuse sizes that are not positive and take ids from one counter.
 */
#include "engine/renderer/Texture2D.h"

namespace eng {

namespace {

std::uint64_t nextId()
{
    // Ids start at 1, so 0 stays the mark of a texture without one.
    static std::uint64_t id = 0;
    return ++id;
}

} // namespace

Ptr<Texture2D> Texture2D::createDeferred(int width, int height, Decoder decode, std::function<void()> onFailure,
                                         const std::string& path)
{
    if (width <= 0 || height <= 0 || !decode) {
        return nullptr;
    }
    Ptr<Texture2D> t(new Texture2D());
    t->_width = width;
    t->_height = height;
    t->_decode = std::move(decode);
    t->_onFailure = std::move(onFailure);
    t->_path = path;
    t->_id = nextId();
    return t;
}

void Texture2D::decodeNow() const
{
    // Emptied before the call, so a getPixels() made from inside the decoder or onFailure does not
    // decode again.
    const Decoder decode = std::move(_decode);
    _decode = nullptr;
    std::vector<std::uint8_t> pixels = decode();
    // Four bytes per pixel, multiplied as size_t to avoid int overflow; 2 by 3 needs 24.
    const std::size_t expected = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
    if (pixels.size() == expected) {
        _pixels = std::move(pixels);
    } else {
        _pixels.assign(expected, 0);
        if (_onFailure) {
            _onFailure();
        }
    }
    _onFailure = nullptr;
}

Ptr<Texture2D> Texture2D::createWithRGBA(int width, int height, std::vector<std::uint8_t> pixels,
                                         const std::string& path)
{
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return nullptr;
    }
    Ptr<Texture2D> t(new Texture2D());
    t->_width = width;
    t->_height = height;
    t->_pixels = std::move(pixels);
    t->_path = path;
    t->_id = nextId();
    return t;
}

} // namespace eng

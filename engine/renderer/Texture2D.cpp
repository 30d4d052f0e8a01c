#include "engine/renderer/Texture2D.h"

namespace eng {

Ptr<Texture2D> Texture2D::createWithRGBA(int width, int height, std::vector<std::uint8_t> pixels,
                                         const std::string& path)
{
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return nullptr;
    }
    static std::uint64_t nextId = 0;
    Ptr<Texture2D> t(new Texture2D());
    t->_width = width;
    t->_height = height;
    t->_pixels = std::move(pixels);
    t->_path = path;
    t->_id = ++nextId;
    return t;
}

} // namespace eng

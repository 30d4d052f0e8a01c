#pragma once

#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Turns the bytes of a PNG or JPEG file into a texture (straight-alpha RGBA8, top row first).
class ImageDecoder {
public:
    static constexpr int kMaxSide = 4096;

    // Null when the bytes are neither format, are damaged, or the picture is larger than
    // kMaxSide on either side. `path` is stored in the texture for diagnostics.
    static Ptr<Texture2D> decode(std::span<const std::uint8_t> bytes, const std::string& path = {});

    // The same, but a PNG only has its header read now and its pixels decoded on first
    // use (see Texture2D::createDeferred); `onFailure` runs if that decode fails.
    static Ptr<Texture2D> decodeDeferred(std::vector<std::uint8_t> bytes, const std::string& path,
                                         std::function<void()> onFailure);

    static bool isPng(std::span<const std::uint8_t> bytes);
    static bool isJpeg(std::span<const std::uint8_t> bytes);

private:
    static Ptr<Texture2D> decodePng(std::span<const std::uint8_t> bytes, const std::string& path);
    static Ptr<Texture2D> decodeJpeg(std::span<const std::uint8_t> bytes, const std::string& path);
};

} // namespace eng

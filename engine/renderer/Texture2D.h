#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A decoded picture: straight-alpha RGBA8 rows, top row first. Backends keep their own
// copy (a GPU or renderer texture) in the backend slot, made on first draw.
class Texture2D : public Ref {
public:
    // Null when the size is not positive or the pixel count does not match.
    static Ptr<Texture2D> createWithRGBA(int width, int height, std::vector<std::uint8_t> pixels,
                                         const std::string& path = {});
    // Size known now, pixels made by `decode` on first use: start-up and headless runs skip
    // decoding pictures nobody draws. A decode that fails or gives the wrong count leaves the
    // picture transparent and calls `onFailure`. Null when the size is not positive.
    using Decoder = std::function<std::vector<std::uint8_t>()>;
    static Ptr<Texture2D> createDeferred(int width, int height, Decoder decode, std::function<void()> onFailure,
                                         const std::string& path = {});

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    const std::vector<std::uint8_t>& getPixels() const
    {
        if (_decode) {
            decodeNow();
        }
        return _pixels;
    }
    const std::string& getPath() const { return _path; }
    // Unique per texture for the life of the process, so backends can key caches on it.
    std::uint64_t getId() const { return _id; }

    void setBackendData(std::shared_ptr<void> data) const { _backendData = std::move(data); }
    void* getBackendData() const { return _backendData.get(); }

private:
    Texture2D() = default;
    void decodeNow() const;

    int _width = 0;
    int _height = 0;
    mutable std::vector<std::uint8_t> _pixels;
    mutable Decoder _decode;
    mutable std::function<void()> _onFailure;
    std::string _path;
    std::uint64_t _id = 0;
    mutable std::shared_ptr<void> _backendData;
};

} // namespace eng

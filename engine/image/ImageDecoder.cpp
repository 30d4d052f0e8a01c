#include "engine/image/ImageDecoder.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <jpeglib.h>

#include <vector>

namespace eng {

namespace {

// Asked before any pixel buffer is allocated, which bounds the memory a header can call for.
bool sizeAcceptable(unsigned width, unsigned height)
{
    return width > 0 && height > 0 && width <= static_cast<unsigned>(ImageDecoder::kMaxSide) &&
           height <= static_cast<unsigned>(ImageDecoder::kMaxSide);
}

// libjpeg reports fatal errors through a callback that must not return; we jump back
// to the decode call with nothing but plain data on the stack in between.
struct JpegErrorManager {
    // Must stay the first member: jpegErrorExit() casts a pointer to it back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    // Makes setjmp in decodeJpegRows() return 1, which leads into its cleanup branch.
    std::longjmp(manager->jump, 1);
}

// Quiet, but a warning (corrupt data the decoder papered over) is counted: such a picture
// would be drawn wrong, so it counts as one that failed to decode.
void jpegSilence(j_common_ptr info, int level)
{
    // libjpeg passes -1 for a warning and 0 or more for trace messages, which are dropped.
    if (level < 0) {
        ++info->err->num_warnings;
    }
}
void jpegSilenceOutput(j_common_ptr) {}

// Decodes into `out` (RGB rows); false on any error.
bool decodeJpegRows(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
                    unsigned& width, unsigned& height)
{
    // Zeroed, so the cleanup branch can destroy it even if jpeg_create_decompress() is what
    // failed.
    jpeg_decompress_struct info{};
    JpegErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = jpegErrorExit;
    err.base.emit_message = jpegSilence;
    err.base.output_message = jpegSilenceOutput;
    // Has to come before the first libjpeg call that can fail, as error_exit jumps here. `out`
    // belongs to the caller, so the jump skips no vector's destructor.
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !sizeAcceptable(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header, which picks a default, and before the start, which fixes it. Grey
    // pictures then also come out with the three channels the stride counts on.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    out.resize(stride * height);
    // libjpeg advances output_scanline with each row read. At width 100 the stride is 300, so
    // scanline 2 is written from byte 600.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Read after finishing, so that warnings about the end of the data count too.
    const bool clean = err.base.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return clean;
}

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Whether the chunks run whole up to IEND with the checksums of the critical ones right: what
// libpng would stop on with an error part-way (a cut file, damaged image data). A damaged
// ancillary chunk is only a warning to libpng and passes here too.
bool pngChunksWhole(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kFrame = 12; // length, type, checksum
    std::size_t at = kSignature;
    while (bytes.size() - at >= kFrame) {
        const std::uint32_t length = bigEndian32(bytes.data() + at);
        if (length > bytes.size() - at - kFrame) {
            return false;
        }
        const std::uint8_t* type = bytes.data() + at + 4;
        const bool critical = (type[0] & 0x20) == 0;
        if (critical) {
            const uLong sum = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
            if (sum != bigEndian32(type + 4 + length)) {
                return false;
            }
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            return true;
        }
        at += kFrame + length;
    }
    return false;
}

} // namespace

bool ImageDecoder::isPng(std::span<const std::uint8_t> bytes)
{
    // The size test comes first because png_sig_cmp reads 8 bytes.
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool ImageDecoder::isJpeg(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Ptr<Texture2D> ImageDecoder::decode(std::span<const std::uint8_t> bytes, const std::string& path)
{
    if (isPng(bytes)) {
        return decodePng(bytes, path);
    }
    if (isJpeg(bytes)) {
        return decodeJpeg(bytes, path);
    }
    return nullptr;
}

Ptr<Texture2D> ImageDecoder::decodeDeferred(std::vector<std::uint8_t> bytes, const std::string& path,
                                            std::function<void()> onFailure)
{
    if (!isPng(bytes)) {
        return decode(bytes, path);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const bool readable = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    const unsigned width = image.width;
    const unsigned height = image.height;
    png_image_free(&image);
    // Checked now, so a picture no frame draws is still found damaged (headless runs draw none).
    if (!readable || !sizeAcceptable(width, height) || !pngChunksWhole(bytes)) {
        return nullptr;
    }
    auto later = [bytes = std::move(bytes)]() -> std::vector<std::uint8_t> {
        const Ptr<Texture2D> decoded = decodePng(bytes, {});
        return decoded ? decoded->getPixels() : std::vector<std::uint8_t>{};
    };
    return Texture2D::createDeferred(static_cast<int>(width), static_cast<int>(height), std::move(later),
                                     std::move(onFailure), path);
}

Ptr<Texture2D> ImageDecoder::decodePng(std::span<const std::uint8_t> bytes, const std::string& path)
{
    // The simplified reader expands palettes, grey and 16-bit samples to 8-bit RGBA.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        png_image_free(&image);
        return nullptr;
    }
    if (!sizeAcceptable(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    // Set before the buffer is sized, as PNG_IMAGE_SIZE depends on the format: at 4 bytes a pixel,
    // 10 by 5 needs 200 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, which matches the buffer's size.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return nullptr;
    }
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    png_image_free(&image);
    return Texture2D::createWithRGBA(width, height, std::move(pixels), path);
}

Ptr<Texture2D> ImageDecoder::decodeJpeg(std::span<const std::uint8_t> bytes, const std::string& path)
{
    std::vector<std::uint8_t> rgb;
    unsigned width = 0;
    unsigned height = 0;
    if (!decodeJpegRows(bytes.data(), bytes.size(), rgb, width, height)) {
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> rgba(count * 4);
    // Pixel i goes from byte 3i to byte 4i: pixel 2 is read from 6 to 8 and written to 8 to 10,
    // with its alpha at 11.
    for (std::size_t i = 0; i < count; ++i) {
        rgba[i * 4 + 0] = rgb[i * 3 + 0];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    return Texture2D::createWithRGBA(static_cast<int>(width), static_cast<int>(height), std::move(rgba),
                                     path);
}

} // namespace eng

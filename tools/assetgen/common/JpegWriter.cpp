/*
 * Compresses a canvas's RGB rows in memory with libjpeg and returns the finished bytes, without
 * touching the disk.
 */
#include "common/JpegWriter.h"

#include "common/Canvas.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace assetgen {

std::vector<std::uint8_t> JpegWriter::encode(const Canvas& canvas, int quality)
{
    std::vector<std::uint8_t> rgb = canvas.rgbRows();
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer, libjpeg allocates the memory and enlarges it as needed; we must free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(canvas.width());
    info.image_height = static_cast<JDIMENSION>(canvas.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first, and the quality after
    // them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(canvas.width()) * 3;
    // Each write advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + info.next_scanline * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and size are final only after the finish call.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

} // namespace assetgen

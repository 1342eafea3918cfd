// SPDX-License-Identifier: MIT
#include "JpegWriter.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

// Turns a Cairo image surface into a JPEG file: the pixels are flushed to memory, repacked row by
// row into the RGB triples libjpeg takes, and compressed straight into a stdio stream that closes
// itself on the way out, also when an exception leaves the function.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Cairo stores a pixel as one native-endian 32-bit word, so shifting works on either byte order:
// 0xFF336699 gives 0x33, 0x66, 0x99.
std::vector<unsigned char> rgbRow(const unsigned char* argbRow, int width) {
    std::vector<unsigned char> rgb(std::size_t(width) * 3);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(argbRow);
    for (int x = 0; x < width; ++x) {
        rgb[x * 3 + 0] = (pixels[x] >> 16) & 255;
        rgb[x * 3 + 1] = (pixels[x] >> 8) & 255;
        rgb[x * 3 + 2] = pixels[x] & 255;
    }
    return rgb;
}

}  // namespace

void JpegWriter::write(cairo_surface_t* surface, const std::string& path, int quality) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path);
    // Pending drawing must reach memory before the data pointer is read.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults follow from in_color_space, so that is set first; the quality comes after,
    // because this call resets it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than width * 4.
        std::vector<unsigned char> row = rgbRow(data + std::size_t(y) * stride, width);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    if (std::ferror(file.get())) throw std::runtime_error("error writing " + path);
}

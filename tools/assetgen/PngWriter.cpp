// SPDX-License-Identifier: MIT
#include "PngWriter.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Levels 1 to 3 use zlib's fast matcher; its long, distant matches inflate several times
// quicker than the lazy matcher's short ones (levels 4 and up) on these flat images, for
// files a little larger. Measured on the finish frames and towers: level 3 decodes fastest.
constexpr int kZlibLevel = 3;
// An index takes at most 8 bits, so a palette ends at 256 entries.
constexpr std::size_t kMaxPalette = 256;

// Pixels are packed without row padding, so pixel i starts at byte i * 4.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // r, g, b, a; rows from the top
};

// Cairo calls this repeatedly with successive pieces of the file; closure is the vector that
// collects them.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo's own PNG of the surface, read back: its straight colours are the reference.
Rgba straightPixels(cairo_surface_t* surface, const std::string& path) {
    std::vector<unsigned char> encoded;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &encoded) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode " + path);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng checks the version before it reads, and the rest of the struct has to be zero at that
    // point.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) {
        throw std::runtime_error("cannot read back " + path + ": " + image.message);
    }
    // Reading the header filled in the file's own format. Asking for RGBA must come before
    // PNG_IMAGE_SIZE, which works from this field.
    image.format = PNG_FORMAT_RGBA;
    Rgba out;
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        throw std::runtime_error("cannot read back " + path + ": " + image.message);
    }
    return out;
}

// Packs the four bytes in memory order, so the number differs between byte orders, but equal
// colours still give equal keys and the bytes can be read back as r, g, b, a.
std::uint32_t keyAt(const Rgba& image, std::size_t pixel) {
    std::uint32_t key;
    std::memcpy(&key, &image.pixels[pixel * 4], 4);
    return key;
}

// Each distinct colour's index, in the order of first appearance; empty past 256 colours.
std::map<std::uint32_t, int> paletteOf(const Rgba& image) {
    std::map<std::uint32_t, int> index;
    const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
    for (std::size_t i = 0; i < count; ++i) {
        // The size is taken before the insertion, so the first colour gets 0 and the 256th gets
        // 255. A new 257th colour ends the search; repeated colours insert nothing and keep their
        // index.
        if (index.emplace(keyAt(image, i), int(index.size())).second && index.size() > kMaxPalette) {
            return {};
        }
    }
    return index;
}

// PNG allows 1, 2, 4 or 8 bits per index, so 5 colours already need 4 bits. Fewer bits mean fewer
// bytes to inflate.
int bitDepthFor(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Holds the file and libpng's state for one image. It is meant for a single write, as rowPointers_
// is only ever appended to. The destructor frees the libpng structs first and the file closes
// after them, when the members go.
class Encoder {
public:
    explicit Encoder(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
        if (!file_) throw std::runtime_error("cannot write " + path);
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) throw std::runtime_error("cannot write " + path + ": out of memory");
    }
    ~Encoder() { png_destroy_write_struct(&png_, &info_); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void write(const Rgba& image, const std::map<std::uint32_t, int>& palette) {
        // libpng reports errors by jumping back here, and the jump becomes an exception. It has to
        // be set before the other libpng calls in this function.
        if (setjmp(png_jmpbuf(png_))) throw std::runtime_error("cannot write " + path_);
        png_init_io(png_, file_.get());
        png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png_, kZlibLevel);
        // An empty palette means too many colours. Both helpers also set the image header, so they
        // must run before png_write_info.
        rows_ = palette.empty() ? rgbaRows(image) : indexedRows(image, palette);
        for (auto& row : rows_) rowPointers_.push_back(row.data());
        png_write_info(png_, info_);
        png_write_image(png_, rowPointers_.data());
        png_write_end(png_, nullptr);
    }

private:
    std::vector<std::vector<png_byte>> rgbaRows(const Rgba& image) {
        png_set_IHDR(png_, info_, png_uint_32(image.width), png_uint_32(image.height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);
        const std::size_t stride = std::size_t(image.width) * 4;
        std::vector<std::vector<png_byte>> rows;
        for (int y = 0; y < image.height; ++y) {
            const auto* row = image.pixels.data() + std::size_t(y) * stride;
            rows.emplace_back(row, row + stride);
        }
        return rows;
    }

    // Packs each pixel as a palette index of 1, 2, 4 or 8 bits and hands libpng the colours, with
    // their alphas as a separate tRNS table in the same order.
    std::vector<std::vector<png_byte>> indexedRows(const Rgba& image,
                                                   const std::map<std::uint32_t, int>& palette) {
        const int depth = bitDepthFor(palette.size());
        png_set_IHDR(png_, info_, png_uint_32(image.width), png_uint_32(image.height), depth,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);
        colours_.assign(palette.size(), png_color{});
        alphas_.assign(palette.size(), 255);
        for (const auto& [key, index] : palette) {
            // Undoes keyAt: the key's bytes in memory are r, g, b, a.
            const auto* c = reinterpret_cast<const std::uint8_t*>(&key);
            colours_[std::size_t(index)] = png_color{c[0], c[1], c[2]};
            alphas_[std::size_t(index)] = c[3];
        }
        png_set_PLTE(png_, info_, colours_.data(), int(colours_.size()));
        png_set_tRNS(png_, info_, alphas_.data(), int(alphas_.size()), nullptr);
        std::vector<std::vector<png_byte>> rows;
        const int perByte = 8 / depth;
        for (int y = 0; y < image.height; ++y) {
            // Rounded up to whole bytes: 5 pixels at 2 bits are 10 bits, so 2 bytes. It starts at
            // zero because the indices are OR-ed in, and the spare bits at the end stay zero.
            std::vector<png_byte> row(std::size_t((image.width * depth + 7) / 8), 0);
            for (int x = 0; x < image.width; ++x) {
                const int index = palette.at(keyAt(image, std::size_t(y) * image.width + x));
                // At 2 bits, pixels 0 to 3 of a byte get shifts 6, 4, 2 and 0.
                const int shift = 8 - depth * (x % perByte + 1);  // leftmost pixel highest
                row[std::size_t(x / perByte)] |= png_byte(index << shift);
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    std::string path_;
    std::unique_ptr<FILE, FileCloser> file_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    // Members, not locals: libpng's errors longjmp past the frame that made them.
    std::vector<std::vector<png_byte>> rows_;
    // Points into rows_, which must not change until the image is written.
    std::vector<png_bytep> rowPointers_;
    std::vector<png_color> colours_;
    std::vector<png_byte> alphas_;
};

}  // namespace

void PngWriter::write(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const Rgba image = straightPixels(surface, path);
    // The temporary encoder is destroyed at the end of this statement, which closes the file.
    Encoder(path).write(image, paletteOf(image));
}

// SPDX-License-Identifier: MIT
#include "AssetWriter.h"

#include <filesystem>
#include <stdexcept>

#include "Canvas.h"
#include "ContactSheet.h"
#include "JpegWriter.h"
#include "Mp3Writer.h"
#include "PngWriter.h"

// Turns finished drawings and sample buffers into files below one folder, handing each to the
// writer for its format. pathFor() runs before the writer, so the folders exist by then, and the
// count rises last, so a call that throws is not counted.
AssetWriter::AssetWriter(std::string resDir, ContactSheet& sheet)
    : resDir_(std::move(resDir)), sheet_(sheet) {}

std::string AssetWriter::pathFor(const std::string& name) const {
    std::filesystem::path path = std::filesystem::path(resDir_) / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

void AssetWriter::png(const std::string& name, const Canvas& canvas) {
    // Settles drawing that Cairo may still hold back before the surface is handed on.
    cairo_surface_flush(canvas.surface());
    PngWriter::write(canvas.surface(), pathFor(name));
    sheet_.add(name, canvas.surface());
    ++files_;
}

void AssetWriter::jpeg(const std::string& name, const Canvas& canvas) {
    JpegWriter::write(canvas.surface(), pathFor(name));
    sheet_.add(name, canvas.surface());
    ++files_;
}

void AssetWriter::mp3(const std::string& name, const std::vector<float>& samples) {
    Mp3Writer::write(samples, pathFor(name));
    ++files_;
}

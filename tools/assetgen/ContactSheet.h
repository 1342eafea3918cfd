// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <mutex>
#include <string>
#include <vector>

class Lettering;

// One PNG showing every image with its name, for a person to look over the art at once.
// Keeps a small thumbnail of each image added; owns the thumbnails.
class ContactSheet {
public:
    ContactSheet() = default;
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // Records a thumbnail of the image under its name; safe to call from several threads.
    void add(const std::string& name, cairo_surface_t* image);
    // Lays the thumbnails out in a grid, in the order added, and writes the sheet.
    void write(const std::string& path, const Lettering& lettering) const;

private:
    struct Entry {
        std::string name;
        int width = 0;
        int height = 0;
        cairo_surface_t* thumbnail = nullptr;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

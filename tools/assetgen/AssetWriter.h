// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <string>
#include <vector>

class Canvas;
class ContactSheet;

// Writes finished images and sounds under the resource root's "res" folder by the names the
// game asks for ("tower/3.png", "sound/die.mp3"), and shows every image on the contact sheet.
// Safe to use from several threads.
class AssetWriter {
public:
    // resDir must exist; the sheet must outlive the writer.
    AssetWriter(std::string resDir, ContactSheet& sheet);

    // Each writes res/<name>, making its folders, and throws std::runtime_error when it cannot.
    void png(const std::string& name, const Canvas& canvas);
    void jpeg(const std::string& name, const Canvas& canvas);
    void mp3(const std::string& name, const std::vector<float>& samples);

    // Files written so far, images and sounds.
    int filesWritten() const { return files_; }

private:
    std::string pathFor(const std::string& name) const;

    std::string resDir_;
    ContactSheet& sheet_;
    std::atomic<int> files_{0};
};

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace web {

// The settings store's folder in the browser: a folder of Emscripten's file system kept in
// IndexedDB. It is read once before the store loads (the store sees the files the last
// session left) and copied out after each write of the store, one copy at a time: a write
// made while a copy runs starts one more when it ends. IndexedDB stores each copy in one
// transaction, so a reload or a closed tab keeps the last copy or the one before, never a mix.
class WebSaves {
public:
    static constexpr const char* kFolder = "/save";

    // Mounts the folder and reads it from IndexedDB; calls vandrell_saves_ready(persisted)
    // when done. A browser without storage (a private window) answers persisted = 0.
    static void mount();
    // Copies the folder out to IndexedDB (the store's write observer).
    static void sync();
};

}  // namespace web

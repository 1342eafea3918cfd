// SPDX-License-Identifier: MIT
#include "backend/sdl/RuntimeLibrary.h"

#include <SDL.h>

namespace engine {
namespace sdl {

// Opens a shared library and looks up its functions, holding back errors so that a chain of
// lookups needs one check, in finish.
RuntimeLibrary::RuntimeLibrary(const char* name) : name_(name) {
    object_ = SDL_LoadObject(name);
    if (!object_) error_ = SDL_GetError();
}

void* RuntimeLibrary::find(const char* symbol) {
    if (!object_) return nullptr;
    void* function = SDL_LoadFunction(object_, symbol);
    // Keeps the first error: with two symbols missing, finish names the one looked up first.
    if (!function && error_.empty()) error_ = name_ + " has no " + symbol;
    return function;
}

bool RuntimeLibrary::finish(std::string& error) {
    if (error_.empty()) return true;
    error = error_;
    if (object_) SDL_UnloadObject(object_);
    object_ = nullptr;
    return false;
}

}  // namespace sdl
}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {
namespace sdl {

// A shared library opened at run time by its runtime package's name, as SDL opens its
// drivers, and the functions taken from it: a linked library (and all it links) is mapped
// and relocated before main, whether the launch needs it or not. Kept open for the rest of
// the process once every function was found, as a linked library would be.
class RuntimeLibrary {
public:
    // Opens name; ok() says whether it opened and every bind() since found its function.
    explicit RuntimeLibrary(const char* name);
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    template <typename F>
    RuntimeLibrary& bind(F& slot, const char* symbol) {
        slot = reinterpret_cast<F>(find(symbol));
        return *this;
    }
    // True when everything was found; otherwise the library is closed again and error says
    // what was missing.
    bool finish(std::string& error);

private:
    void* find(const char* symbol);

    std::string name_;
    void* object_ = nullptr;
    std::string error_;
};

// The table T of a runtime library, filled by T::load once per process (a failure too is
// kept: it is not retried); null, with error set, when it could not be.
template <typename T>
const T* loadOnce(std::string& error) {
    static std::string loadError;
    static T* table = [] {
        static T loaded;
        return loaded.load(loadError) ? &loaded : nullptr;
    }();
    if (!table) error = loadError;
    return table;
}

}  // namespace sdl
}  // namespace engine

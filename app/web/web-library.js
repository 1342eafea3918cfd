// SPDX-License-Identifier: MIT
// Runtime functions SDL's own JavaScript calls by name without declaring them (a self-built
// SDL 2.26 on this Emscripten): without them Mix_OpenAudio throws and main aborts.
mergeInto(LibraryManager.library, {
  vandrell_sdl_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  vandrell_sdl_runtime: function () {},
});

// SPDX-License-Identifier: MIT
// Decodes image files with SDL_image and nothing else, as the launch decodes them:
//   bare_decode [--threads N] [--keep FILE]... FILE...
// the files on N threads taking the next one in turn (default 1); a --keep file is only read
// into memory, as the launch keeps the finish frames. Exits 1 if a file would not decode.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> files, kept;
    unsigned threads = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) {
            threads = unsigned(std::max(1, std::atoi(argv[++i])));
        } else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc) {
            kept.push_back(argv[++i]);
        } else {
            files.push_back(argv[i]);
        }
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto decode = [&] {
        for (size_t i; (i = next++) < files.size();) {
            SDL_Surface* surface = IMG_Load(files[i].c_str());
            if (!surface) failed = true;
            SDL_FreeSurface(surface);
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(decode);
    decode();
    for (std::thread& helper : helpers) helper.join();
    size_t bytes = 0;
    for (const std::string& file : kept) {
        std::ifstream in(file, std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(in), {}).size();
    }
    IMG_Quit();
    return failed || (!kept.empty() && bytes == 0) ? 1 : 0;
}

// SPDX-License-Identifier: MIT
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// Encodes a whole sound in one call to LAME, flushes what the encoder still holds, and then goes
// back to complete the info frame at the start of the file. Encoder and file are held by owners
// that close them on every exit, including a throw.
struct LameCloser {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

std::unique_ptr<lame_global_flags, LameCloser> openEncoder() {
    std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_num_channels(gf.get(), 1);
    lame_set_in_samplerate(gf.get(), Mp3Writer::kSampleRate);
    lame_set_out_samplerate(gf.get(), Mp3Writer::kSampleRate);
    lame_set_mode(gf.get(), MONO);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_brate(gf.get(), Mp3Writer::kBitrate);
    lame_set_quality(gf.get(), 5);
    lame_set_bWriteVbrTag(gf.get(), 1);
    // Puts the settings above into effect, so they must all come before it.
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error("lame_init_params failed");
    return gf;
}

}  // namespace

void Mp3Writer::write(const std::vector<float>& samples, const std::string& path) {
    auto gf = openEncoder();
    // Opened for reading too, since LAME looks at the start of the file again when it places the
    // tag.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb+"));
    if (!file) throw std::runtime_error("cannot write " + path);
    const int n = int(samples.size());
    // LAME's worst case is 1.25 * n + 7200 bytes; 44100 samples give 70517 here. Even with no
    // samples, 15392 bytes remain for the flush.
    std::vector<unsigned char> mp3(std::size_t(1.25 * n + 7200 + 8192));
    int bytes = lame_encode_buffer_ieee_float(gf.get(), samples.data(), nullptr, n, mp3.data(),
                                              int(mp3.size()));
    if (bytes < 0) throw std::runtime_error("LAME could not encode " + path);
    std::fwrite(mp3.data(), 1, std::size_t(bytes), file.get());
    bytes = lame_encode_flush(gf.get(), mp3.data(), int(mp3.size()));
    if (bytes < 0) throw std::runtime_error("LAME could not finish " + path);
    std::fwrite(mp3.data(), 1, std::size_t(bytes), file.get());
    // Rewrites the first frame with the final info tag (frame count, delay, padding).
    lame_mp3_tags_fid(gf.get(), file.get());
    if (std::ferror(file.get())) throw std::runtime_error("error writing " + path);
}

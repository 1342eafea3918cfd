// SPDX-License-Identifier: MIT
#pragma once

// The one seam between the engine and the machine. Nothing here names SDL.
//
// Who implements what:
// - engine/backend/null/ (core): every interface, for tests and benchmarks. Draws nothing and
//   plays nothing but records draw calls, triangles per texture and audio calls; decodes
//   images for real through SdlImageDecoder.
// - engine/backend/sdl/ (platform): window + renderer (SDL_RenderGeometry), input source,
//   createSdlBackend(). SdlImageDecoder (core) is shared by both backends.
// - Font rasteriser (SdlFontRasteriser, shared by both backends) and audio devices
//   (SdlAudioDevice, NullAudioDevice): widgets.
// - createBackend() (Backend.cpp, core) picks the implementations and logs any fallback.
//
// Contract for every interface: called on the main thread only (but for
// ImageDecoder::decodeFile where decodesConcurrently() says so); the director owns the
// backend for its whole life and calls it once per frame in this order:
//   input->poll(), renderer->beginFrame(), renderer->drawTriangles() and setClipRect()...,
//   [readPixels()],
//   renderer->endFrame().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color4B.h"
#include "engine/InputEvent.h"
#include "engine/Rect.h"
#include "engine/TexParams.h"
#include "engine/Vertex.h"

namespace engine {

// RGBA8888 pixels, row 0 at the top, tightly packed.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// An image as a decoder left it, for a renderer to make a texture of without an RGBA copy of
// its pixels on the way (the SDL backend: SDL_image's surface, expanded or converted straight
// into the texture's memory). Any renderer can take any decoder's: toRgba gives the pixels.
class DecodedImage {
public:
    virtual ~DecodedImage() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The pixels as RGBA8888 (the image may give up its own memory to them); false if they
    // cannot be converted.
    virtual bool toRgba(PixelBuffer& out) = 0;
};

// An 8-bit palette image as decoded: each pixel (row 0 at the top, tightly packed) an index
// into colors, whose colour key is already made clear.
struct IndexedPixels {
    int width = 0;
    int height = 0;
    std::vector<Color4B> colors;
    std::vector<uint8_t> indices;
};

// Window and renderer. Vertices arrive in design points, y up; the renderer stretches the
// design area over the whole window (exact fit) and flips y itself.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Sets the design area (points) that fills the window. The backend applies the same
    // mapping, inverted, to touch input. Called by the director whenever it changes.
    virtual void setDesignSize(float width, float height) = 0;
    // Window size in pixels (the default design size when none was set).
    virtual int getWindowWidth() const = 0;
    virtual int getWindowHeight() const = 0;

    // Starts a frame cleared to `clear`.
    virtual void beginFrame(const Color4B& clear) = 0;
    // Draws indexed triangles with texture (0: untextured, colour only) blended with straight
    // alpha. u, v must be within 0..1 (the engine splits repeated textures into tiles).
    virtual void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // Draws from now on only inside clip (design points, y up; its edges rounded to whole
    // pixels), or everywhere when clip is null. beginFrame draws everywhere again.
    virtual void setClipRect(const Rect* clip) = 0;
    // Reads what was drawn so far in this frame (call before endFrame), in window pixels.
    // Returns false when the backend cannot read back.
    virtual bool readPixels(PixelBuffer& out) = 0;
    // Finishes and presents the frame.
    virtual void endFrame() = 0;

    // New texture from width * height RGBA8888 pixels (row 0 at the top); 0 on failure.
    virtual TextureId createTexture(int width, int height, const uint8_t* rgba,
                                    const TexParams& params) = 0;
    // New texture from a decoded image, which it may use up; 0 on failure. Renderers that
    // know the decoder's form take it as it is.
    virtual TextureId createTextureFrom(DecodedImage& image, const TexParams& params) {
        PixelBuffer pixels;
        if (!image.toRgba(pixels) || pixels.width <= 0 || pixels.height <= 0 ||
            pixels.rgba.size() < size_t(pixels.width) * size_t(pixels.height) * 4) {
            return 0;
        }
        return createTexture(pixels.width, pixels.height, pixels.rgba.data(), params);
    }
    // Replaces all pixels of a texture (same size as created).
    virtual void updateTexture(TextureId texture, const uint8_t* rgba) = 0;
    virtual void setTextureParams(TextureId texture, const TexParams& params) = 0;
    // Frees a texture; unknown ids are ignored.
    virtual void destroyTexture(TextureId texture) = 0;
};

// Input: polled once per frame by the director. Touches in design points (y up), the back key
// as KeyCode::Back, focus lost/regained and quit. Full-screen toggling (F11) stays inside the
// SDL backend and is not delivered.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last poll, oldest first.
    virtual void poll(std::vector<InputEvent>& out) = 0;
};

// Image decoding (PNG, JPEG) into RGBA8888 and PNG writing for screenshots.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // Decodes the file at fullPath. On failure returns false and sets error (one line).
    virtual bool decodeFile(const std::string& fullPath, PixelBuffer& out, std::string& error) = 0;
    // Decodes the file for a texture, in whatever form the decoder holds it; null (error set)
    // on failure. Runs on several threads at once as decodeFile does.
    virtual std::unique_ptr<DecodedImage> decodeFileForTexture(const std::string& fullPath,
                                                               std::string& error);
    // Decodes an encoded image held in memory.
    virtual bool decodeMemory(const uint8_t* data, size_t size, PixelBuffer& out,
                              std::string& error) = 0;
    // Writes pixels as a PNG file. On failure returns false and sets error.
    virtual bool writePng(const std::string& fullPath, const PixelBuffer& pixels,
                          std::string& error) = 0;
    // Decodes the file as its indices and colours when it is an 8-bit palette image, which
    // saves four bytes a pixel where only the colours matter. False otherwise: with error
    // empty when it is another form (decodeFile takes it), set when it does not decode.
    // Runs on several threads at once as decodeFile does.
    virtual bool decodeFileIndexed(const std::string& fullPath, IndexedPixels& out,
                                   std::string& error) {
        (void)fullPath, (void)out, (void)error;
        return false;
    }
    // True when decodeFile may run on several threads at once (each with its own buffer);
    // everything else stays on the main thread.
    virtual bool decodesConcurrently() const { return false; }
};

// Text drawn by a font file, through SDL_ttf in both backends (the null one too: label sizes
// and pixels must be right in tests). One font object per (file, size, outline).
struct FontRequest {
    std::string fontPath;  // full path of a TrueType/OpenType file
    float size = 12.0f;    // points (= pixels)
    int outline = 0;       // outline thickness in points, 0 for none
};

class FontRasteriser {
public:
    virtual ~FontRasteriser() = default;
    // Renders one line of UTF-8 text as white glyphs whose alpha is the coverage (the engine
    // tints them). With an outline the bitmap is the outline alone, 2 * outline larger in each
    // direction; the plain glyphs belong at (outline, outline) inside it. An empty line gives
    // a 0-wide bitmap of the font's height. Returns false on a missing or unreadable font
    // (bitmap left empty).
    virtual bool renderText(const FontRequest& font, const std::string& utf8,
                            PixelBuffer& out) = 0;
    // Size in pixels the line would take, without rendering it.
    virtual bool measureText(const FontRequest& font, const std::string& utf8, int& width,
                             int& height) = 0;
    // Distance in pixels from one line's top to the next one's; false on a missing font.
    virtual bool getLineSkip(const FontRequest& font, int& lineSkip) = 0;
};

// Sound output; paths are full paths. The SDL one plays through SDL_mixer (effects as chunks,
// music streamed); the null one plays nothing and records every call.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Loads an effect so that its first play costs no load. Returns false if unreadable or
    // undecodable.
    virtual bool preloadEffect(const std::string& fullPath) = 0;
    // Plays an effect once (or looping) at pitch (1: as recorded), pan (-1 left .. 1 right)
    // and gain (0..1, times the effects volume); loads it first when needed. Returns a
    // handle >= 0, or -1 on failure.
    virtual int playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                           float gain) = 0;
    // Stops one effect; a handle that already finished is ignored.
    virtual void stopEffect(int handle) = 0;
    virtual void stopAllEffects() = 0;
    // Streams music, looping or once, replacing any music playing. False if unreadable.
    virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Volumes 0..1.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // The director's call once the first frame is over: what a device opens lazily may wait
    // until then.
    virtual void firstFrameOver() {}
};

// One set of devices. The director owns it; members are destroyed in reverse order.
class Backend {
public:
    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;

    std::string name;  // "null", "sdl", ...
    std::unique_ptr<ImageDecoder> imageDecoder;
    std::unique_ptr<FontRasteriser> fontRasteriser;
    std::unique_ptr<AudioDevice> audioDevice;
    std::unique_ptr<InputSource> input;
    std::unique_ptr<Renderer> renderer;
};

enum class BackendKind { Null, Sdl };

struct BackendOptions {
    BackendKind kind = BackendKind::Sdl;
    bool headless = false;      // SDL: dummy video driver + software renderer
    std::string title;          // window title
    std::string iconPath;       // full path of the window icon image (PNG); empty: none
    int windowWidth = 1136;     // pixels
    int windowHeight = 640;
    bool resizable = true;
    // Null backend: the audio device keeps a record of every call for tests to read. A program
    // playing on it for long (the level proof) turns it off, or the record grows with every
    // effect played.
    bool recordCalls = true;
};

// Null backend: no window, no sound. Window size from options (default 1136 x 640).
std::unique_ptr<Backend> createNullBackend(const BackendOptions& options = BackendOptions());
// SDL backend (engine/backend/sdl). Returns null and sets error (one line) when no window
// can be opened; a missing audio device or font support falls back to null devices with a log
// line.
std::unique_ptr<Backend> createSdlBackend(const BackendOptions& options, std::string& error);
// The user's data directory for appName (SDL_GetPrefPath: created on demand, ends in "/"),
// or "" when the platform gives none. Needs no window; the desktop host's default for the
// settings store.
std::string getUserDataPath(const std::string& appName);
// Picks by options.kind. Returns null (error set) only when the requested window cannot be
// opened; the host decides what to do then.
std::unique_ptr<Backend> createBackend(const BackendOptions& options, std::string& error);

}  // namespace engine

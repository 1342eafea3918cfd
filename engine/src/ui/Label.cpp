// SPDX-License-Identifier: MIT
#include "engine/Label.h"

#include <algorithm>
#include <set>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Draws text as two tinted textures, a fill and an optional outline beneath it. The work is split:
// a changed text, font or alignment runs layOut, which finds the font, measures the lines and sets
// the content size, while the bitmaps wait in rasteriseIfStale until draw or a texture getter
// needs them, so several changes in a row cost one rasterising. stale_ links the two halves, and
// fontPath_ and lineSkip_ carry the result of layOut to the later one. Colours are applied in draw
// and need no new bitmap.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Copies the coverage of src into dst (both white RGBA) at (x, y), keeping the stronger
// coverage where lines touch.
void blitCoverage(const PixelBuffer& src, PixelBuffer& dst, int x, int y) {
    // Rows and columns outside dst are skipped, so a line bitmap larger than expected is cut and
    // does not write out of bounds. Only the alpha byte, at offset 3 of each pixel, is touched;
    // where 200 and 90 meet, 200 stays.
    for (int row = 0; row < src.height; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst.height) continue;
        for (int col = 0; col < src.width; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst.width) continue;
            uint8_t a = src.rgba[(size_t(row) * src.width + col) * 4 + 3];
            uint8_t& out = dst.rgba[(size_t(dy) * dst.width + dx) * 4 + 3];
            out = std::max(out, a);
        }
    }
}

// Gives the left edge of a line in its block. A line of 61 in a block of 100 starts at 19 when
// centred, as the half is cut off, and at 39 when right aligned.
int alignedX(TextHAlignment alignment, int blockWidth, int lineWidth) {
    switch (alignment) {
        case TextHAlignment::Center: return (blockWidth - lineWidth) / 2;
        case TextHAlignment::Right: return blockWidth - lineWidth;
        case TextHAlignment::Left: break;
    }
    return 0;
}

// Empty (transparent) white canvas.
PixelBuffer canvas(int width, int height) {
    PixelBuffer buffer;
    buffer.width = width;
    buffer.height = height;
    buffer.rgba.resize(size_t(width) * size_t(height) * 4, 255);
    // Only alpha is cleared. The colour stays white under transparent pixels, which is why
    // blitCoverage can copy alpha alone.
    for (size_t i = 3; i < buffer.rgba.size(); i += 4) buffer.rgba[i] = 0;
    return buffer;
}

// The fill of every line, and its outline when font.outline > 0, composed into two bitmaps
// of the same size.
struct TextBlock {
    PixelBuffer fill;
    PixelBuffer outline;
};

// Renders each line by itself, then places them. With outline 2 and fills 40 and 60 wide, the
// block is 64 wide; the first line, centred, starts at (64 - 44) / 2 = 10 and its fill at 12.
TextBlock rasterise(FontRasteriser& fonts, const FontRequest& font,
                    const std::vector<std::string>& lines, int lineSkip,
                    TextHAlignment alignment) {
    const int n = font.outline;
    FontRequest plain = font;
    // The fill is rendered without the outline, so that it can be tinted apart from it.
    plain.outline = 0;
    std::vector<PixelBuffer> fills(lines.size()), outlines(lines.size());
    int width = 0, lastHeight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        fonts.renderText(plain, lines[i], fills[i]);
        if (n > 0) fonts.renderText(font, lines[i], outlines[i]);
        width = std::max(width, fills[i].width + 2 * n);
        lastHeight = fills[i].height + 2 * n;
    }
    // Lines advance by lineSkip and only the last adds its own height: 3 lines with a skip of 20
    // and a last height of 18 give 58. lines must not be empty, which splitLines ensures by
    // returning at least one.
    int height = lineSkip * int(lines.size() - 1) + lastHeight;
    TextBlock block{canvas(width, height), canvas(n > 0 ? width : 0, n > 0 ? height : 0)};
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = alignedX(alignment, width, fills[i].width + 2 * n);
        int y = lineSkip * int(i);
        // The fill sits n points in from the outline's corner, so the outline shows round it.
        blitCoverage(fills[i], block.fill, x + n, y + n);
        if (n > 0) blitCoverage(outlines[i], block.outline, x, y);
    }
    return block;
}

// The size rasterise gives the same lines, measured without drawing them: the outline adds
// font.outline on every side of the widest line.
Size measure(FontRasteriser& fonts, const FontRequest& font, const std::vector<std::string>& lines,
             int lineSkip) {
    // Has to follow the width and height sums of rasterise exactly. draw stretches the bitmaps
    // over the content size, so a difference would scale the text.
    const int n = font.outline;
    FontRequest plain = font;
    plain.outline = 0;
    int width = 0, lastHeight = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        fonts.measureText(plain, line, w, h);
        width = std::max(width, w + 2 * n);
        lastHeight = h + 2 * n;
    }
    return Size(float(width), float(lineSkip * int(lines.size() - 1) + lastHeight));
}

Texture2D* makeTexture(const PixelBuffer& pixels) {
    // A block without area, such as the outline canvas when there is no outline, gives null, which
    // draw skips.
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    return autoreleased(new Texture2D(), [&](Texture2D* texture) {
        if (!texture->initWithRGBA(pixels.rgba.data(), pixels.width, pixels.height)) return false;
        texture->setAntiAliasTexParameters();
        return true;
    });
}

// True the first time a missing font is named since the director's backend was installed:
// a screen of labels in a missing font warns once, like a missing image.
bool firstWarningFor(const std::string& fontName) {
    static const void* backend = nullptr;
    static unsigned long generation = 0;
    static std::set<std::string> warned;
    Director* director = Director::getInstance();
    // The address alone is not enough, since a new backend may be allocated where the old one was;
    // the generation tells them apart.
    if (director->getBackend() != backend || director->getBackendGeneration() != generation) {
        backend = director->getBackend();
        generation = director->getBackendGeneration();
        warned.clear();
    }
    return warned.insert(fontName).second;
}

// Each channel is scaled with 255 as one: 200 by 255 stays 200 and 200 by 128 gives 100. The
// products are computed as int, so they do not overflow a byte.
Color4B multiply(const Color4B& a, const Color4B& b) {
    return Color4B(uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255),
                   uint8_t(a.a * b.a / 255));
}

}  // namespace

Label* Label::create() {
    return autoreleased(new Label(), &Label::init);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            TextHAlignment alignment) {
    return createWithTTF(TTFConfig(fontFile, fontSize), text, alignment);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment alignment) {
    Label* label = create();
    if (!label) return nullptr;
    // The fields are set directly and laid out once; going through the setters would measure the
    // text several times.
    label->config_ = config;
    label->text_ = text;
    label->alignment_ = alignment;
    label->layOut();
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

// Nothing is redone when the three compared fields are equal. setFontSize and enableOutline rely
// on this for calls that change nothing.
void Label::setTTFConfig(const TTFConfig& config) {
    if (config.fontFilePath == config_.fontFilePath && config.fontSize == config_.fontSize &&
        config.outlineSize == config_.outlineSize) {
        return;
    }
    config_ = config;
    layOut();
}

void Label::setFontSize(float size) {
    TTFConfig config = config_;
    config.fontSize = size;
    setTTFConfig(config);
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    // Stored apart from the config because draw applies it: a new colour with the same size takes
    // effect although setTTFConfig returns early.
    outlineColor_ = color;
    TTFConfig config = config_;
    config.outlineSize = std::max(0, outlineSize);
    setTTFConfig(config);
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layOut();
}

// Agrees with splitLines: empty text is one line, and a line break at the end adds an empty one.
int Label::getStringNumLines() const {
    return int(std::count(text_.begin(), text_.end(), '\n')) + 1;
}

void Label::layOut() {
    // The old bitmaps go first and stale_ is false until the end, so each early return leaves a
    // label of zero size that draws nothing.
    fill_.reset();
    outline_.reset();
    stale_ = false;
    if (config_.fontFilePath.empty()) {
        setContentSize(Size::ZERO);
        return;
    }
    FontRasteriser* fonts = Director::getInstance()->getBackend()->fontRasteriser.get();
    fontPath_ = FileUtils::getInstance()->fullPathForFilename(config_.fontFilePath);
    FontRequest plain{fontPath_, config_.fontSize, 0};
    // getLineSkip also serves as the test that the font can be read, and fills lineSkip_ for both
    // measuring and drawing. It runs before the test for empty text, so a missing font is reported
    // even for a label without text.
    if (fontPath_.empty() || !fonts || !fonts->getLineSkip(plain, lineSkip_)) {
        if (firstWarningFor(config_.fontFilePath)) {
            Log::warning("font not found or unreadable: %s", config_.fontFilePath.c_str());
        }
        setContentSize(Size::ZERO);
        return;
    }
    if (text_.empty()) {
        setContentSize(Size::ZERO);
        return;
    }
    stale_ = true;
    setContentSize(measure(*fonts, FontRequest{fontPath_, config_.fontSize, config_.outlineSize},
                           splitLines(text_), lineSkip_));
}

void Label::rasteriseIfStale() const {
    if (!stale_) return;
    // Cleared before the work, so a missing rasteriser is not tried again at each draw but only
    // after the next layOut.
    stale_ = false;
    FontRasteriser* fonts = Director::getInstance()->getBackend()->fontRasteriser.get();
    if (!fonts) return;
    ++renderCount_;
    TextBlock block =
        rasterise(*fonts, FontRequest{fontPath_, config_.fontSize, config_.outlineSize},
                  splitLines(text_), lineSkip_, alignment_);
    fill_ = makeTexture(block.fill);
    if (config_.outlineSize > 0) outline_ = makeTexture(block.outline);
}

Texture2D* Label::getTexture() const {
    rasteriseIfStale();
    return fill_.get();
}

Texture2D* Label::getOutlineTexture() const {
    rasteriseIfStale();
    return outline_.get();
}

void Label::draw(DrawContext& context, const AffineTransform& transform, const Color4B& color) {
    rasteriseIfStale();
    const Size& size = getContentSize();
    Rect rect(0.0f, 0.0f, size.width, size.height);
    // The outline is drawn first so that the fill covers its inner part. Both bitmaps have the
    // same size and share one rectangle, which keeps them in line.
    if (outline_) context.drawTexturedRect(outline_.get(), rect, transform,
                                           multiply(outlineColor_, color));
    if (fill_) context.drawTexturedRect(fill_.get(), rect, transform, multiply(textColor_, color));
}

}  // namespace engine

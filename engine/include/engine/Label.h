// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Color4B.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/TTFConfig.h"
#include "engine/TextHAlignment.h"
#include "engine/Texture2D.h"

namespace engine {

// Text drawn from a TrueType/OpenType font file.
//
// The text is rasterised once into a texture per label (the fill, and the outline under it
// when one is enabled) and drawn as one or two quads; nothing is rasterised per frame, and
// nothing before the label is first drawn or its textures asked for (a headless run draws
// none of its labels). Its size is measured at once. Lines
// are split at "\n" and aligned inside the widest line. Content size = the rendered block
// (outline included), so the anchor (default (0.5, 0.5)) places the whole text. The node
// colour (tint) and opacity multiply the text and outline colours.
//
// A change of text, font, size, outline width or alignment measures the text again at once
// (so the content size is right straight away) and rasterises it when next drawn; setting
// the same value again costs nothing. Colour
// changes never re-rasterise. A missing font gives an empty label (size 0 x 0) and one warning
// naming the file, however many labels ask for it; nothing crashes.
class Label : public Node {
public:
    // Label of text in fontFile at fontSize points, autoreleased. Never null: a missing font
    // gives an empty label.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize,
                                TextHAlignment alignment = TextHAlignment::Left);
    // Same with the outline width taken from config (its colour is set by enableOutline).
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment alignment = TextHAlignment::Left);
    // Empty label with no font (draws nothing until a font is set).
    static Label* create();

    bool init() override;

    // Replaces the text; re-rasterises only when it differs from the current one.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // Font file, size and outline width.
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return config_; }
    void setFontSize(float size);
    float getFontSize() const { return config_.fontSize; }

    // Colour of the glyphs (before the node's tint). Default white.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // Outline of outlineSize points in color, drawn under the fill. outlineSize <= 0 disables.
    void enableOutline(const Color4B& color, int outlineSize);
    void disableOutline() { enableOutline(outlineColor_, 0); }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return config_.outlineSize; }

    void setHorizontalAlignment(TextHAlignment alignment);
    void setAlignment(TextHAlignment alignment) { setHorizontalAlignment(alignment); }
    TextHAlignment getHorizontalAlignment() const { return alignment_; }

    // Number of "\n"-separated lines in the text (1 for an empty text).
    int getStringNumLines() const;

    // Fill texture (white glyphs, alpha = coverage); null while empty. Rasterised when asked.
    Texture2D* getTexture() const;
    Texture2D* getOutlineTexture() const;
    // How many times the text was rasterised (tests and benchmarks).
    int getRenderCount() const { return renderCount_; }

    void draw(DrawContext& context, const AffineTransform& transform,
              const Color4B& color) override;

protected:
    Label() = default;

private:
    // Measures the text again for the content size; its pixels are made when next wanted.
    void layOut();
    void rasteriseIfStale() const;

    std::string text_;
    TTFConfig config_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    TextHAlignment alignment_ = TextHAlignment::Left;
    // What layOut found, for the rasterising: the font's full path and its line skip.
    std::string fontPath_;
    int lineSkip_ = 0;
    mutable bool stale_ = false;  // laid out, not yet rasterised
    mutable RefPtr<Texture2D> fill_;
    mutable RefPtr<Texture2D> outline_;
    mutable int renderCount_ = 0;
};

}  // namespace engine

#pragma once
// Label: text drawn from a TrueType font with FreeType.
//
//   --- creation ---  createWithTTF (font file found through the FileUtils search paths)
//   --- text ---      string, font, colour
//   --- layout ---    dimensions box (0 = fit the text), wrapping, shrink to fit, alignments
//   --- fallback ---  font files asked, per glyph, for a character the label's font lacks
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// One TrueType font configuration: the font file (found through the search paths) and its size in pixels.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    TTFConfig() = default;
    TTFConfig(const std::string& path, float size) : fontFilePath(path), fontSize(size) {}
};

class Label : public Node {
public:
    // --- creation ---
    /// Autoreleased, anchor (0.5, 0.5). A font that doesn't load gives null and one log line.
    /// With a non-zero `dimensions` the text wraps at the box width and aligns in the box;
    /// the content size is the box.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::zero(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    ~Label() override;

    // --- text ---
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    /// False (and one log line) when the font doesn't load; the label keeps its old font.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return m_config; }
    /// The glyph colour (multiplied by the node's colour and opacity).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }

    // --- layout ---
    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setMaxLineWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    /// Lines after wrapping.
    int getLineCount() const { return m_lineCount; }
    /// Shrink to fit: the font is made smaller, a pixel at a time down to `size`, until the
    /// wrapped text fits the box (its height, when it has one) without breaking a word in
    /// two; at that floor the text wraps as it can. 0 (the default) keeps the font's size.
    void setMinFontSize(float size);
    float getMinFontSize() const { return m_minFontSize; }
    /// The size the text is laid out at: the font's own size unless shrunk to fit.
    float getFittedFontSize() const { return m_fittedFontSize; }
    /// Height of the laid-out lines (0 for no text).
    float getTextHeight() const { return m_textHeight; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    Texture2D* getTexture() const { return m_texture; }

    // --- fallback ---
    /// Font files (found through the search paths) that every label asks, in order, for a
    /// character its own font has no glyph for, so mixed scripts draw without boxes. A file
    /// that doesn't load is skipped with one log line.
    static void setFallbackFonts(const std::vector<std::string>& fontFiles);
    static const std::vector<std::string>& getFallbackFonts();
    /// Characters of the text (line breaks aside) drawn from a real glyph of some font at the
    /// last layout; below the character count when a font had none (a box or a gap).
    int getDrawnGlyphCount() const { return m_drawnGlyphs; }
    /// Characters of the text that no font, own or fallback, has a glyph for (each a box).
    int getMissingGlyphCount() const { return m_missingGlyphs; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;
    friend struct Creation;

private:
    /// Lays the text out again and redraws its texture; sets the content size.
    void updateTexture();

    std::string m_text;
    TTFConfig m_config;
    std::string m_fontFullPath;
    Color4B m_textColor = Color4B(255, 255, 255, 255);
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::LEFT;
    TextVAlignment m_vAlign = TextVAlignment::TOP;
    BlendFunc m_blend;
    RefPtr<Texture2D> m_texture;
    int m_lineCount = 0;
    int m_drawnGlyphs = 0;
    int m_missingGlyphs = 0;
    float m_minFontSize = 0.0f;
    float m_fittedFontSize = 0.0f;
    float m_textHeight = 0.0f;
};

} // namespace engine

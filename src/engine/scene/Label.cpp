/*
 * Turns a UTF-8 string into one texture of wrapped, aligned text and draws it as a single quad.
 * Setters store their value and run updateTexture(), which decodes the text, picks a face for each
 * character, wraps at shrinking sizes until the box fits, then rasterises with FreeType. Faces are
 * shared by all labels and carry their pixel size as state, so measuring and drawing are valid
 * only after updateTexture() has set the size for its own layout. Node colour and opacity are
 * applied at draw time and need no new layout.
 */
#include "engine/scene/Label.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/VertexColor.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace engine {

namespace {

// Faces stay loaded for the process: the game uses one or two fonts.
struct FontLibrary {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces;
    // Each buffer must stay unchanged for as long as its face is in use. Map entries do not move
    // when others are added, so earlier faces keep valid memory.
    std::map<std::string, std::vector<uint8_t>> bytes; // FreeType reads memory faces in place

    FT_Face face(const std::string& fullPath) {
        auto it = faces.find(fullPath);
        if (it != faces.end()) return it->second;
        // FreeType starts with the first font asked for. A null result is not remembered, so the
        // next request for that path tries again.
        if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
        std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(fullPath);
        if (data.empty()) return nullptr;
        std::vector<uint8_t>& stored = bytes[fullPath];
        stored = std::move(data);
        FT_Face f = nullptr;
        if (FT_New_Memory_Face(library, stored.data(), static_cast<FT_Long>(stored.size()), 0, &f) != 0) {
            // No face refers to these bytes after the failure, so they can go.
            bytes.erase(fullPath);
            return nullptr;
        }
        faces[fullPath] = f;
        return f;
    }
};

FontLibrary& fonts() {
    // Allocated once and not deleted, so faces stay valid even for labels destroyed during static
    // destruction.
    static FontLibrary* library = new FontLibrary();
    return *library;
}

std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes: 110 means one, 1110
        // two, 11110 three. Anything else from 0x80 up cannot start a character and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence that would run past the end counts as malformed. For plain ASCII the limit is
        // raised by one, so the last byte of the string still passes.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?'); // a stray byte reads as a question mark, never past the end
            ++i;
            continue;
        }
        // The mask drops the length bits. E3 81 82 has two extra bytes: E3 & 0x0F is 3, then 81
        // makes it 0xC1 and 82 makes it 0x3042.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'?');
            // Only the lead byte is skipped, so a valid character starting at the byte that broke
            // the sequence is still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::string>& fallbackFontFiles() {
    static std::vector<std::string>* files = new std::vector<std::string>();
    return *files;
}

// The fallback faces that load, in list order; a file that doesn't is logged once and skipped.
std::vector<FT_Face> fallbackFaces() {
    // Remembers failures across calls, because this runs again for each layout that needs a
    // fallback.
    static std::vector<std::string>* logged = new std::vector<std::string>();
    std::vector<FT_Face> faces;
    for (const std::string& file : fallbackFontFiles()) {
        const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
        FT_Face face = fullPath.empty() ? nullptr : fonts().face(fullPath);
        if (face) {
            faces.push_back(face);
        } else if (std::find(logged->begin(), logged->end(), file) == logged->end()) {
            logged->push_back(file);
            log("Label: cannot load fallback font \"%s\"", file.c_str());
        }
    }
    return faces;
}

// A character and the face that draws it.
struct Glyph {
    char32_t cp;
    FT_Face face;
};

// The label's own face when it has the character, else the first fallback that has it, else
// the own face (which draws its missing-glyph box).
std::vector<Glyph> assignFaces(FT_Face own, const std::vector<char32_t>& text) {
    std::vector<Glyph> glyphs;
    glyphs.reserve(text.size());
    std::vector<FT_Face> fallbacks;
    bool fallbacksLoaded = false;
    for (char32_t cp : text) {
        FT_Face face = own;
        // Glyph index 0 is FreeType's answer for a character the face lacks. Newlines are exempt,
        // as they end a line and are not drawn.
        if (cp != U'\n' && FT_Get_Char_Index(own, cp) == 0) {
            // The fallback files are loaded at the first missing character, so text its own font
            // covers never touches them.
            if (!fallbacksLoaded) {
                fallbacks = fallbackFaces();
                fallbacksLoaded = true;
            }
            for (FT_Face f : fallbacks) {
                if (FT_Get_Char_Index(f, cp) != 0) {
                    face = f;
                    break;
                }
            }
        }
        glyphs.push_back({cp, face});
    }
    return glyphs;
}

// The pen advance in pixels at the face's current size, which the caller must have set. FreeType
// gives it in 64ths of a pixel: 832 is 13. A glyph that fails to load counts as 0, matching the
// drawing loop, which skips it without moving the pen.
float advanceOf(const Glyph& g) {
    if (FT_Load_Char(g.face, g.cp, FT_LOAD_DEFAULT) != 0) return 0.0f;
    return static_cast<float>(g.face->glyph->advance.x) / 64.0f;
}

// Ideographs, kana and full-width forms: a line may break after any of them.
bool isWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Closing punctuation and the long-vowel mark stay with the character before them.
bool mayNotStartLine(char32_t cp) {
    static const std::u32string kClosers = U"、。，．！？）」』】〕ー…・：；";
    return kClosers.find(cp) != std::u32string::npos;
}

// The end of the word that starts at i: up to a space or newline, or just after a wide character.
size_t wordEnd(const std::vector<Glyph>& text, size_t i) {
    size_t end = i;
    while (end < text.size() && text[end].cp != U' ' && text[end].cp != U'\n') {
        const bool wide = isWide(text[end].cp);
        ++end;
        // In "ab日本。c" the first word is "ab日", because 本 may start a line. The next is "本。",
        // because 。 must stay with 本. The caller never starts on a space or newline, so the result
        // is always past i.
        if (wide && end < text.size() && !mayNotStartLine(text[end].cp)) break;
    }
    return end;
}

// Splits into lines at newlines and, when maxWidth > 0, at spaces, after wide characters (or
// inside a word that is wider than the line on its own, which sets brokeWord).
std::vector<std::vector<Glyph>> wrapLines(const std::vector<Glyph>& text, float maxWidth, bool& brokeWord) {
    brokeWord = false;
    std::vector<std::vector<Glyph>> lines(1);
    float width = 0.0f;
    size_t i = 0;
    while (i < text.size()) {
        const Glyph& glyph = text[i];
        if (glyph.cp == U'\n') {
            lines.emplace_back();
            width = 0;
            ++i;
            continue;
        }
        // Without a width limit only newlines break lines, and nothing is measured.
        if (maxWidth <= 0) {
            lines.back().push_back(glyph);
            ++i;
            continue;
        }
        if (glyph.cp == U' ') {
            const float a = advanceOf(glyph);
            if (width + a <= maxWidth || lines.back().empty()) {
                lines.back().push_back(glyph);
                width += a;
            } else {
                lines.emplace_back(); // the space that would overflow becomes the break
                width = 0;
            }
            ++i;
            continue;
        }
        // A word: measure it whole.
        const size_t end = wordEnd(text, i);
        float wordWidth = 0;
        for (size_t k = i; k < end; ++k) wordWidth += advanceOf(text[k]);
        // A word that does not fit moves whole to the next line. The test for width > 0 avoids
        // leaving an empty line when the word is already at the start of one.
        if (width + wordWidth > maxWidth && width > 0) {
            // Trailing spaces don't count on a broken line.
            while (!lines.back().empty() && lines.back().back().cp == U' ') lines.back().pop_back();
            lines.emplace_back();
            width = 0;
        }
        for (size_t k = i; k < end; ++k) {
            const float a = advanceOf(text[k]);
            // Reached only by a word wider than a full line. With maxWidth 100, five glyphs of 30
            // split as three and two, since 90 + 30 exceeds 100. Because width must be above 0, a
            // glyph wider than the line is still placed, so the loop goes on.
            if (width + a > maxWidth && width > 0) {
                lines.emplace_back();
                width = 0;
                brokeWord = true;
            }
            lines.back().push_back(text[k]);
            width += a;
        }
        i = end;
    }
    return lines;
}

} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return engine::create<Label>([&](Label* label) {
        if (!label->Node::init()) return false;
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->m_text = text;
        label->m_dimensions = dimensions;
        label->m_hAlign = hAlignment;
        label->m_vAlign = vAlignment;
        // Last, because it runs the first layout, which reads the fields set above. They are
        // assigned directly, as each setter would run a layout of its own.
        return label->setTTFConfig(TTFConfig(fontFile, fontSize));
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    // Height 0 leaves the box open downwards, and a negative line width becomes 0, which means no
    // wrapping.
    return createWithTTF(text, config.fontFilePath, config.fontSize,
                         Size(static_cast<float>(std::max(0, maxLineWidth)), 0), hAlignment, TextVAlignment::TOP);
}

// Defined here, where Texture2D is a complete type; the header only declares it.
Label::~Label() = default;

bool Label::setTTFConfig(const TTFConfig& config) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(config.fontFilePath);
    // The font is tested before any member changes, which is what keeps the old one in use on
    // failure.
    if (fullPath.empty() || !fonts().face(fullPath)) {
        log("Label: cannot load font \"%s\"", config.fontFilePath.c_str());
        return false;
    }
    m_config = config;
    m_fontFullPath = fullPath;
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again costs no layout, so callers may do it every frame.
    if (text == m_text) return;
    m_text = text;
    updateTexture();
}

void Label::setTextColor(const Color4B& color) {
    m_textColor = color;
    updateTexture();
}

void Label::setMinFontSize(float size) {
    m_minFontSize = std::max(0.0f, size);
    updateTexture();
}

void Label::setDimensions(float width, float height) {
    m_dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateTexture();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    m_hAlign = alignment;
    updateTexture();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    m_vAlign = alignment;
    updateTexture();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    m_hAlign = h;
    m_vAlign = v;
    updateTexture();
}

// Does not touch existing labels: each picks up the new list at its next layout.
void Label::setFallbackFonts(const std::vector<std::string>& fontFiles) { fallbackFontFiles() = fontFiles; }

const std::vector<std::string>& Label::getFallbackFonts() { return fallbackFontFiles(); }

void Label::updateTexture() {
    FT_Face face = m_fontFullPath.empty() ? nullptr : fonts().face(m_fontFullPath);
    // Until a font is set, the setters only record their values.
    if (!face) return;
    // Limits the size to 1 to 512 and rounds to whole pixels: 12.4 gives 12 and 12.5 gives 13.
    auto pixelSizeOf = [](float size) { return static_cast<unsigned>(std::clamp(size, 1.0f, 512.0f) + 0.5f); };
    const unsigned configured = pixelSizeOf(m_config.fontSize);
    // The floor never exceeds the configured size, and without a minimum it equals it, so the loop
    // below runs once.
    const unsigned floor = m_minFontSize > 0 ? std::min(configured, pixelSizeOf(m_minFontSize)) : configured;
    // Which face has a character does not depend on size, so this is done once, outside the loop.
    const std::vector<Glyph> glyphs = assignFaces(face, decodeUtf8(m_text));
    m_missingGlyphs = static_cast<int>(std::count_if(glyphs.begin(), glyphs.end(), [](const Glyph& g) {
        return g.cp != U'\n' && FT_Get_Char_Index(g.face, g.cp) == 0;
    }));
    // Lines are as tall as the tallest face they use, so a fallback glyph is never cut.
    std::vector<FT_Face> used{face};
    for (const Glyph& g : glyphs)
        if (std::find(used.begin(), used.end(), g.face) == used.end()) used.push_back(g.face);
    float ascender = 0.0f, lineHeight = 1.0f;
    std::vector<std::vector<Glyph>> lines;
    // Largest size, down to the floor, at which the wrapped text fits the box without a
    // word broken in two; at the floor it wraps as it can.
    for (unsigned pixelSize = configured;; --pixelSize) {
        ascender = 0.0f;
        lineHeight = 1.0f;
        for (FT_Face f : used) {
            // Another label may have left a shared face at a different size. When the loop ends
            // the faces hold the chosen size, which the measuring and rendering below rely on.
            FT_Set_Pixel_Sizes(f, 0, pixelSize);
            ascender = std::max(ascender, static_cast<float>(f->size->metrics.ascender) / 64.0f);
            lineHeight = std::max(lineHeight, static_cast<float>(f->size->metrics.height) / 64.0f);
        }
        bool brokeWord = false;
        lines = wrapLines(glyphs, m_dimensions.width, brokeWord);
        const bool fits = !brokeWord && (m_dimensions.height <= 0 ||
                                         lineHeight * static_cast<float>(lines.size()) <= m_dimensions.height);
        m_fittedFontSize = static_cast<float>(pixelSize);
        if (fits || pixelSize <= floor) break;
    }

    // wrapLines() returns at least one line, even for empty text, so that case is set to 0 here.
    m_lineCount = m_text.empty() ? 0 : static_cast<int>(lines.size());
    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines) {
        float w = 0;
        for (const Glyph& g : line) w += advanceOf(g);
        widths.push_back(w);
        widest = std::max(widest, w);
    }
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    m_textHeight = m_text.empty() ? 0.0f : blockHeight;
    // At least one pixel each way, so empty text still makes a valid texture. Fractions round up:
    // a widest line of 57.2 gives 58.
    const int width = std::max(1, static_cast<int>(std::ceil(m_dimensions.width > 0 ? m_dimensions.width : widest)));
    const int height =
        std::max(1, static_cast<int>(std::ceil(m_dimensions.height > 0 ? m_dimensions.height : blockHeight)));

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    m_drawnGlyphs = 0;
    float top = 0; // distance from the box's top to the first line's top
    if (m_dimensions.height > 0) {
        // Text taller than the box gives a negative top: 56 pixels of lines in a box of 40 start
        // at -8 when centred, and the rows outside are skipped below.
        if (m_vAlign == TextVAlignment::CENTER) top = (static_cast<float>(height) - blockHeight) * 0.5f;
        if (m_vAlign == TextVAlignment::BOTTOM) top = static_cast<float>(height) - blockHeight;
    }
    for (size_t li = 0; li < lines.size(); ++li) {
        float x = 0;
        if (m_hAlign == TextHAlignment::CENTER) x = (static_cast<float>(width) - widths[li]) * 0.5f;
        if (m_hAlign == TextHAlignment::RIGHT) x = static_cast<float>(width) - widths[li];
        // Measured downwards from the top of the texture. With line height 28, ascender 22 and top
        // 0, the second line's baseline is at 50.
        const float baseline = top + lineHeight * static_cast<float>(li) + ascender;
        for (const Glyph& glyph : lines[li]) {
            if (FT_Load_Char(glyph.face, glyph.cp, FT_LOAD_RENDER) != 0) continue;
            if (FT_Get_Char_Index(glyph.face, glyph.cp) != 0) ++m_drawnGlyphs;
            const FT_GlyphSlot g = glyph.face->glyph;
            // The pen stays fractional and is rounded for each glyph, so rounding errors do not
            // add up along a line.
            const int gx = static_cast<int>(std::lround(x)) + g->bitmap_left;
            // bitmap_top counts upwards from the baseline while rows run downwards, hence the
            // subtraction.
            const int gy = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
            for (unsigned row = 0; row < g->bitmap.rows; ++row) {
                const int py = gy + static_cast<int>(row);
                if (py < 0 || py >= height) continue;
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const int px = gx + static_cast<int>(col);
                    if (px < 0 || px >= width) continue;
                    // Rows are stepped by the pitch, not the width, because they may be padded.
                    const unsigned coverage = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
                    uint8_t* p = &pixels[(static_cast<size_t>(py) * width + px) * 4];
                    // Premultiplied text colour; overlapping glyphs keep the stronger coverage.
                    const unsigned a = coverage * m_textColor.a / 255;
                    // Also skips uncovered pixels, whose a is 0. Coverage 128 with an opaque
                    // colour gives a = 128, and a red of 200 is stored as 100.
                    if (a <= p[3]) continue;
                    p[0] = static_cast<uint8_t>(m_textColor.r * a / 255);
                    p[1] = static_cast<uint8_t>(m_textColor.g * a / 255);
                    p[2] = static_cast<uint8_t>(m_textColor.b * a / 255);
                    p[3] = static_cast<uint8_t>(a);
                }
            }
            x += static_cast<float>(g->advance.x) / 64.0f;
        }
    }
    // The texture object is created once and refilled by later layouts.
    if (!m_texture) m_texture = adopt(new Texture2D());
    m_texture->initWithData(pixels.data(), width, height, true);
    // The box when there is one; otherwise the text's own size (nothing for no text).
    const Size textSize = m_text.empty() ? Size() : Size(static_cast<float>(width), static_cast<float>(height));
    // Each axis is decided separately: a box of 200 by 0 gives width 200 and the text's own
    // height. Empty text keeps the box's size on an axis that has one.
    setContentSize(Size(m_dimensions.width > 0 ? m_dimensions.width : textSize.width,
                        m_dimensions.height > 0 ? m_dimensions.height : textSize.height));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_text.empty()) return;
    const Size size = getContentSize();
    // The text colour is already in the texels, so the vertex colour carries only the node's
    // displayed colour and opacity. Corners go top-left, bottom-left, top-right, bottom-right,
    // with y upwards.
    const Quad q = detail::wholeTextureQuad(nodeToWorld.apply(Vec2(0, size.height)), nodeToWorld.apply(Vec2(0, 0)),
                                            nodeToWorld.apply(Vec2(size.width, size.height)),
                                            nodeToWorld.apply(Vec2(size.width, 0)),
                                            detail::premultipliedColor(getDisplayedColor(), getDisplayedOpacity()));
    renderer.addQuad(m_texture, nullptr, m_blend, q);
}

} // namespace engine

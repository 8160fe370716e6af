#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/QuadBatch.h"
#include "platform/TextureImage.h"

namespace platform {

enum class TextAlign { Left, Centre, Right };

// Code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// A bitmap font: glyphs rendered once into page textures, which the font owns or shares
// with fonts of the same glyphs (kept in a texture store), drawn through a QuadBatch in the font's
// colour (the vertex colour; the pages are white with the coverage as alpha). Positions and
// advances are whole pixels, one pixel being one unit of the view the text is drawn in. A character
// without a glyph draws nothing and takes no room.
class GlyphFont {
  public:
    struct Glyph {
        int page = 0;
        int width = 0;  // bitmap size in pixels
        int height = 0;
        int left = 0;  // bitmap's left edge from the pen position
        int top = 0;   // bitmap's top edge above the baseline
        int advance = 0;
        float u = 0, v = 0, u2 = 0, v2 = 0;
    };

    struct Size {
        float width = 0.0f;
        float height = 0.0f;
    };

    GlyphFont(std::vector<std::unique_ptr<TextureImage>> pages,
              std::unordered_map<char32_t, Glyph> glyphs,
              std::unordered_map<std::uint64_t, int> kerning, int lineHeight, int ascent,
              const Color& colour);
    // On pages that others own and keep for as long as the font is drawn.
    GlyphFont(std::vector<const TextureImage*> sharedPages,
              std::unordered_map<char32_t, Glyph> glyphs,
              std::unordered_map<std::uint64_t, int> kerning, int lineHeight, int ascent,
              const Color& colour);
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    // Distance between the tops of two lines.
    float lineHeight() const { return static_cast<float>(lineHeight_); }
    // From the top of a line to its baseline.
    float ascent() const { return static_cast<float>(ascent_); }
    const Color& colour() const { return colour_; }

    bool hasGlyph(char32_t c) const { return glyphs_.contains(c); }
    const Glyph* glyph(char32_t c) const;
    std::size_t glyphCount() const { return glyphs_.size(); }
    // Extra advance between two characters, in pixels.
    int kerning(char32_t first, char32_t second) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const TextureImage& page(int index) const { return *pages_.at(index); }
    bool ownsPages() const { return !ownPages_.empty(); }

    // Width of the widest line and height of all lines (lineHeight each). With a
    // wrapWidth above 0, lines are broken at spaces to fit it where they can.
    Size measure(std::string_view text, float wrapWidth = 0.0f) const;

    // A text broken into lines and its glyphs placed, to be drawn any number of times.
    struct Layout {
        struct Placed {
            int page = 0;
            // From the pen's start on its line (x) and the top of the first line (y).
            float left = 0, top = 0, right = 0, bottom = 0;
            float u = 0, v = 0, u2 = 0, v2 = 0;
        };
        struct Line {
            float offset = 0.0f;  // from x to where the line starts, as aligned
            int first = 0;        // its glyphs in `glyphs`
            int count = 0;
        };
        std::vector<Line> lines;
        std::vector<Placed> glyphs;
        Size size;  // as measure() gives it
    };
    Layout layout(std::string_view text, float wrapWidth = 0.0f,
                  TextAlign align = TextAlign::Left) const;
    // Layouts made so far (draws of a text make one each).
    std::size_t layoutCount() const { return layouts_; }

    // (x, y) is the top-left corner of the first line; lines run downwards. The lines are
    // aligned inside wrapWidth (around x when it is 0). tint multiplies the font colour.
    void draw(QuadBatch& batch, std::string_view text, float x, float y, float wrapWidth = 0.0f,
              TextAlign align = TextAlign::Left, const Color& tint = Color::white) const;
    // The same with a layout this font made.
    void draw(QuadBatch& batch, const Layout& layout, float x, float y,
              const Color& tint = Color::white) const;

  private:
    std::vector<std::u32string> breakLines(std::string_view text, float wrapWidth) const;
    int lineWidth(std::u32string_view line) const;

    std::vector<std::unique_ptr<TextureImage>> ownPages_;
    std::vector<const TextureImage*> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kerning_;
    int lineHeight_;
    int ascent_;
    Color colour_;
    mutable std::size_t layouts_ = 0;
};

// The layout of a text that is drawn in many frames, made again only when the text, the
// font, the width it is broken to or the alignment changes.
class TextLayoutCache {
  public:
    const GlyphFont::Layout& get(const GlyphFont& font, const std::string& text, float wrapWidth,
                                 TextAlign align);

  private:
    std::optional<GlyphFont::Layout> laidOut_;
    const GlyphFont* font_ = nullptr;
    std::string text_;
    float wrapWidth_ = 0.0f;
    TextAlign align_ = TextAlign::Left;
};

}  // namespace platform

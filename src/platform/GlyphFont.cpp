/*
 * Turns UTF-8 text into textured quads, in three stages. The bytes become code points, the code
 * points are broken into lines, and each line's glyphs are placed relative to the text's origin;
 * drawing then only adds the position and packs the colour. Measuring uses the same line breaking
 * and width sums as placing, so both give the same size. The cache at the end keeps one finished
 * layout, so that unchanged text skips the first three stages.
 */
#include "platform/GlyphFont.h"

#include <cmath>

namespace platform {

// The lead byte gives the number of continuation bytes, the first payload bits and the least value
// that needs this length; each continuation byte then adds six bits. For E2 82 AC, c goes from 0x2
// to 0x82 to 0x20AC.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each pass uses at least one byte and adds one code point, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
            least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
            least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
            least = 0x10000;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text, or the loop below would read past
        // its end.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
            } else {
                c = (c << 6) | (cb & 0x3F);
            }
        }
        // The least value rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and
        // values past the Unicode range are rejected here too.
        if (!ok || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += U'\uFFFD';
            // Only the lead byte is skipped, so a good character after a broken sequence survives:
            // E2 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Expects valid code points, such as decodeUtf8 gives, and does no checks of its own. U+00E9 takes
// the two-byte branch: 0xE9 >> 6 is 3, giving C3, and the low six bits 0x29 give A9.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

// The first character fills the high 32 bits, so a pair and its reverse have different keys. The
// kerning map given to the constructors must be keyed the same way.
std::uint64_t pairKey(char32_t a, char32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint64_t>(b);
}

}  // namespace

// Delegates with an empty page list and fills it afterwards. Moving the unique_ptrs leaves the
// textures where they are, and keeping their order keeps each glyph's page index right.
GlyphFont::GlyphFont(std::vector<std::unique_ptr<TextureImage>> pages,
                     std::unordered_map<char32_t, Glyph> glyphs,
                     std::unordered_map<std::uint64_t, int> kerning, int lineHeight, int ascent,
                     const Color& colour)
    : GlyphFont(std::vector<const TextureImage*>{}, std::move(glyphs), std::move(kerning),
                lineHeight, ascent, colour) {
    ownPages_ = std::move(pages);
    for (const auto& page : ownPages_) {
        pages_.push_back(page.get());
    }
}

// Leaves ownPages_ empty, which is how ownsPages() tells the two kinds of font apart.
GlyphFont::GlyphFont(std::vector<const TextureImage*> sharedPages,
                     std::unordered_map<char32_t, Glyph> glyphs,
                     std::unordered_map<std::uint64_t, int> kerning, int lineHeight, int ascent,
                     const Color& colour)
    : pages_(std::move(sharedPages)),
      glyphs_(std::move(glyphs)),
      kerning_(std::move(kerning)),
      lineHeight_(lineHeight),
      ascent_(ascent),
      colour_(colour) {}

// Gives nullptr for a character without a glyph. The map isn't changed after construction, so the
// pointer holds as long as the font does.
const GlyphFont::Glyph* GlyphFont::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int GlyphFont::kerning(char32_t first, char32_t second) const {
    auto it = kerning_.find(pairKey(first, second));
    return it == kerning_.end() ? 0 : it->second;
}

// Adds up advances and kerning by the same steps as the pen in layout(); the two must stay alike
// or aligned lines would shift. Advances of 10 and 8 with a kerning of -1 give 17.
int GlyphFont::lineWidth(std::u32string_view line) const {
    int width = 0;
    char32_t previous = 0;
    for (char32_t c : line) {
        const Glyph* g = glyph(c);
        if (g == nullptr) {
            // Leaves previous alone, so the characters on either side of a missing glyph are
            // kerned as neighbours.
            continue;
        }
        if (previous != 0) {
            width += kerning(previous, c);
        }
        width += g->advance;
        previous = c;
    }
    return width;
}

// Splits at newlines first and then wraps each paragraph by itself. Empty text gives one empty
// line, and a newline at the end gives an extra empty line, so both count towards the height.
std::vector<std::u32string> GlyphFont::breakLines(std::string_view text, float wrapWidth) const {
    std::vector<std::u32string> lines;
    const std::u32string all = decodeUtf8(text);
    std::size_t start = 0;
    while (true) {
        std::size_t end = all.find(U'\n', start);
        std::u32string paragraph =
            all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        if (wrapWidth <= 0.0f) {
            lines.push_back(std::move(paragraph));
        } else {
            // Greedy: as many words as fit; a word wider than the width stands alone.
            std::u32string line;
            std::size_t pos = 0;
            // pos may equal the size: after a trailing space this yields one last empty word,
            // which keeps that space on the line if it fits.
            while (pos <= paragraph.size()) {
                std::size_t space = paragraph.find(U' ', pos);
                if (space == std::u32string::npos) {
                    space = paragraph.size();
                }
                const std::u32string word = paragraph.substr(pos, space - pos);
                // An empty line takes the word without a space before it, so leading spaces vanish
                // when wrapping.
                const std::u32string candidate = line.empty() ? word : line + U' ' + word;
                // The whole candidate is measured again so that the kerning around the space
                // counts. At a wrapWidth of 100, a line of 60, a space of 5 and a word of 40 make
                // 105, so the word starts a new line.
                if (!line.empty() && static_cast<float>(lineWidth(candidate)) > wrapWidth) {
                    lines.push_back(std::move(line));
                    line = word;
                } else {
                    line = candidate;
                }
                pos = space + 1;
            }
            // Pushed even when empty, so that a blank paragraph keeps its height.
            lines.push_back(std::move(line));
        }
        if (end == std::u32string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

GlyphFont::Size GlyphFont::measure(std::string_view text, float wrapWidth) const {
    const std::vector<std::u32string> lines = breakLines(text, wrapWidth);
    int widest = 0;
    for (const std::u32string& line : lines) {
        widest = std::max(widest, lineWidth(line));
    }
    return {static_cast<float>(widest), static_cast<float>(lineHeight_ * lines.size())};
}

// Heights grow upwards, so later lines have more negative values. With lineHeight 16 and ascent
// 12, the second line's top is -16 and its baseline -28; a glyph with top 10 then starts at -18.
GlyphFont::Layout GlyphFont::layout(std::string_view text, float wrapWidth, TextAlign align) const {
    ++layouts_;
    Layout out;
    const std::vector<std::u32string> lines = breakLines(text, wrapWidth);
    int widest = 0;
    int lineTop = 0;  // whole pixels below the first line's top
    for (const std::u32string& line : lines) {
        const int w = lineWidth(line);
        widest = std::max(widest, w);
        Layout::Line placed;
        if (align == TextAlign::Centre) {
            placed.offset = (wrapWidth - static_cast<float>(w)) / 2.0f;
        } else if (align == TextAlign::Right) {
            placed.offset = wrapWidth - static_cast<float>(w);
        }
        placed.first = static_cast<int>(out.glyphs.size());
        const int baseline = lineTop - ascent_;
        int pen = 0;
        char32_t previous = 0;
        for (char32_t ch : line) {
            const Glyph* g = glyph(ch);
            if (g == nullptr) {
                continue;
            }
            if (previous != 0) {
                pen += kerning(previous, ch);
            }
            previous = ch;
            // A glyph with an empty bitmap makes no quad but still moves the pen below.
            if (g->width > 0 && g->height > 0) {
                Layout::Placed p;
                p.page = g->page;
                p.left = static_cast<float>(pen + g->left);
                p.top = static_cast<float>(baseline + g->top);
                p.right = p.left + static_cast<float>(g->width);
                p.bottom = p.top - static_cast<float>(g->height);
                p.u = g->u;
                p.v = g->v;
                p.u2 = g->u2;
                p.v2 = g->v2;
                out.glyphs.push_back(p);
            }
            pen += g->advance;
        }
        placed.count = static_cast<int>(out.glyphs.size()) - placed.first;
        out.lines.push_back(placed);
        lineTop -= lineHeight_;
    }
    out.size = {static_cast<float>(widest), static_cast<float>(lineHeight_ * lines.size())};
    return out;
}

void GlyphFont::draw(QuadBatch& batch, std::string_view text, float x, float y, float wrapWidth,
                     TextAlign align, const Color& tint) const {
    draw(batch, layout(text, wrapWidth, align), x, y, tint);
}

void GlyphFont::draw(QuadBatch& batch, const Layout& laidOut, float x, float y,
                     const Color& tint) const {
    const Color c(colour_.r * tint.r, colour_.g * tint.g, colour_.b * tint.b, colour_.a * tint.a);
    const float packed = c.packed();
    // Each line starts on a whole pixel; the glyphs' places from there are whole already.
    const float top = std::round(y);
    for (const Layout::Line& line : laidOut.lines) {
        // Centring can leave half pixels: x 10 and offset 12.5 give 22.5, rounded to 23.
        const float penX = std::round(x + line.offset);
        for (int i = line.first; i < line.first + line.count; ++i) {
            const Layout::Placed& g = laidOut.glyphs[static_cast<std::size_t>(i)];
            const float left = penX + g.left;
            const float right = penX + g.right;
            const float upper = top + g.top;
            const float lower = top + g.bottom;
            // Five floats a corner: x, y, packed colour, u and v.
            const float quad[QUAD_FLOATS] = {
                left,  lower, packed, g.u,  g.v2,  // bottom-left
                left,  upper, packed, g.u,  g.v,   // top-left
                right, upper, packed, g.u2, g.v,   // top-right
                right, lower, packed, g.u2, g.v2,  // bottom-right
            };
            // The page index is not checked, so the layout must come from a font with the same
            // pages.
            batch.draw(*pages_[static_cast<std::size_t>(g.page)], quad, QUAD_FLOATS);
        }
    }
}

// Holds a single entry, so one cache serves one piece of text. The returned reference points into
// the cache, and a later call with other arguments overwrites what it refers to. Fonts are
// compared by address.
const GlyphFont::Layout& TextLayoutCache::get(const GlyphFont& font, const std::string& text,
                                              float wrapWidth, TextAlign align) {
    if (!laidOut_ || font_ != &font || wrapWidth_ != wrapWidth || align_ != align ||
        text_ != text) {
        laidOut_ = font.layout(text, wrapWidth, align);
        font_ = &font;
        text_ = text;
        wrapWidth_ = wrapWidth;
        align_ = align;
    }
    return *laidOut_;
}

}  // namespace platform

#include "platform/TrueTypeFontMaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <list>
#include <mutex>

#include "platform/Error.h"
#include "platform/PixelImage.h"
#include "platform/Runtime.h"
#include "platform/TextureStore.h"

namespace platform {

namespace {

constexpr int MAX_PAGE_SIDE = 1024;
constexpr int GLYPH_GAP = 1;  // transparent pixels between packed glyphs

FT_Library lib(void* p) {
    return static_cast<FT_Library>(p);
}
FT_Face face(void* p) {
    return static_cast<FT_Face>(p);
}

int roundedPixels(FT_Pos value26_6) {
    return static_cast<int>(std::lround(static_cast<double>(value26_6) / 64.0));
}

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

struct Rendered {
    char32_t code = 0;
    GlyphFont::Glyph glyph;
    std::vector<std::uint8_t> coverage;  // width * height, rows from the top
};

// Rows of glyphs, left to right, on pages of one size; a glyph that does not fit starts
// a new row, a row that does not fit a new page.
class ShelfPacker {
  public:
    explicit ShelfPacker(int side) : side_(side) {}

    // Page index and top-left corner for a w x h bitmap.
    void place(int w, int h, int& page, int& x, int& y) {
        if (pages_ == 0) {
            pages_ = 1;
        }
        if (penX_ + w > side_) {
            penX_ = 0;
            shelfY_ += shelfHeight_ + GLYPH_GAP;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h > side_) {
            ++pages_;
            penX_ = 0;
            shelfY_ = 0;
            shelfHeight_ = 0;
        }
        page = pages_ - 1;
        x = penX_;
        y = shelfY_;
        penX_ += w + GLYPH_GAP;
        shelfHeight_ = std::max(shelfHeight_, h);
    }
    int pages() const { return std::max(pages_, 1); }

  private:
    int side_;
    int pages_ = 0;
    int penX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

// A square page of glyph coverage, one byte a pixel, rows from the top.
struct CoveragePage {
    int side = 0;
    std::vector<std::uint8_t> coverage;
};

// What a font is made from: its glyph pages (drawn white, the coverage as alpha), the
// glyphs' places and the kerning. The colour is the font's own. Once the pages are on the
// device, in the texture store, their pixels are let go and only the rest is kept.
struct RenderedFont {
    std::vector<CoveragePage> pages;
    int pageCount = 0;
    std::unordered_map<char32_t, GlyphFont::Glyph> glyphs;
    std::unordered_map<std::uint64_t, int> kerning;
    int lineHeight = 0;
    int ascent = 0;

    std::size_t cost() const {
        std::size_t bytes = glyphs.size() * sizeof(GlyphFont::Glyph) + kerning.size() * 16;
        for (const CoveragePage& page : pages) {
            bytes += page.coverage.size();
        }
        return bytes;
    }
};

std::atomic<std::size_t> renders{0};

// Where each glyph's outline lies in a TrueType face, from its 'loca' table. FreeType
// opens a file cut short through its 'glyf' table and then loads every glyph as an empty
// one; this tells such a glyph from one that is empty by design (the space).
class GlyphOutlines {
  public:
    explicit GlyphOutlines(FT_Face f) {
        FT_ULong locaLength = 0;
        if (!FT_IS_SFNT(f) || FT_Load_Sfnt_Table(f, TTAG_loca, 0, nullptr, &locaLength) != 0) {
            return;  // outlines of another kind: FreeType reports their faults itself
        }
        loca_.resize(locaLength);
        if (FT_Load_Sfnt_Table(f, TTAG_loca, 0, loca_.data(), &locaLength) != 0) {
            loca_.clear();
            return;
        }
        FT_ULong glyfLength = 0;
        if (FT_Load_Sfnt_Table(f, TTAG_glyf, 0, nullptr, &glyfLength) != 0) {
            glyfLength = 0;  // not in the file, or said to run past its end
        }
        glyfLength_ = glyfLength;
        const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(f, FT_SFNT_HEAD));
        longOffsets_ = head != nullptr && head->Index_To_Loc_Format != 0;
        known_ = true;
    }

    // False where the face lists outline data for the glyph that the file does not hold.
    bool inFile(FT_UInt index) const {
        if (!known_) {
            return true;
        }
        const std::size_t size = longOffsets_ ? 4 : 2;
        const std::size_t at = static_cast<std::size_t>(index) * size;
        if (at + 2 * size > loca_.size()) {
            return false;
        }
        const std::uint64_t start = offset(at, size);
        const std::uint64_t end = offset(at + size, size);
        return end <= start || end <= glyfLength_;
    }

  private:
    std::uint64_t offset(std::size_t at, std::size_t size) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value = value << 8 | loca_[at + i];
        }
        return size == 2 ? value * 2 : value;  // short offsets count words
    }

    bool known_ = false;
    bool longOffsets_ = false;
    std::vector<FT_Byte> loca_;
    std::uint64_t glyfLength_ = 0;
};

[[noreturn]] void brokenGlyph(const std::string& fileName, char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    throw PlatformError(fileName, std::string("the glyph of ") + name +
                                      " cannot be read (the file is damaged or cut short)");
}

// Renders the glyphs of `parameters` with the face already set to their size.
std::shared_ptr<const RenderedFont> renderFont(FT_Face f, const FontParameters& parameters,
                                               const std::string& fileName) {
    // Render every glyph the face has, without duplicates, in the order asked.
    const GlyphOutlines outlines(f);
    std::vector<Rendered> rendered;
    std::unordered_map<char32_t, FT_UInt> indices;
    int tallest = 0;
    for (char32_t code : parameters.characters) {
        if (indices.contains(code)) {
            continue;
        }
        const FT_UInt index = FT_Get_Char_Index(f, code);
        if (index == 0) {
            continue;  // the face has no glyph for it
        }
        // A glyph that the face lists but cannot load or draw is a broken file, not a
        // character to leave out.
        if (!outlines.inFile(index) || FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            brokenGlyph(fileName, code);
        }
        indices.emplace(code, index);
        const FT_GlyphSlot slot = f->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        Rendered r;
        r.code = code;
        r.glyph.width = static_cast<int>(bm.width);
        r.glyph.height = static_cast<int>(bm.rows);
        r.glyph.left = slot->bitmap_left;
        r.glyph.top = slot->bitmap_top;
        r.glyph.advance = roundedPixels(slot->advance.x);
        r.coverage.resize(static_cast<std::size_t>(r.glyph.width) * r.glyph.height);
        for (int row = 0; row < r.glyph.height; ++row) {
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            std::copy(src, src + r.glyph.width,
                      r.coverage.begin() + static_cast<std::ptrdiff_t>(row) * r.glyph.width);
        }
        tallest = std::max(tallest, r.glyph.height);
        rendered.push_back(std::move(r));
    }

    // Page side: the smallest square power of two that holds every glyph on one page, as
    // the rows fall, within the maximum (beyond which the glyphs go on several pages).
    long long area = 0;
    for (const Rendered& r : rendered) {
        const GlyphFont::Glyph& g = r.glyph;
        if (g.width > MAX_PAGE_SIDE || g.height > MAX_PAGE_SIDE) {
            throw PlatformError(fileName, "glyphs too large for a font page at " +
                                              std::to_string(parameters.size) + " px");
        }
        area += static_cast<long long>(g.width + GLYPH_GAP) * (g.height + GLYPH_GAP);
    }
    int side = std::clamp(nextPowerOfTwo(static_cast<int>(std::sqrt(static_cast<double>(area)))),
                          16, MAX_PAGE_SIDE);
    std::vector<std::array<int, 3>> spots(rendered.size());  // page, x, y
    int pageCount = 0;
    for (;; side *= 2) {
        const bool everyGlyphFits = std::all_of(
            rendered.begin(), rendered.end(),
            [side](const Rendered& r) { return r.glyph.width <= side && r.glyph.height <= side; });
        if (!everyGlyphFits) {
            continue;  // the largest is at most the maximum side, checked above
        }
        ShelfPacker packer(side);
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            const GlyphFont::Glyph& g = rendered[i].glyph;
            packer.place(g.width, g.height, spots[i][0], spots[i][1], spots[i][2]);
        }
        pageCount = packer.pages();
        if (pageCount == 1 || side >= MAX_PAGE_SIDE) {
            break;
        }
    }

    std::vector<CoveragePage> images(static_cast<std::size_t>(pageCount));
    for (CoveragePage& image : images) {
        image.side = side;
        image.coverage.assign(static_cast<std::size_t>(side) * side, 0);
    }
    std::unordered_map<char32_t, GlyphFont::Glyph> glyphs;
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        Rendered& r = rendered[i];
        const auto [page, px, py] = spots[i];
        CoveragePage& img = images[static_cast<std::size_t>(page)];
        for (int row = 0; row < r.glyph.height; ++row) {
            std::copy_n(r.coverage.begin() + static_cast<std::ptrdiff_t>(row) * r.glyph.width,
                        r.glyph.width,
                        img.coverage.begin() + (static_cast<std::ptrdiff_t>(py + row) * side + px));
        }
        GlyphFont::Glyph g = r.glyph;
        g.page = page;
        const float s = static_cast<float>(side);
        g.u = static_cast<float>(px) / s;
        g.v = static_cast<float>(py) / s;
        g.u2 = static_cast<float>(px + g.width) / s;
        g.v2 = static_cast<float>(py + g.height) / s;
        glyphs.emplace(r.code, g);
    }

    std::unordered_map<std::uint64_t, int> kerning;
    if (parameters.kerning && FT_HAS_KERNING(f)) {
        for (const auto& [a, ia] : indices) {
            for (const auto& [b, ib] : indices) {
                FT_Vector k{};
                if (FT_Get_Kerning(f, ia, ib, FT_KERNING_DEFAULT, &k) == 0 && k.x != 0) {
                    const int px = roundedPixels(k.x);
                    if (px != 0) {
                        kerning.emplace((static_cast<std::uint64_t>(a) << 32) | b, px);
                    }
                }
            }
        }
    }

    ++renders;
    auto font = std::make_shared<RenderedFont>();
    font->pageCount = static_cast<int>(images.size());
    font->pages = std::move(images);
    font->glyphs = std::move(glyphs);
    font->kerning = std::move(kerning);
    font->lineHeight = roundedPixels(f->size->metrics.height);
    font->ascent = roundedPixels(f->size->metrics.ascender);
    return font;
}

// Fonts rendered before, most recently used first, up to a budget of page bytes.
class KeptFonts {
  public:
    static constexpr std::size_t BUDGET = 32u << 20;

    std::shared_ptr<const RenderedFont> find(const std::string& key) {
        const std::lock_guard<std::mutex> guard(lock_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->key == key) {
                entries_.splice(entries_.begin(), entries_, it);
                return it->font;
            }
        }
        return nullptr;
    }

    // What is kept under `key` afterwards: `font`, or the font another thread kept there
    // meanwhile (which is then used, so that equal fonts share one copy).
    std::shared_ptr<const RenderedFont> keep(const std::string& key,
                                             std::shared_ptr<const RenderedFont> font) {
        const std::lock_guard<std::mutex> guard(lock_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->key == key) {
                entries_.splice(entries_.begin(), entries_, it);
                return it->font;
            }
        }
        const std::size_t cost = font->cost() + key.size();
        if (cost > BUDGET) {
            return font;
        }
        while (!entries_.empty() && bytes_ + cost > BUDGET) {
            bytes_ -= entries_.back().cost;
            entries_.pop_back();
        }
        bytes_ += cost;
        entries_.push_front(Entry{key, font, cost});
        return font;
    }

    // Puts `font` in the place of what is kept under `key` (kept anew when nothing is).
    std::shared_ptr<const RenderedFont> replace(const std::string& key,
                                                std::shared_ptr<const RenderedFont> font) {
        {
            const std::lock_guard<std::mutex> guard(lock_);
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (it->key == key) {
                    const std::size_t cost = font->cost() + key.size();
                    bytes_ = bytes_ - it->cost + cost;
                    it->font = font;
                    it->cost = cost;
                    return font;
                }
            }
        }
        return keep(key, std::move(font));
    }

    void clear() {
        const std::lock_guard<std::mutex> guard(lock_);
        entries_.clear();
        bytes_ = 0;
    }

    std::size_t count() {
        const std::lock_guard<std::mutex> guard(lock_);
        return entries_.size();
    }

  private:
    struct Entry {
        std::string key;
        std::shared_ptr<const RenderedFont> font;
        std::size_t cost;
    };
    std::mutex lock_;
    std::list<Entry> entries_;
    std::size_t bytes_ = 0;
};

KeptFonts& keptFonts() {
    static KeptFonts fonts;
    return fonts;
}

// The face file as it is now: the path, size and time of the last change. A file
// replaced or rewritten gives another stamp.
std::string fileStamp(const AssetFile& file) {
    std::error_code ec;
    std::string stamp = file.path().string();
    const auto size = std::filesystem::file_size(file.path(), ec);
    if (!ec) {
        stamp += '|' + std::to_string(size);
    }
    const auto changed = std::filesystem::last_write_time(file.path(), ec);
    if (!ec) {
        stamp += '|' + std::to_string(changed.time_since_epoch().count());
    }
    return stamp;
}

// What a rendered font is kept under: the face file and everything that shapes the
// glyphs (not the colour, which is drawn with).
std::string fontKey(const std::string& fileStamp, const FontParameters& parameters) {
    std::string key = fileStamp + '|' + std::to_string(parameters.size) +
                      (parameters.kerning ? "|kerned|" : "|unkerned|");
    for (const char32_t c : parameters.characters) {
        key += std::to_string(static_cast<std::uint32_t>(c)) + ',';
    }
    return key;
}

// The kept glyphs for `parameters`, rendered now when there are none (`renderedNow` says which).
std::shared_ptr<const RenderedFont> keptOrRendered(FT_Face f, const std::string& stamp,
                                                   const FontParameters& parameters,
                                                   const std::string& fileName, bool& renderedNow) {
    const std::string key = fontKey(stamp, parameters);
    std::shared_ptr<const RenderedFont> rendered = keptFonts().find(key);
    renderedNow = !rendered;
    if (!rendered) {
        rendered = keptFonts().keep(key, renderFont(f, parameters, fileName));
    }
    return rendered;
}

// The glyph pages of the font kept under `key`, as the store keeps them: all of them, or
// none when one is missing.
std::vector<const TextureImage*> pagesInStore(const TextureStore& store, const std::string& key,
                                              int pageCount) {
    std::vector<const TextureImage*> pages;
    for (int i = 0; i < pageCount; ++i) {
        const TextureImage* page = store.find("font pages of " + key + " #" + std::to_string(i));
        if (page == nullptr) {
            return {};
        }
        pages.push_back(page);
    }
    return pages;
}

// Puts the pages of `rendered` (which has its pixels) into the store, and keeps the font
// under `key` without its pixels from then on.
std::vector<const TextureImage*> putPagesInStore(
    TextureStore& store, const std::string& key,
    const std::shared_ptr<const RenderedFont>& rendered) {
    std::vector<const TextureImage*> pages;
    for (std::size_t i = 0; i < rendered->pages.size(); ++i) {
        const CoveragePage& page = rendered->pages[i];
        pages.push_back(
            &store.keep("font pages of " + key + " #" + std::to_string(i),
                        TextureImage::fromCoverage(page.side, page.side, page.coverage.data(),
                                                   store.device())));
    }
    return pages;
}

// Keeps the font under `key` without the pixels of its pages (the store holds them).
std::shared_ptr<const RenderedFont> letPixelsGo(
    const std::string& key, const std::shared_ptr<const RenderedFont>& rendered) {
    if (rendered->pages.empty()) {
        return rendered;
    }
    auto withoutPixels = std::make_shared<RenderedFont>();
    withoutPixels->pageCount = rendered->pageCount;
    withoutPixels->glyphs = rendered->glyphs;
    withoutPixels->kerning = rendered->kerning;
    withoutPixels->lineHeight = rendered->lineHeight;
    withoutPixels->ascent = rendered->ascent;
    return keptFonts().replace(key, std::move(withoutPixels));
}

}  // namespace

bool TrueTypeFontMaker::uploadIfRendered(const AssetFile& face, const FontParameters& parameters,
                                         TextureStore& store) {
    const std::string key = fontKey(fileStamp(face), parameters);
    const std::shared_ptr<const RenderedFont> rendered = keptFonts().find(key);
    if (!rendered) {
        return false;
    }
    if (pagesInStore(store, key, rendered->pageCount).empty()) {
        if (rendered->pages.empty()) {
            return false;  // its pixels went with another device: the font renders them again
        }
        putPagesInStore(store, key, rendered);
    }
    letPixelsGo(key, rendered);
    return true;
}

TrueTypeFontMaker::TrueTypeFontMaker(const AssetFile& file) : fileName_(file.name()) {
    if (!file.exists()) {
        throw PlatformError(fileName_, "file not found in the asset folder");
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        throw PlatformError(fileName_, "the font library could not be started");
    }
    library_ = library;
    // FreeType reads only the tables it needs straight from the file.
    FT_Face f = nullptr;
    if (FT_New_Face(library, file.path().string().c_str(), 0, &f) != 0) {
        release();
        throw PlatformError(fileName_, "not a font file (FreeType cannot read it)");
    }
    face_ = f;
    fileStamp_ = fileStamp(file);
}

TrueTypeFontMaker::~TrueTypeFontMaker() {
    release();
}

void TrueTypeFontMaker::release() {
    if (face_ != nullptr) {
        FT_Done_Face(face(face_));
        face_ = nullptr;
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(lib(library_));
        library_ = nullptr;
    }
}

void TrueTypeFontMaker::setSize(const FontParameters& parameters) {
    if (face_ == nullptr) {
        throw PlatformError(fileName_, "the font maker was already released");
    }
    if (parameters.size <= 0 ||
        FT_Set_Pixel_Sizes(face(face_), 0, static_cast<FT_UInt>(parameters.size)) != 0) {
        throw PlatformError(fileName_,
                            "cannot be rendered at " + std::to_string(parameters.size) + " px");
    }
}

bool TrueTypeFontMaker::renderAhead(const FontParameters& parameters) {
    setSize(parameters);
    bool renderedNow = false;
    keptOrRendered(face(face_), fileStamp_, parameters, fileName_, renderedNow);
    return renderedNow;
}

std::unique_ptr<GlyphFont> TrueTypeFontMaker::makeFont(const FontParameters& parameters) {
    setSize(parameters);
    bool renderedNow = false;
    std::shared_ptr<const RenderedFont> rendered =
        keptOrRendered(face(face_), fileStamp_, parameters, fileName_, renderedNow);
    const std::string key = fontKey(fileStamp_, parameters);
    auto renderAgain = [&] {
        if (rendered->pages.empty()) {  // let go once on a device that is gone
            rendered = keptFonts().replace(key, renderFont(face(face_), parameters, fileName_));
        }
    };
    TextureStore* store = runtime().textures;
    if (store == nullptr) {
        renderAgain();
        std::vector<std::unique_ptr<TextureImage>> pages;
        for (const CoveragePage& page : rendered->pages) {
            pages.push_back(TextureImage::fromCoverage(page.side, page.side, page.coverage.data(),
                                                       renderDevice()));
        }
        return std::make_unique<GlyphFont>(std::move(pages), rendered->glyphs, rendered->kerning,
                                           rendered->lineHeight, rendered->ascent,
                                           parameters.colour);
    }
    // Fonts of the same glyphs share their pages, kept in the store.
    std::vector<const TextureImage*> pages = pagesInStore(*store, key, rendered->pageCount);
    if (pages.empty()) {
        renderAgain();
        pages = putPagesInStore(*store, key, rendered);
    }
    rendered = letPixelsGo(key, rendered);
    return std::make_unique<GlyphFont>(std::move(pages), rendered->glyphs, rendered->kerning,
                                       rendered->lineHeight, rendered->ascent, parameters.colour);
}

void forgetRenderedFonts() {
    keptFonts().clear();
}

std::size_t renderedFontsKept() {
    return keptFonts().count();
}

std::size_t fontRenders() {
    return renders;
}

}  // namespace platform

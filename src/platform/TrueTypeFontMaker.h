#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Files.h"
#include "platform/GlyphFont.h"

namespace platform {

class TextureStore;

// What a font is made with. Glyphs not in the face are left out.
struct FontParameters {
    int size = 16;  // pixels
    Color colour = Color::white;
    std::u32string characters;
    bool kerning = true;

    void setCharacters(std::string_view utf8) { characters = decodeUtf8(utf8); }
    void setCharacters(std::u32string chars) { characters = std::move(chars); }
};

// A font whose glyphs can be rendered before the font is made: its face file in the asset
// folder and its parameters (the colour does not matter).
struct FontAhead {
    std::string faceFile;
    FontParameters parameters;
};

// Makes bitmap fonts from a TrueType (or any FreeType-readable) file of the asset folder.
// Glyphs rendered for a font are kept (within a budget) and used again for a font asked
// for with the same file, unchanged, at the same size with the same characters and
// kerning. The glyph pages of a font go into the running application's texture store and are
// shared by every font made alike (they differ in colour only, which is drawn with); once there,
// their pixels are let go. The maker holds a FreeType library and the face until release() or
// its destruction (face first, then library); the fonts it made do not depend on it. Makers on
// different threads do not share anything but the kept glyphs, which are locked; one maker is used
// by one thread at a time.
class TrueTypeFontMaker {
  public:
    // PlatformError naming the file when it is missing or is not a font.
    explicit TrueTypeFontMaker(const AssetFile& file);
    ~TrueTypeFontMaker();
    TrueTypeFontMaker(const TrueTypeFontMaker&) = delete;
    TrueTypeFontMaker& operator=(const TrueTypeFontMaker&) = delete;

    // A font of those glyphs, on the pages kept for them (rendered and put there first when
    // there are none). PlatformError naming the file for a size FreeType refuses, or after
    // release().
    std::unique_ptr<GlyphFont> makeFont(const FontParameters& parameters);
    // Renders the glyphs of a font made later with `parameters` into the kept glyphs, with
    // no textures and no drawing device (any thread may do it). False when they were kept
    // already. Refuses what makeFont refuses.
    bool renderAhead(const FontParameters& parameters);

    // On the main thread: puts the glyph pages rendered ahead (renderAhead) for a font of
    // `face` with `parameters` into `store`, where makeFont will find them, and lets their
    // pixels go. True when the store holds them afterwards; false when they are not rendered
    // yet.
    static bool uploadIfRendered(const AssetFile& face, const FontParameters& parameters,
                                 TextureStore& store);

    void release();
    bool isReleased() const { return face_ == nullptr && library_ == nullptr; }

  private:
    void setSize(const FontParameters& parameters);

    std::string fileName_;
    std::string fileStamp_;    // the face file's path, size and time of change
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
};

// Drops the glyphs kept for fonts made before, and tells how many fonts are kept.
void forgetRenderedFonts();
std::size_t renderedFontsKept();
// Fonts whose glyphs were rendered (not found kept) in this run, ahead or for a font.
std::size_t fontRenders();

}  // namespace platform

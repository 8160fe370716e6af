#pragma once

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/GlyphFont.h"
#include "platform/TrueTypeFontMaker.h"

namespace screens {

// A font of the game's faces as a screen makes it: its size in pixels and its face name
// (one of FontFactory's). The face is referred to, so a choice can be a constant.
struct FontChoice {
    int size;
    const std::string& face;
};

// Makes the game's fonts from its three TrueType faces. Holds no state: every call makes
// a new font, which belongs to the caller.
class FontFactory {
  public:
    static inline const std::string FACE_ONE = "serif";
    static inline const std::string FACE_TWO = "condensed-bold";
    static inline const std::string FACE_THREE = "sans";

    static inline const std::string FACE_ONE_FILE = "fonts/LiberationSerif-Regular.ttf";
    static inline const std::string FACE_TWO_FILE = "fonts/DejaVuSansCondensed-Bold.ttf";
    static inline const std::string DEFAULT_FACE_FILE = "fonts/DejaVuSans.ttf";

    // The font file for a face name: exact, case-sensitive match, else the default face.
    static const std::string& faceFile(const std::string& faceName);
    // The characters of every font: 32..126, then U+0400..U+044F.
    static std::u32string glyphText();

    // What makeFont renders for `choice` (in any colour): its face file and parameters, so
    // that its glyphs can be rendered ahead.
    static platform::FontAhead ahead(const FontChoice& choice);

    // PlatformError naming the file when the font file is missing or not a font.
    std::unique_ptr<platform::GlyphFont> makeFont(int size, const platform::Color& colour,
                                                  const std::string& faceName) const;
    std::unique_ptr<platform::GlyphFont> makeFont(const FontChoice& choice,
                                                  const platform::Color& colour) const {
        return makeFont(choice.size, colour, choice.face);
    }
};

}  // namespace screens

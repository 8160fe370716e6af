/*
 * Turns a size, colour and face name into a font. Both makeFont and ahead go through faceFile and
 * parametersOf, so glyphs rendered ahead match those of the font made later in file, size and
 * character set.
 */
#include "screens/FontFactory.h"

#include "platform/Files.h"

namespace screens {

namespace {

platform::FontParameters parametersOf(int size, const platform::Color& colour) {
    platform::FontParameters parameters;
    parameters.size = size;
    parameters.colour = colour;
    parameters.setCharacters(FontFactory::glyphText());
    return parameters;
}

}  // namespace

const std::string& FontFactory::faceFile(const std::string& faceName) {
    if (faceName == FACE_ONE) {
        return FACE_ONE_FILE;
    }
    if (faceName == FACE_TWO) {
        return FACE_TWO_FILE;
    }
    // FACE_THREE has no test of its own: "sans" arrives here, just as an unknown name does.
    return DEFAULT_FACE_FILE;
}

// Both ranges include their last character, which gives 95 + 80 = 175 characters.
std::u32string FontFactory::glyphText() {
    std::u32string text;
    for (char32_t c = 32; c <= 126; ++c) {
        text += c;
    }
    for (char32_t c = 0x400; c <= 0x44F; ++c) {
        text += c;
    }
    return text;
}

platform::FontAhead FontFactory::ahead(const FontChoice& choice) {
    return platform::FontAhead{faceFile(choice.face),
                               parametersOf(choice.size, platform::Color::white)};
}

std::unique_ptr<platform::GlyphFont> FontFactory::makeFont(int size, const platform::Color& colour,
                                                           const std::string& faceName) const {
    // An unknown face name does not fail here, since faceFile has already replaced it with the
    // default file.
    const platform::AssetFile file = platform::assetFile(faceFile(faceName));
    auto maker = std::make_unique<platform::TrueTypeFontMaker>(file);
    std::unique_ptr<platform::GlyphFont> font = maker->makeFont(parametersOf(size, colour));
    maker.reset();  // face, then library, before the font is handed over
    return font;
}

}  // namespace screens

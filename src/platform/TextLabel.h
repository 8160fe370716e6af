#pragma once

#include <optional>
#include <string>

#include "platform/Color.h"
#include "platform/GlyphFont.h"
#include "platform/SceneNode.h"

namespace platform {

// How a label draws its text. The font is not owned: whoever made it keeps it alive for
// as long as labels use it. A colour, when set, tints the font's own colour.
struct TextStyle {
    GlyphFont* font = nullptr;
    std::optional<Color> colour;
};

// A text (UTF-8) in one style. Its preferred size is the measured text (one line high
// when empty); with wrapping on, its preferred width is 0 and the text is broken to the
// width it is given. The text is centred vertically and aligned left (the default),
// centred or right within the label's width. It is laid out once for each change of its
// text, font, width or alignment, not in every frame it is drawn.
class TextLabel : public SceneNode {
  public:
    // std::invalid_argument when the style has no font.
    TextLabel(std::string text, const TextStyle& style);

    const std::string& text() const { return text_; }
    // Relayouts the label's table when the preferred size changes.
    void showText(std::string text);

    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);

    bool wrapping() const { return wrapping_; }
    void setWrapping(bool wrap);

    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign align) { alignment_ = align; }

    float prefWidth() const override;
    float prefHeight() const override;
    void draw(QuadBatch& batch, float parentAlpha) override;

  private:
    const GlyphFont::Layout& laidOut() const;

    std::string text_;
    TextStyle style_;
    bool wrapping_ = false;
    TextAlign alignment_ = TextAlign::Left;
    mutable TextLayoutCache layout_;
};

}  // namespace platform

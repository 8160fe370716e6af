/*
 * Measures and draws one text through a layout cache. The preferred sizes and draw share laidOut,
 * and changes that affect the preferred size invalidate the hierarchy. The font must be set before
 * anything is measured, which checked enforces.
 */
#include "platform/TextLabel.h"

#include <stdexcept>

namespace platform {

namespace {

const TextStyle& checked(const TextStyle& style) {
    if (style.font == nullptr) {
        throw std::invalid_argument("a text style needs a font");
    }
    return style;
}

}  // namespace

TextLabel::TextLabel(std::string text, const TextStyle& style)
    : text_(std::move(text)), style_(checked(style)) {
    // Wrapping is still off here, so this is the size of the unbroken text.
    setSize(prefWidth(), prefHeight());
}

void TextLabel::showText(std::string text) {
    if (text == text_) {
        return;
    }
    // Measured before the text is replaced, as the old size can't be had afterwards.
    const float w = prefWidth();
    const float h = prefHeight();
    text_ = std::move(text);
    if (w != prefWidth() || h != prefHeight()) {
        invalidateHierarchy();
    }
}

void TextLabel::setStyle(const TextStyle& style) {
    // checked throws before the assignment, so a rejected style leaves the old one in place.
    style_ = checked(style);
    invalidateHierarchy();
}

void TextLabel::setWrapping(bool wrap) {
    if (wrap != wrapping_) {
        wrapping_ = wrap;
        invalidateHierarchy();
    }
}

const GlyphFont::Layout& TextLabel::laidOut() const {
    // Wrapped, each line is aligned within the width it is broken to; unbroken, the block
    // is placed within the label's width when drawn.
    return wrapping_ ? layout_.get(*style_.font, text_, width(), alignment_)
                     : layout_.get(*style_.font, text_, 0.0f, TextAlign::Left);
}

float TextLabel::prefWidth() const {
    return wrapping_ ? 0.0f : laidOut().size.width;
}

float TextLabel::prefHeight() const {
    // Without a width there is nothing to break the text to, so one line is assumed.
    if (wrapping_ && width() <= 0.0f) {
        return style_.font->lineHeight();
    }
    return std::max(style_.font->lineHeight(), laidOut().size.height);
}

void TextLabel::draw(QuadBatch& batch, float parentAlpha) {
    if (!isShown() || text_.empty()) {
        return;
    }
    const GlyphFont::Layout& text = laidOut();
    Color tint = style_.colour.value_or(Color::white);
    tint.a *= parentAlpha;
    const Point2 p = stagePosition();
    // The upper edge of the text block: at y 100, a label 40 high with 20 of text gives 130,
    // leaving 10 above and below.
    const float top = p.y + (height() + text.size.height) / 2.0f;
    float x = p.x;
    if (!wrapping_) {
        if (alignment_ == TextAlign::Centre) {
            x += (width() - text.size.width) / 2.0f;
        } else if (alignment_ == TextAlign::Right) {
            x += width() - text.size.width;
        }
    }
    style_.font->draw(batch, text, x, top, tint);
}

}  // namespace platform

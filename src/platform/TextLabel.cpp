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
    setSize(prefWidth(), prefHeight());
}

void TextLabel::showText(std::string text) {
    if (text == text_) {
        return;
    }
    const float w = prefWidth();
    const float h = prefHeight();
    text_ = std::move(text);
    if (w != prefWidth() || h != prefHeight()) {
        invalidateHierarchy();
    }
}

void TextLabel::setStyle(const TextStyle& style) {
    style_ = checked(style);
    invalidateHierarchy();
}

void TextLabel::setWrapping(bool wrap) {
    if (wrap != wrapping_) {
        wrapping_ = wrap;
        invalidateHierarchy();
    }
}

float TextLabel::prefWidth() const {
    return wrapping_ ? 0.0f : style_.font->measure(text_).width;
}

float TextLabel::prefHeight() const {
    const float wrapWidth = wrapping_ ? width() : 0.0f;
    if (wrapping_ && wrapWidth <= 0.0f) {
        return style_.font->lineHeight();
    }
    return std::max(style_.font->lineHeight(), style_.font->measure(text_, wrapWidth).height);
}

void TextLabel::draw(QuadBatch& batch, float parentAlpha) {
    if (!isShown() || text_.empty()) {
        return;
    }
    const GlyphFont& font = *style_.font;
    const float wrapWidth = wrapping_ ? width() : 0.0f;
    const GlyphFont::Size text = font.measure(text_, wrapWidth);
    Color tint = style_.colour.value_or(Color::white);
    tint.a *= parentAlpha;
    const Point2 p = stagePosition();
    const float top = p.y + (height() + text.height) / 2.0f;
    if (wrapping_) {
        // Each line is aligned within the width it was broken to.
        font.draw(batch, text_, p.x, top, wrapWidth, alignment_, tint);
        return;
    }
    // One unbroken block: place it within the label's width.
    float x = p.x;
    if (alignment_ == TextAlign::Centre) {
        x += (width() - text.width) / 2.0f;
    } else if (alignment_ == TextAlign::Right) {
        x += width() - text.width;
    }
    font.draw(batch, text_, x, top, 0.0f, TextAlign::Left, tint);
}

}  // namespace platform

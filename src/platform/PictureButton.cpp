/*
 * Turns pointer presses into a toggled checked state, and the pressed and checked states into the
 * picture that is drawn. The constructor registers a Press listener on the button; drawing asks
 * that listener whether a press is in progress, so the button stores no pressed flag itself. The
 * text variant draws the picture first and then a cached text layout over it.
 */
#include "platform/PictureButton.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

// The button's own handling: takes presses like any listener and toggles the checked
// state on a click.
class PictureButton::Press final : public PointerListener {
  public:
    explicit Press(PictureButton& button) : button_(button) {}
    void clicked(float, float) override { button_.setChecked(!button_.isChecked()); }

  private:
    PictureButton& button_;
};

PictureButton::PictureButton(const PictureButtonStyle& style) : style_(style) {
    // addListener hands back a reference to the listener it was given, and press_ keeps its
    // address. isPressed() goes through that pointer, so this listener has to stay alive as long
    // as the button is asked.
    press_ = &addListener(std::make_unique<Press>(*this));
    setSize(prefWidth(), prefHeight());
}

bool PictureButton::isPressed() const {
    return press_->isPressed();
}

const RegionPicture* PictureButton::currentPicture() const {
    // A style without a down picture falls through here, so a pressed button then shows its
    // checked picture if it is checked, else the up one.
    if (isPressed() && style_.down) {
        return &*style_.down;
    }
    if (checked_ && style_.checked) {
        return &*style_.checked;
    }
    return style_.up ? &*style_.up : nullptr;
}

float PictureButton::prefWidth() const {
    float w = 0.0f;
    for (const auto* p : {&style_.up, &style_.down, &style_.checked}) {
        if (*p) {
            w = std::max(w, (*p)->minWidth());
        }
    }
    return w;
}

float PictureButton::prefHeight() const {
    float h = 0.0f;
    for (const auto* p : {&style_.up, &style_.down, &style_.checked}) {
        if (*p) {
            h = std::max(h, (*p)->minHeight());
        }
    }
    return h;
}

void PictureButton::draw(QuadBatch& batch, float) {
    if (!isShown()) {
        return;
    }
    if (const RegionPicture* picture = currentPicture()) {
        const Point2 p = stagePosition();
        picture->draw(batch, p.x, p.y, width(), height());
    }
}

namespace {

// Runs in the initialiser list, so a null font throws before the constructor body measures the
// text through it.
GlyphFont* checkedFont(GlyphFont* font) {
    if (font == nullptr) {
        throw std::invalid_argument("a text button style needs a font");
    }
    return font;
}

}  // namespace

PictureTextButton::PictureTextButton(std::string text, const PictureTextButtonStyle& style)
    : PictureButton(style), text_(std::move(text)), font_(checkedFont(style.font)) {
    // The base constructor has sized the button by its pictures alone, because a virtual call made
    // there doesn't reach this class. Sizing again takes in the text.
    setSize(prefWidth(), prefHeight());
}

float PictureTextButton::prefWidth() const {
    return std::max(PictureButton::prefWidth(),
                    layout_.get(*font_, text_, 0.0f, TextAlign::Left).size.width);
}

float PictureTextButton::prefHeight() const {
    return std::max(PictureButton::prefHeight(),
                    layout_.get(*font_, text_, 0.0f, TextAlign::Left).size.height);
}

void PictureTextButton::draw(QuadBatch& batch, float parentAlpha) {
    if (!isShown()) {
        return;
    }
    PictureButton::draw(batch, parentAlpha);
    const GlyphFont::Layout& text = layout_.get(*font_, text_, 0.0f, TextAlign::Left);
    const Point2 p = stagePosition();
    Color tint = Color::white;
    tint.a = parentAlpha;
    // Adding the text height gives the top of the text, with y going up: in a button 40 high at y
    // 0, a text 20 high starts at 30 and reaches down to 10.
    font_->draw(batch, text, p.x + (width() - text.size.width) / 2.0f,
                p.y + (height() + text.size.height) / 2.0f, tint);
}

}  // namespace platform

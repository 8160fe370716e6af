#pragma once

#include <optional>
#include <string>

#include "platform/GlyphFont.h"
#include "platform/RegionPicture.h"
#include "platform/SceneNode.h"

namespace platform {

// Pictures of a button: up normally, down while pressed, checked while checked. Any may
// be missing; a button with no picture for its state draws none.
struct PictureButtonStyle {
    std::optional<RegionPicture> up;
    std::optional<RegionPicture> down;
    std::optional<RegionPicture> checked;
};

// A button drawn as a picture stretched to its size. Its own listener (the first of its
// listeners) takes presses and toggles the checked state on every click; setChecked
// changes it without that. Preferred size: the largest of its pictures.
class PictureButton : public SceneNode {
  public:
    explicit PictureButton(const PictureButtonStyle& style);

    bool isChecked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }
    bool isPressed() const;

    const PictureButtonStyle& style() const { return style_; }
    // The picture for the current state: down while pressed, else checked while checked,
    // else up (each when the style has one).
    const RegionPicture* currentPicture() const;

    float prefWidth() const override;
    float prefHeight() const override;
    void draw(QuadBatch& batch, float parentAlpha) override;

  private:
    class Press;
    PictureButtonStyle style_;
    bool checked_ = false;
    Press* press_ = nullptr;
};

struct PictureTextButtonStyle : PictureButtonStyle {
    GlyphFont* font = nullptr;  // not owned
};

// A picture button with a text centred on it, in the font's colour. Its preferred size
// also covers the text.
class PictureTextButton : public PictureButton {
  public:
    // std::invalid_argument when the style has no font.
    PictureTextButton(std::string text, const PictureTextButtonStyle& style);

    const std::string& text() const { return text_; }
    const GlyphFont& font() const { return *font_; }

    float prefWidth() const override;
    float prefHeight() const override;
    void draw(QuadBatch& batch, float parentAlpha) override;

  private:
    std::string text_;
    GlyphFont* font_;
    mutable TextLayoutCache layout_;  // the text, laid out once
};

}  // namespace platform

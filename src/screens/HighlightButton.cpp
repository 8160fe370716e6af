/*
 * Builds a button that looks the same checked as pressed, so a menu can highlight it through its
 * checked state alone.
 */
#include "screens/HighlightButton.h"

#include "app/WorldUnits.h"

namespace screens {

std::unique_ptr<platform::PictureButton> makeHighlightButton(const platform::WidgetSkin& skin,
                                                             const char* up, const char* down) {
    platform::PictureButtonStyle style;
    style.up = skin.pictureByName(up);
    style.down = skin.pictureByName(down);
    style.checked = skin.pictureByName(down);
    auto button = std::make_unique<platform::PictureButton>(style);
    // The preferred size comes from the style's pictures in pixels, so it is read from the
    // finished button and then scaled.
    button->setSize(button->prefWidth() / app::PIXELS_PER_UNIT,
                    button->prefHeight() / app::PIXELS_PER_UNIT);
    return button;
}

}  // namespace screens

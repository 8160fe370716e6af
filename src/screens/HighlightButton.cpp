#include "screens/HighlightButton.h"

namespace screens {

std::unique_ptr<platform::PictureButton> makeHighlightButton(const platform::WidgetSkin& skin,
                                                             const char* up, const char* down,
                                                             float pixelsPerUnit) {
    platform::PictureButtonStyle style;
    style.up = skin.pictureByName(up);
    style.down = skin.pictureByName(down);
    style.checked = skin.pictureByName(down);
    auto button = std::make_unique<platform::PictureButton>(style);
    button->setSize(button->prefWidth() / pixelsPerUnit, button->prefHeight() / pixelsPerUnit);
    return button;
}

}  // namespace screens

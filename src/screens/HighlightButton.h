#pragma once

#include <memory>

#include "platform/PictureButton.h"
#include "platform/WidgetSkin.h"

namespace screens {

// A highlight button of the menus: up, down, and the down picture again for the checked
// state, sized to its picture in world units.
std::unique_ptr<platform::PictureButton> makeHighlightButton(const platform::WidgetSkin& skin,
                                                             const char* up, const char* down);

}  // namespace screens

#pragma once

#include <map>
#include <string>

#include "platform/PackedAtlas.h"
#include "platform/RegionPicture.h"

namespace platform {

// Pictures by name. The pictures refer to the atlas pages, so the atlases must outlive
// every picture taken from the skin; the skin itself may go as soon as the styles are
// made (they hold copies).
class WidgetSkin {
  public:
    // Every region of the atlas, under its name (a later atlas wins on a clash).
    void addAtlasPictures(const PackedAtlas& atlas);

    // PlatformError naming the skin's atlases and the name when there is none.
    const RegionPicture& pictureByName(const std::string& name) const;
    bool hasPicture(const std::string& name) const { return pictures_.contains(name); }

  private:
    std::map<std::string, RegionPicture> pictures_;
    std::string atlasNames_;
};

}  // namespace platform

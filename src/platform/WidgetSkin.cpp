/*
 * Gathers the regions of any number of atlases into one map from name to picture. The atlas file
 * names are joined along the way, as in "a, b", and serve only to tell a failed lookup where it
 * searched.
 */
#include "platform/WidgetSkin.h"

#include "platform/Error.h"

namespace platform {

void WidgetSkin::addAtlasPictures(const PackedAtlas& atlas) {
    for (const PackedAtlas::NamedRegion& r : atlas.regions()) {
        pictures_.insert_or_assign(r.name, RegionPicture(r.region));
    }
    atlasNames_ += (atlasNames_.empty() ? "" : ", ") + atlas.fileName();
}

const RegionPicture& WidgetSkin::pictureByName(const std::string& name) const {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) {
        throw PlatformError(atlasNames_.empty() ? std::string("empty skin") : atlasNames_,
                            "no picture named \"" + name + "\"");
    }
    return it->second;
}

}  // namespace platform

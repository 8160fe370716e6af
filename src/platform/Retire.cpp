#include "platform/Retire.h"

#include <vector>

namespace platform {
namespace {
std::vector<std::unique_ptr<Retired>>& graveyard() {
    static std::vector<std::unique_ptr<Retired>> items;
    return items;
}
}  // namespace

void detail::retireBox(std::unique_ptr<Retired> box) {
    graveyard().push_back(std::move(box));
}

void collectRetired() {
    // Destroying one item may retire more; keep going until nothing is left.
    while (!graveyard().empty()) {
        std::vector<std::unique_ptr<Retired>> batch;
        batch.swap(graveyard());
        for (auto& item : batch) {
            item.reset();
        }
    }
}

}  // namespace platform

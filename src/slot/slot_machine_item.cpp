/*
 * Keeps the loader and the symbols it made in function-local statics, so the list is built at the
 * first `Container` call, whichever code makes it. Without a loader an empty list is cached.
 */
#include "slot/slot_machine_item.h"

#include <optional>

namespace sr {

namespace {
std::function<std::vector<SlotMachineItem>()>& Loader() {
    static std::function<std::vector<SlotMachineItem>()> loader;
    return loader;
}
std::optional<std::vector<SlotMachineItem>>& Cache() {
    static std::optional<std::vector<SlotMachineItem>> cache;
    return cache;
}
}  // namespace

const std::vector<SlotMachineItem>& SlotMachineDatabase::Container() {
    auto& cache = Cache();
    if (!cache) cache = Loader() ? Loader()() : std::vector<SlotMachineItem>{};
    return *cache;
}

// Dropping the cache ends the life of the old list: references from `Container` and pointers into
// it don't survive this call.
void SlotMachineDatabase::SetLoader(std::function<std::vector<SlotMachineItem>()> loader) {
    Loader() = std::move(loader);
    Cache().reset();
}

const SlotMachineItem* SlotMachineDatabase::First(const std::vector<SlotMachineItem>& items, sr::SlotType type) {
    for (const auto& item : items)
        if (item.SlotType() == type) return &item;
    return nullptr;
}

}  // namespace sr

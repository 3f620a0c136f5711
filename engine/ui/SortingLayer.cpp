/*
 * Keeps one process-wide list of layer names and translates between a name, its place in the list
 * and its drawing rank. Since an id is a position, replacing the list can change what an existing
 * id refers to.
 */
#include "engine/ui/SortingLayer.h"

#include <mutex>

namespace engine {
namespace {
struct Layers {
    std::mutex mutex;
    std::vector<std::string> names{"Default", "GUI", "GUI Effect"};
};
Layers& TheLayers() {
    static Layers l;
    return l;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    if (names.empty()) names.push_back("Default");
    auto& l = TheLayers();
    std::lock_guard lock(l.mutex);
    l.names = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() { return TheLayers().names; }

int SortingLayer::NameToID(std::string_view name) {
    const auto& names = TheLayers().names;
    // The first match wins if a name occurs twice.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SortingLayer::IDToName(int id) {
    const auto& names = TheLayers().names;
    if (id < 0 || id >= static_cast<int>(names.size())) return {};
    return names[static_cast<size_t>(id)];
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    int id = NameToID(name);
    if (id >= 0) return id;
    // In the initial list "GUI" ranks 1 and an unknown name 0; a list without "Default" also falls
    // back to 0.
    int fallback = NameToID("Default");
    return fallback >= 0 ? fallback : 0;
}

int SortingLayer::GetLayerValueFromID(int id) { return id >= 0 && id < static_cast<int>(layers().size()) ? id : 0; }

}  // namespace engine

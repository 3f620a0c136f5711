#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's ordered list of sorting layers; a later layer draws above an earlier one.
// A layer's id is its place in the list.
class SortingLayer {
public:
    // Replaces the list (project settings); an empty list keeps "Default" alone.
    static void SetLayers(std::vector<std::string> names);
    [[nodiscard]] static const std::vector<std::string>& layers();
    // -1 for an unknown name.
    [[nodiscard]] static int NameToID(std::string_view name);
    [[nodiscard]] static std::string IDToName(int id);
    // Drawing rank of a layer; an unknown name ranks as "Default".
    [[nodiscard]] static int GetLayerValueFromName(std::string_view name);
    [[nodiscard]] static int GetLayerValueFromID(int id);
};

}  // namespace engine

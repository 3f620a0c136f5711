#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// A text or byte resource (localisation tables, key=value files).
class TextAsset final : public Object {
    LUMORA_OBJECT(TextAsset, Object)
public:
    TextAsset() = default;
    explicit TextAsset(std::string content) : text(std::move(content)) {}

    [[nodiscard]] std::string_view bytes() const noexcept { return text; }

    std::string text;
};

}  // namespace engine

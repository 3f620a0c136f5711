#pragma once
#include <cstddef>

#include <nlohmann/json.hpp>

namespace lumora_test {

// Equal values of equal kinds all the way down (the library's own == calls 5 and 5u equal).
inline bool SameKinds(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a != b) return false;
    if (a.is_array())
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameKinds(a[i], b[i])) return false;
    if (a.is_object())
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!SameKinds(it.value(), b.at(it.key()))) return false;
    return true;
}

}  // namespace lumora_test

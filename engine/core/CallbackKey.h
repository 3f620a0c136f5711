#pragma once
#include <array>
#include <cstdint>
#include <typeinfo>

namespace engine {

// What makes two callbacks "the same": the target and the method they call, or, for a callable
// that is neither, the one binding that all its copies share.
struct CallbackKey {
    const void* target = nullptr;
    // Instance id of an engine object target, so that a new object at a freed address never
    // matches a callback of the destroyed one.
    int targetId = 0;
    const std::type_info* kind = nullptr;
    std::array<unsigned char, 16> method{};
    std::uint64_t serial = 0;

    [[nodiscard]] bool IsEmpty() const noexcept { return kind == nullptr && serial == 0; }

    friend bool operator==(const CallbackKey& a, const CallbackKey& b) noexcept {
        bool sameKind = a.kind == b.kind || (a.kind && b.kind && *a.kind == *b.kind);
        return sameKind && a.target == b.target && a.targetId == b.targetId && a.method == b.method &&
               a.serial == b.serial;
    }
};

}  // namespace engine

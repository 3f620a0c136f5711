#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class TypeInfo;

// The children of one parent with many, sorted into a grid of cells by where they, or anything
// below them, could take the pointer: the raycast areas of the enabled graphics of active
// objects, in the parent's own space. A raycast then visits only the children of the cell under
// the pointer, in sibling order, instead of every child. Whatever a cell leaves out cannot be
// hit there, so the answer is the one a walk over all children gives. The index holds while the
// scenes' structure, the parent's rectangle and everything below the parent stay as they were;
// the parent itself may move, scale or turn.
class RaycastChildIndex {
public:
    struct Types {
        const TypeInfo* graphic;
        const TypeInfo* mask;
    };

    // Brings the index up to date for one look at `parent` (its rectangle `rect`); false when
    // the look should visit every child instead: some child cannot be placed in the parent's
    // plane (turned about another axis than the one facing the pointer), or the children keep
    // moving. Sorting them again at nearly every look costs more than walking them, so a parent
    // that changed within kSteadyLooks looks of its last sorting is walked child by child until
    // it has held still for that many looks.
    bool Refresh(const GameObject& parent, const Rect& rect, const Types& types);
    static constexpr int kSteadyLooks = 8;
    // Still a true picture of `parent`'s children when the parent's rectangle is `rect`.
    [[nodiscard]] bool Describes(const GameObject& parent, const Rect& rect) const noexcept;
    // Sorts the children again; false when some child cannot be placed in the parent's plane.
    bool Build(const GameObject& parent, const Rect& rect, const Types& types);
    // Indices into the parent's children that may be hit at `point` (parent space), rising.
    [[nodiscard]] std::span<const std::uint32_t> At(Vector2 point) const noexcept;

    [[nodiscard]] const GameObject* parent() const noexcept { return parent_; }
    // When the raycasts last used this index, to choose which one to drop.
    std::uint64_t lastUse = 0;

private:
    // What the index is (or is to be) a picture of.
    void Key(const GameObject& parent, const Rect& rect);
    [[nodiscard]] int Column(float x) const noexcept;
    [[nodiscard]] int Row(float y) const noexcept;

    const GameObject* parent_ = nullptr;
    Ref<GameObject> parentRef_;
    std::uint64_t structure_ = 0;
    std::uint64_t moves_ = 0;
    Rect rect_{};
    bool usable_ = false;
    // Looks since the key last changed, and whether the index waits for the children to settle.
    int looks_ = 0;
    bool waiting_ = false;
    // columns x rows cells over `area_`; cellStart_ has one entry more than there are cells.
    Rect area_{};
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellChildren_;
    // Per child while building: where it can be hit, and whether anything can.
    std::vector<Rect> bounds_;
    std::vector<std::uint8_t> hittable_;
    std::vector<std::uint32_t> cursor_;
};

}  // namespace engine

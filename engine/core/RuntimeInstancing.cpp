#include "engine/core/Runtime.h"

#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

// Copies of objects and templates (Instantiate): the structure first, then every field through
// the reflection, with references inside the copied tree remapped to the copies.
namespace engine {
namespace {
// Originals paired with their copies: the pairs in the order they were made, and an
// open-addressed index over them by original, so that building it sorts nothing and a lookup
// is a probe or two.
class CloneMap {
public:
    void Reset(std::size_t expected) {
        entries_.clear();
        entries_.reserve(expected);
        Rehash(expected);
    }
    void Add(const Object* original, Object* copy) {
        if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(entries_.size() + 1);
        entries_.emplace_back(original, copy);
        Place(original, static_cast<std::uint32_t>(entries_.size()));
    }
    [[nodiscard]] Object* Find(const Object* original) const noexcept {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Slot(original);; i = (i + 1) & mask) {
            const std::uint32_t at = slots_[i];
            if (!at) return nullptr;
            if (entries_[at - 1].first == original) return entries_[at - 1].second;
        }
    }
    [[nodiscard]] const std::vector<std::pair<const Object*, Object*>>& Entries() const noexcept { return entries_; }

private:
    // Fibonacci hashing: the top bits of the product spread pointers that differ only low down.
    [[nodiscard]] std::size_t Slot(const Object* p) const noexcept {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) *
                                         0x9E3779B97F4A7C15ull) >> shift_);
    }
    void Place(const Object* original, std::uint32_t index) noexcept {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Slot(original);; i = (i + 1) & mask)
            if (!slots_[i]) {
                slots_[i] = index;
                return;
            }
    }
    // At most half full, so that every probe ends soon at an empty slot.
    void Rehash(std::size_t count) {
        std::size_t capacity = 16;
        shift_ = 60;
        while (capacity < count * 2) {
            capacity *= 2;
            --shift_;
        }
        slots_.assign(capacity, 0);
        for (std::size_t i = 0; i < entries_.size(); ++i) Place(entries_[i].first, static_cast<std::uint32_t>(i + 1));
    }

    std::vector<std::pair<const Object*, Object*>> entries_;
    std::vector<std::uint32_t> slots_;  // 1 + index into entries_, 0 for empty
    int shift_ = 60;
};

class MapClone final : public CloneContext {
public:
    explicit MapClone(const CloneMap& m) : map_(m) {}
    Object* Remap(Object* original) const override {
        if (!original) return nullptr;
        Object* copy = map_.Find(original);
        return copy ? copy : original;
    }

private:
    const CloneMap& map_;
};
}  // namespace

struct Runtime::CloneScratch {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
};

void Runtime::CloneScratchDeleter::operator()(CloneScratch* scratch) const noexcept { delete scratch; }

namespace {
bool HasRect(const GameObject& go) { return go.transform() && go.transform()->IsRect(); }

std::size_t CountParts(const GameObject& go) {
    std::size_t n = 1 + go.Components().size();
    for (const auto& child : go.Children()) n += CountParts(*child);
    return n;
}

// `pairs` holds (original, copy) for every component; `map` every object and component.
void CopyStructure(const GameObject& src, GameObject& dst, CloneMap& map,
                   std::vector<std::pair<const Component*, Component*>>& pairs) {
    map.Add(&src, &dst);
    dst.SetTag(src.tag());
    dst.SetLayer(src.layer());
    const auto& comps = src.Components();
    dst.Reserve(comps.size(), src.Children().size());
    for (size_t i = 0; i < comps.size(); ++i) {
        const Component* c = comps[i].get();
        Component* copy = nullptr;
        if (i == 0) {
            copy = dst.transform();
        } else {
            auto fresh = c->GetType().CreateComponent();
            if (!fresh) {
                Log::Error("Cannot copy component " + c->GetType().FullName() + " of " + src.ToString());
                continue;
            }
            copy = dst.AddComponentInstance(std::move(fresh));
        }
        copy->SetEnabled(c->enabled());
        map.Add(c, copy);
        pairs.emplace_back(c, copy);
    }
    for (const auto& child : src.Children()) {
        GameObject* cc = GameObject::CreateChildOfLoose(child->GetName(), dst, HasRect(*child));
        CopyStructure(*child, *cc, map, pairs);
        cc->SetActive(child->activeSelf());
    }
}
}  // namespace

Object* Object::InstantiateMapped(const Object* original, Transform* parent) {
    if (!original) return nullptr;
    const GameObject* go = dynamic_cast<const GameObject*>(original);
    const Component* comp = nullptr;
    if (!go) {
        comp = dynamic_cast<const Component*>(original);
        if (!comp || !comp->gameObject()) return nullptr;
        go = comp->gameObject();
    }
    std::unordered_map<const Object*, Object*> map;
    GameObject* copy = Runtime::Current().InstantiateInto(*go, parent, false, &map);
    if (!copy) return nullptr;
    if (!comp) return copy;
    auto it = map.find(comp);
    return it == map.end() ? nullptr : it->second;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return InstantiateInto(original, parent, worldPositionStays, nullptr);
}

GameObject* Runtime::InstantiateInto(const GameObject& original, Transform* parent, bool worldPositionStays,
                                     std::unordered_map<const Object*, Object*>* outMap) {
    const std::size_t parts = CountParts(original);
    // A copy started while another is being built (from a component's constructor) finds no
    // scratch here and makes its own.
    ScratchPtr scratch = std::move(cloneScratch_);
    if (!scratch) scratch = ScratchPtr(new CloneScratch);
    CloneMap& map = scratch->map;
    auto& pairs = scratch->pairs;
    map.Reset(parts);
    pairs.clear();
    pairs.reserve(parts);
    std::unique_ptr<GameObject> root = GameObject::CreateLoose(original.GetName() + "(Clone)", HasRect(original));
    CopyStructure(original, *root, map, pairs);
    if (outMap) outMap->insert(map.Entries().begin(), map.Entries().end());
    MapClone ctx(map);
    for (auto& [src, dst] : pairs)
        for (const FieldInfo* f : src->GetType().AllFields()) f->copy(*dst, *src, ctx);
    // Handed back before the copy wakes, since Awake may instantiate in its turn; an outsized
    // copy does not keep its buffers for the rest of the world's life.
    constexpr std::size_t kKeptParts = 1 << 16;
    if (parts <= kKeptParts) cloneScratch_ = std::move(scratch);
    scratch.reset();
    root->activeSelf_ = original.activeSelf();
    GameObject* result = root.get();
    Vector3 worldPos = original.transform()->position();
    if (parent && parent->gameObject()) {
        GameObject::Attach(std::move(root), parent->gameObject(), parent->gameObject()->scene_, -1);
    } else {
        GameObject::Attach(std::move(root), nullptr, &TargetSceneForNewObject(), -1);
    }
    if (worldPositionStays && result->transform()) result->transform()->SetPosition(worldPos);
    return result;
}

}  // namespace engine

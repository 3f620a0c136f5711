#include "engine/core/TypeInfo.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

TypeInfo::TypeInfo(std::string fullName, std::string shortName, const TypeInfo* base)
    : fullName_(std::move(fullName)), shortName_(std::move(shortName)), base_(base) {}

bool TypeInfo::IsA(const TypeInfo& other) const noexcept {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

bool TypeInfo::IsExactTypeOf(const Object& object) const noexcept {
    return native_ && typeid(object) == *native_;
}

void TypeInfo::SetNativeType(const std::type_info& type, detail::FrameCallbacks own) noexcept {
    native_ = &type;
    callbacks_ = own;
    if (base_) {
        // An override may sit in a base whose member this class cannot name (private there).
        callbacks_.update = callbacks_.update || base_->UsesUpdate();
        callbacks_.lateUpdate = callbacks_.lateUpdate || base_->UsesLateUpdate();
    }
}

bool TypeInfo::IsComponent() const noexcept { return IsA(Component::StaticType()); }

const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
    std::call_once(allFieldsOnce_, [this] {
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (const auto& f : (*it)->fields) allFields_.push_back(&f);
    });
    return allFields_;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& f : t->fields)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& m : t->methods)
            if (m.name == name) return &m;
    return nullptr;
}

std::unique_ptr<Object> TypeInfo::CreateObject() const { return factory_ ? factory_() : nullptr; }

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    if (!factory_ || !IsComponent()) return nullptr;
    return std::unique_ptr<Component>(static_cast<Component*>(factory_().release()));
}

namespace {
// Names are looked up once per object, component and reference of every document read, from any
// thread, while registration happens almost only at start-up. So lookups read an open-addressed
// table without a lock: a slot, once filled, only ever changes to another published entry, and a
// table that grows is replaced whole, the old one kept until exit for readers still in it.
struct Entry {
    std::string name;
    const TypeInfo* type;
    std::size_t hash;
};

struct Table {
    explicit Table(std::size_t capacity) : slots(capacity) {}
    std::vector<std::atomic<const Entry*>> slots;
    std::size_t used = 0;
};

struct Registry {
    std::mutex mutex;
    std::deque<Entry> entries;  // stable addresses, owned here for the whole process
    std::vector<std::unique_ptr<Table>> tables;
    std::atomic<Table*> current{nullptr};
    std::vector<const TypeInfo*> all;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

std::size_t HashName(std::string_view name) noexcept { return std::hash<std::string_view>{}(name); }

// Under the registry's lock. `replace` keeps the later type for a name already present.
void Put(Table& table, const Entry& entry, bool replace) {
    const std::size_t mask = table.slots.size() - 1;
    for (std::size_t i = entry.hash & mask;; i = (i + 1) & mask) {
        const Entry* held = table.slots[i].load(std::memory_order_relaxed);
        if (!held) {
            table.slots[i].store(&entry, std::memory_order_release);
            ++table.used;
            return;
        }
        if (held->hash == entry.hash && held->name == entry.name) {
            if (replace) table.slots[i].store(&entry, std::memory_order_release);
            return;
        }
    }
}

void Insert(Registry& r, std::string name, const TypeInfo& type, bool replace) {
    Table* table = r.current.load(std::memory_order_relaxed);
    if (!table || (table->used + 1) * 2 > table->slots.size()) {
        auto grown = std::make_unique<Table>(table ? table->slots.size() * 2 : 1024);
        if (table)
            for (const auto& slot : table->slots)
                if (const Entry* e = slot.load(std::memory_order_relaxed)) Put(*grown, *e, false);
        table = grown.get();
        r.tables.push_back(std::move(grown));
        r.current.store(table, std::memory_order_release);
    }
    const std::size_t hash = HashName(name);
    const Entry& entry = r.entries.emplace_back(Entry{std::move(name), &type, hash});
    Put(*table, entry, replace);
}
}  // namespace

void TypeRegistry::Add(const TypeInfo& type) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    Insert(r, type.FullName(), type, true);
    // A short name shared by two types stays with the first; content then names the full one.
    Insert(r, type.ShortName(), type, false);
    r.all.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Table* table = TheRegistry().current.load(std::memory_order_acquire);
    if (!table) return nullptr;
    const std::size_t hash = HashName(name);
    const std::size_t mask = table->slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Entry* e = table->slots[i].load(std::memory_order_acquire);
        if (!e) return nullptr;
        if (e->hash == hash && e->name == name) return e->type;
    }
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.all;
}

}  // namespace engine

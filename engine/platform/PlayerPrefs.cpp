#include "engine/platform/PlayerPrefs.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {
namespace {

// The store read into memory for the current world and data folder. Each world reads the
// folder's file afresh, so writes that one world never saved do not show up in the next.
struct PreferencesModule final : RuntimeModule {
    explicit PreferencesModule(Runtime&) {}
    std::shared_ptr<PreferencesStore> store;
    unsigned long long generation = 0;
};

// The file is read before the store is kept, because a corrupt file logs, and a log sink may
// itself read a preference.
std::shared_ptr<PreferencesStore> Store() {
    unsigned long long generation = DataFolder::Generation();
    auto& held = Runtime::Current().Module<PreferencesModule>();
    if (held.store && held.generation == generation) return held.store;
    auto store = std::make_shared<PreferencesStore>(DataFolder::Path() / PlayerPrefs::kFileName);
    store->Load();
    if (held.store && held.generation == generation) return held.store;
    held.store = store;
    held.generation = generation;
    return store;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store()->GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store()->SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store()->GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store()->SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store()->GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store()->SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store()->HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store()->DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store()->DeleteAll(); }
bool PlayerPrefs::Save() { return Store()->Save(); }
std::string PlayerPrefs::SaveError() { return Store()->saveError(); }

}  // namespace engine

#include "engine/platform/PlayerPrefs.h"

#include <memory>
#include <mutex>

#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {
namespace {

std::mutex g_mutex;
std::shared_ptr<PreferencesStore> g_store;
unsigned long long g_generation = 0;

// The store for the current data folder. The file is read outside the lock, because a corrupt
// file logs, and a log sink may itself read a preference.
std::shared_ptr<PreferencesStore> Store() {
    unsigned long long generation = DataFolder::Generation();
    {
        std::lock_guard lock(g_mutex);
        if (g_store && g_generation == generation) return g_store;
    }
    auto store = std::make_shared<PreferencesStore>(DataFolder::Path() / PlayerPrefs::kFileName);
    store->Load();
    std::lock_guard lock(g_mutex);
    if (g_store && g_generation == generation) return g_store;
    g_store = store;
    g_generation = generation;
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

}  // namespace engine

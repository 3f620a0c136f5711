/*
 * Loads templates by key from JSON files in the content folder and shares each one between
 * requests by counting its holders. LoadAssetAsync registers a request with the runtime; Advance
 * polls it until it is due, and Complete then settles it from the store or the file. The store
 * belongs to a module of the world and requests keep only a weak pointer to it, so a Release after
 * the world has gone changes no count.
 */
#include "engine/content/Addressables.h"

#include <map>
#include <set>

#include "engine/content/ContentFolder.h"
#include "engine/content/DocumentReader.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace engine {
namespace detail {
struct AddressableStore {
    struct Entry {
        std::unique_ptr<GameObject> root;
        // Requests whose holds_ is true; an entry starts at 1 and is erased when this reaches 0.
        int holders = 0;
    };
    double latency = 0;
    // Checked before the loaded content, so a key listed here fails for new requests even while
    // earlier ones still hold its template.
    std::set<std::string, std::less<>> failing;
    std::map<std::string, Entry, std::less<>> loaded;
};
}  // namespace detail

namespace {

class AddressablesModule final : public RuntimeModule {
public:
    explicit AddressablesModule(Runtime&) {}
    std::shared_ptr<detail::AddressableStore> store = std::make_shared<detail::AddressableStore>();
};

detail::AddressableStore& Store() { return *Runtime::Current().Module<AddressablesModule>().store; }

// The key becomes one file name, so separators and the dot names are refused: "a.b" passes, "a/b"
// does not.
bool IsPlainKey(const std::string& key) {
    if (key.empty() || key == "." || key == "..") return false;
    for (char c : key)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace

AddressableRequest::AddressableRequest(std::string key, std::shared_ptr<detail::AddressableStore> store)
    : key_(std::move(key)), store_(store) {
    if (auto* rt = Runtime::TryCurrent()) {
        startFrame_ = rt->frameCount();
        startTime_ = rt->unscaledTime();
    }
}

AddressableRequest::~AddressableRequest() {
    // A request dropped without Release still gives its hold back, while its world lives.
    if (holds_) Release();
}

// Returns true while the request must be polled again and false once it is done.
bool AddressableRequest::Advance() {
    if (isDone()) return false;
    auto* rt = Runtime::TryCurrent();
    auto m = store_.lock();
    if (!rt || !m) return true;
    if (rt->frameCount() <= startFrame_) return true;
    // The small tolerance keeps rounding from costing a frame: with a start of 2.0 and a latency
    // of 0.5, a clock at 2.4999999999 counts as due.
    if (rt->unscaledTime() + 1e-9 < startTime_ + m->latency) return true;
    Complete();
    return false;
}

// Needs a live store, which Advance has just checked.
void AddressableRequest::Complete() {
    auto m = store_.lock();
    // Released while pending: nothing is loaded and no hold is taken, but Completed is still
    // raised, with a failure.
    if (released_) {
        error_ = "released before it completed";
        status_ = AsyncOperationStatus::Failed;
    } else if (m->failing.count(key_)) {
        error_ = "the content under key \"" + key_ + "\" failed to load";
        status_ = AsyncOperationStatus::Failed;
    } else if (auto it = m->loaded.find(key_); it != m->loaded.end()) {
        ++it->second.holders;
        holds_ = true;
        result_ = it->second.root.get();
        status_ = AsyncOperationStatus::Succeeded;
    } else if (!IsPlainKey(key_)) {
        error_ = "\"" + key_ + "\" is not a valid key";
        status_ = AsyncOperationStatus::Failed;
    } else {
        std::string file = "addressables/" + key_ + ".json";
        std::string readError;
        auto text = ContentFolder::ReadFile(file, readError);
        std::unique_ptr<GameObject> root;
        if (!text) {
            error_ = readError.empty() ? "no content under key \"" + key_ + "\"" : readError;
        } else if (auto doc = DocumentReader::ParseKeeping(std::move(*text), file)) {
            DocumentReader reader(file);
            root = reader.ReadTemplate(doc->Root());
            if (!root) error_ = reader.errors().empty() ? "unreadable content" : reader.errors().front();
        } else {
            error_ = file + " is not valid JSON";
        }
        if (root) {
            // Taken before the move below, which leaves root null; the object itself stays at the
            // same address.
            result_ = root.get();
            m->loaded[key_] = detail::AddressableStore::Entry{std::move(root), 1};
            holds_ = true;
            status_ = AsyncOperationStatus::Succeeded;
        } else {
            status_ = AsyncOperationStatus::Failed;
        }
    }
    if (status_ == AsyncOperationStatus::Failed) Log::Error("Addressables: request for \"" + key_ + "\" failed: " + error_);
    SetProgress(1.0f);
    Finish();
    // Raised last, so handlers see the final status, result and error.
    Completed.Invoke(*this);
}

void AddressableRequest::Abandon(const std::string& error) {
    if (isDone()) return;
    status_ = AsyncOperationStatus::Failed;
    result_.Reset();
    error_ = error;
    Log::Error("Addressables: request for \"" + key_ + "\" failed: " + error_);
    SetProgress(1.0f);
    Finish();
    Completed.Invoke(*this);
}

// Marks the request even when it holds nothing, which is how Complete learns of an early release.
// Clearing holds_ makes a second call harmless to the count.
void AddressableRequest::Release() {
    released_ = true;
    if (!holds_) return;
    holds_ = false;
    result_.Reset();
    auto m = store_.lock();
    if (!m) return;
    auto it = m->loaded.find(key_);
    // With two holders, the first release leaves 1 and keeps the template; the second reaches 0
    // and destroys it.
    if (it != m->loaded.end() && --it->second.holders <= 0) m->loaded.erase(it);
}

AsyncOperationHandle Addressables::LoadAssetAsync(std::string key) {
    auto& rt = Runtime::Current();
    auto request = std::make_shared<AddressableRequest>(std::move(key), rt.Module<AddressablesModule>().store);
    rt.RegisterOperation(request);
    return AsyncOperationHandle(std::move(request));
}

std::filesystem::path Addressables::SourceOf(const std::string& key) {
    return ContentFolder::Path() / "addressables" / (key + ".json");
}

void Addressables::Release(AsyncOperationHandle& handle) {
    handle.Release();
    handle = AsyncOperationHandle();
}

// Read at each poll, so a change also affects requests already waiting.
void Addressables::SetLatency(double seconds) { Store().latency = seconds < 0 ? 0 : seconds; }

void Addressables::SetFailing(const std::string& key, bool failing) {
    auto& m = Store();
    if (failing) m.failing.insert(key);
    else m.failing.erase(key);
}

int Addressables::LoadedCount() { return static_cast<int>(Store().loaded.size()); }

}  // namespace engine

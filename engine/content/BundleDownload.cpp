/*
 * Fetches bundle files with libcurl on worker threads and turns them into AssetBundle objects on
 * the main thread. Start picks the cached file or a part file and launches a worker that
 * downloads, parses and publishes its result in a shared BundleTransfer. Advance polls that
 * transfer, takes the document and reads every entry before the operation succeeds. A fresh file
 * then waits for Keep or Drop. The transfer's mutex guards the handover, and DownloadWorkers joins
 * the threads at the latest when the world ends.
 */
#include "engine/content/BundleDownload.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/content/DocumentReader.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/TemporaryFile.h"

namespace engine {

namespace detail {
// Shared by the main thread and one worker. The address, paths, options and `cached` are set
// before the thread starts and do not change later; the result fields, `finished` and `taken`
// change under the mutex.
struct BundleTransfer {
    std::string url;
    std::filesystem::path partFile;
    std::filesystem::path cacheFile;
    BundleDownloadOptions options;

    // Atomic because the worker polls it during the transfer without taking the mutex.
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable doneSignal;
    bool finished = false;
    std::string error;
    long responseCode = 0;
    // The file already sits in the cache: only read and parse it.
    bool cached = false;
    // The parsed document once the file is in hand; parsing a large bundle takes long enough
    // that it must not hold up a frame.
    std::optional<JsonDocument> document;
    // Set once the main thread has taken the result; a fresh file left unread when the world
    // ends is removed then.
    bool taken = false;

    // Worker-only state.
    std::FILE* out = nullptr;
    std::size_t received = 0;
    // Tells a body over the size cap from a failed disk write, since WriteBody returns 0 for both.
    bool overCap = false;
};
}  // namespace detail

namespace {

// Guards g_defaults, which is copied under the lock so that a running download keeps the options
// it started with.
std::mutex g_defaultsMutex;
BundleDownloadOptions g_defaults;

// Worker threads of the world's downloads; the world waits for them (cancelled) when it ends.
class DownloadWorkers final : public RuntimeModule {
public:
    explicit DownloadWorkers(Runtime&) {}
    ~DownloadWorkers() override {
        // Every transfer is told to stop before the first join, so the workers wind down together
        // and the waits do not add up.
        for (auto& w : workers) w.transfer->cancel = true;
        for (auto& w : workers) {
            if (w.thread.joinable()) w.thread.join();
            std::error_code ec;
            // The join above means the worker no longer writes to the part file when it is
            // removed.
            if (!w.transfer->taken) std::filesystem::remove(w.transfer->partFile, ec);
        }
    }
    struct Worker {
        std::thread thread;
        std::shared_ptr<detail::BundleTransfer> transfer;
    };
    // Drops workers whose result the main thread has taken. `finished` is set at the very end of
    // Transfer, so the join here is short. A result not yet taken keeps its entry, which the
    // destructor needs to find the part file.
    void Reap() {
        for (auto it = workers.begin(); it != workers.end();) {
            bool over;
            {
                std::lock_guard lock(it->transfer->mutex);
                over = it->transfer->finished && it->transfer->taken;
            }
            if (over) {
                if (it->thread.joinable()) it->thread.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::vector<Worker> workers;
};

// Hashes the address into the cache file name. Bytes are read as unsigned so that characters above
// 127 give the same value on every platform. Changing either constant renames every entry, and
// files already cached would no longer be found.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool IsHttpAddress(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<detail::BundleTransfer*>(user);
    size_t n = size * count;
    // With a cap of 100 and 90 bytes received, a block of 10 is written and a block of 16 is
    // refused. Returning fewer bytes than offered makes libcurl end the transfer with a write
    // error.
    if (t->received + n > t->options.maxBytes) {
        t->overCap = true;
        return 0;
    }
    if (std::fwrite(data, 1, n, t->out) != n) return 0;
    t->received += n;
    return n;
}

// A nonzero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK; this is how `cancel` reaches
// a running transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<detail::BundleTransfer*>(user)->cancel.load() ? 1 : 0;
}

// Writes the body to the part file and returns an empty string on success. `code` keeps the
// caller's 0 when no response arrives. Removing a partial file is left to Transfer.
std::string Download(detail::BundleTransfer& t, long& code) {
    // Workers may get here at the same time; the flag lets one of them set up libcurl while the
    // others wait.
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(t.partFile.parent_path(), ec);
    t.out = std::fopen(t.partFile.c_str(), "wb");
    if (!t.out) {
        error = "cannot write to the bundle cache";
    } else if (CURL* curl = curl_easy_init()) {
        char detail[CURL_ERROR_SIZE] = {0};
        long timeoutMs = static_cast<long>(t.options.timeoutSeconds * 1000.0);
        // libcurl takes 0 as "no timeout", so 0.0004 seconds, which truncates to 0, becomes 1
        // millisecond.
        if (timeoutMs < 1) timeoutMs = 1;
        curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
        // Both lists are needed: the first limits the address itself, the second what a redirect
        // may lead to.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Keeps libcurl from using signals for timeouts, which does not work well with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Stops early when the server announces too large a size; the count in WriteBody covers
        // bodies sent without a length.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        // Progress is not called unless this is 0, and cancelling would then have no effect.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
        CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        // Checked first, because a body over the cap otherwise shows up as a plain write error.
        if (rc == CURLE_FILESIZE_EXCEEDED || t.overCap) {
            error = "the bundle is larger than the size cap of " + std::to_string(t.options.maxBytes) + " bytes";
        } else if (rc == CURLE_ABORTED_BY_CALLBACK && t.cancel) {
            error = "the download was cancelled";
        } else if (rc != CURLE_OK) {
            error = std::string(curl_easy_strerror(rc));
            if (detail[0]) error += std::string(": ") + detail;
        } else if (code < 200 || code >= 300) {
            error = "HTTP error " + std::to_string(code);
        }
        curl_easy_cleanup(curl);
    } else {
        error = "cannot start a transfer";
    }
    if (t.out) {
        // Closing flushes buffered data, so a full disk may show only here. An earlier error is
        // kept because it is nearer the cause.
        if (std::fclose(t.out) != 0 && error.empty()) error = "cannot write to the bundle cache";
        t.out = nullptr;
    }
    return error;
}

// Reads and parses the bundle file; the error text on failure.
std::string ParseFile(const std::filesystem::path& file, std::size_t limit, std::optional<JsonDocument>& document) {
    std::string error;
    std::optional<std::string> text = FileReader::Read(file, limit, error);
    if (!text) return "cannot read the bundle file: " + error;
    document = DocumentReader::TryParseKeeping(std::move(*text), file.filename().string(), error);
    return document ? std::string() : "the downloaded file is not a bundle: " + error;
}

// The worker: fetches the file (unless it is cached) and parses it. A fresh file stays beside
// the cache until the main thread has read it whole; only then is it moved in.
void Transfer(detail::BundleTransfer& t) {
    std::string error;
    long code = 0;
    std::optional<JsonDocument> document;
    const std::filesystem::path& file = t.cached ? t.cacheFile : t.partFile;
    // An exception that leaves a thread's function ends the program, so failures in here become
    // error text for the main thread.
    try {
        if (!t.cached) error = Download(t, code);
        if (error.empty() && !t.cancel) error = ParseFile(file, t.options.maxBytes, document);
    } catch (const std::bad_alloc&) {
        document.reset();
        error = "not enough memory to read the bundle";
    } catch (const std::exception& e) {
        document.reset();
        error = std::string("the bundle could not be read: ") + e.what();
    }
    std::error_code ec;
    // A failed read removes the file, cached or fresh. After a cancel only the part file goes,
    // since the cancel says nothing against a cached one.
    if (!error.empty() && !t.cancel) std::filesystem::remove(file, ec);
    if (!error.empty() && t.cancel) std::filesystem::remove(t.partFile, ec);
    // All results are stored under one lock, so whoever sees `finished` set also sees the rest.
    // The file removals above are over by then.
    std::lock_guard lock(t.mutex);
    t.error = std::move(error);
    t.responseCode = code;
    t.document = std::move(document);
    t.finished = true;
    t.doneSignal.notify_all();
}

}  // namespace

BundleDownload::BundleDownload(std::string url, long long startFrame) : url_(std::move(url)), startFrame_(startFrame) {}

BundleDownload::~BundleDownload() {
    std::error_code ec;
    if (!freshFile_.empty()) std::filesystem::remove(freshFile_, ec);
}

void BundleDownload::SetDefaultOptions(BundleDownloadOptions options) {
    std::lock_guard lock(g_defaultsMutex);
    g_defaults = options;
}

std::filesystem::path BundleDownload::CacheFolder() { return DataFolder::Path() / "bundles"; }

// Sixteen hex digits with leading zeros, ".bundle" and the terminator take 24 of the 32
// characters.
std::filesystem::path BundleDownload::CachePathFor(std::string_view url) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bundle", static_cast<unsigned long long>(Fnv1a(url)));
    return CacheFolder() / name;
}

std::shared_ptr<BundleDownload> BundleDownload::Start(std::string url) {
    BundleDownloadOptions options;
    {
        std::lock_guard lock(g_defaultsMutex);
        options = g_defaults;
    }
    return Start(std::move(url), options);
}

std::shared_ptr<BundleDownload> BundleDownload::Start(std::string url, BundleDownloadOptions options) {
    auto& rt = Runtime::Current();
    auto op = std::make_shared<BundleDownload>(url, rt.frameCount());
    // Registered before any check, so that even a refused address fails through Advance in a later
    // frame, and the caller always gets an operation to wait for.
    rt.RegisterOperation(op);
    if (!IsHttpAddress(url)) {
        op->pendingError_ = "only http and https addresses can be downloaded";
        return op;
    }
    op->cacheFile_ = CachePathFor(url);
    std::error_code ec;
    auto t = std::make_shared<detail::BundleTransfer>();
    // The cache is looked at before the network, so a cached bundle loads offline too.
    if (std::filesystem::is_regular_file(op->cacheFile_, ec)) {
        op->fromCache_ = true;
        t->cached = true;
    } else if (Application::internetReachability() == NetworkReachability::NotReachable) {
        // An offline device (or a run started with --offline) sends no request at all.
        op->pendingError_ = "no internet connection";
        return op;
    }
    t->url = std::move(url);
    t->cacheFile = op->cacheFile_;
    t->partFile = TemporaryFile::NameBeside(op->cacheFile_);
    t->options = options;
    op->transfer_ = t;
    auto& workers = rt.Module<DownloadWorkers>();
    workers.Reap();
    // The thread holds its own shared pointer, so the transfer stays valid even if the
    // BundleDownload is destroyed first.
    workers.workers.push_back({std::thread([t] { Transfer(*t); }), t});
    return op;
}

// The wait rechecks `finished` under the mutex, so a signal sent before the call is not missed.
// True says only that the worker is done, not that it succeeded or that Advance has run.
bool BundleDownload::WaitForTransfer(std::chrono::milliseconds limit) const {
    if (!transfer_) return true;
    std::unique_lock lock(transfer_->mutex);
    return transfer_->doneSignal.wait_for(lock, limit, [this] { return transfer_->finished; });
}

void BundleDownload::Keep() {
    // Nothing waits here when the bundle came from the cache, the download failed, or Keep or Drop
    // already ran.
    if (freshFile_.empty()) return;
    std::error_code ec;
    std::filesystem::rename(freshFile_, cacheFile_, ec);
    if (ec) {
        // The bundle is read and in use for this run; it is fetched again next time.
        Log::Warning("Bundle download: cannot store the bundle in the cache: " + ec.message());
        std::filesystem::remove(freshFile_, ec);
    }
    // Cleared so that the destructor does not try to remove the file again.
    freshFile_.clear();
}

void BundleDownload::Drop() {
    std::error_code ec;
    if (!freshFile_.empty()) std::filesystem::remove(freshFile_, ec);
    else if (fromCache_) std::filesystem::remove(cacheFile_, ec);
    freshFile_.clear();
}

void BundleDownload::Abandon(const std::string& error) {
    if (isDone()) return;
    // What file there is may be the cause; none of it stays.
    if (transfer_) {
        std::error_code ec;
        std::filesystem::remove(transfer_->partFile, ec);
        if (fromCache_) std::filesystem::remove(cacheFile_, ec);
    }
    Fail(error);
}

void BundleDownload::Fail(std::string message) {
    // Set before Finish, because succeeded() reads an empty error on a finished operation as
    // success.
    error_ = std::move(message);
    Log::Error("Bundle download failed: " + error_);
    SetProgress(1.0f);
    Finish();
}

// Returns true while the operation must be polled again and false once it is over.
bool BundleDownload::Advance() {
    if (isDone()) return false;
    auto* rt = Runtime::TryCurrent();
    // A request started in frame 10 cannot complete before frame 11, even if its file was cached
    // or its address refused.
    if (!rt || rt->frameCount() <= startFrame_) return true;
    if (!pendingError_.empty()) {
        Fail(pendingError_);
        return false;
    }
    std::optional<JsonDocument> document;
    if (transfer_) {
        std::lock_guard lock(transfer_->mutex);
        if (!transfer_->finished) return true;
        responseCode_ = transfer_->responseCode;
        pendingError_ = transfer_->error;
        // The document is moved out under the lock, and `taken` then lets Reap discard the worker.
        document = std::move(transfer_->document);
        transfer_->taken = true;
    }
    // A worker cancelled before parsing leaves neither an error nor a document; this catches that
    // case before the document is used below.
    if (pendingError_.empty() && !document) pendingError_ = "the downloaded file is not a bundle";
    if (!pendingError_.empty()) {
        Fail(pendingError_);
        return false;
    }
    // A bundle of which any template or asset fails never enters the cache (nor stays there): a
    // cached address is not fetched again, so a bad file kept would break every later launch.
    std::error_code ec;
    const std::filesystem::path& file = fromCache_ ? cacheFile_ : transfer_->partFile;
    std::string error;
    AssetBundle* loaded = nullptr;
    try {
        loaded = AssetBundle::FromDocument(std::move(*document), cacheFile_.filename().string(), error);
        if (loaded && !loaded->ReadAll(error)) {
            // Unload destroys the bundle, so the pointer is cleared at once and the failure path
            // below takes over.
            loaded->Unload(true);
            loaded = nullptr;
        }
    } catch (const std::bad_alloc&) {
        loaded = nullptr;
        error = "not enough memory to read the bundle";
    }
    if (!loaded) {
        std::filesystem::remove(file, ec);
        Fail("the downloaded file is not a bundle: " + error);
        return false;
    }
    // Set only after the whole bundle has been read; from here on the destructor removes the file
    // unless Keep moves it first.
    if (!fromCache_) freshFile_ = file;
    bundle_ = loaded;
    SetProgress(1.0f);
    Finish();
    return false;
}

}  // namespace engine

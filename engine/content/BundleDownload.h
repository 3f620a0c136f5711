#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"

namespace engine {

class AssetBundle;

namespace detail {
struct BundleTransfer;
}

struct BundleDownloadOptions {
    double timeoutSeconds = 30;
    std::size_t maxBytes = 64u * 1024u * 1024u;
};

// Downloads a bundle over http or https on a worker thread and completes on the main thread, in
// a later frame's asynchronous-operation phase. The worker also parses the file (cached or
// fresh); the main thread then reads every template and asset of it. The cache sits under the
// data folder's "bundles" folder, by a hash of the address, never by its text, and a cached
// address is not fetched again. A bundle that reads whole is still only a candidate: its user
// calls Keep() once what it built from it works, and only then does a fresh file enter the
// cache; Drop() removes a file that turned out useless, so the next start fetches it anew. A
// fresh file neither kept nor dropped goes with the download. On failure `error()` holds the
// reason and no file is left behind (a cached file that fails to read is removed too).
class BundleDownload final : public AsyncOperation {
public:
    [[nodiscard]] static std::shared_ptr<BundleDownload> Start(std::string url);
    [[nodiscard]] static std::shared_ptr<BundleDownload> Start(std::string url, BundleDownloadOptions options);
    static void SetDefaultOptions(BundleDownloadOptions options);

    [[nodiscard]] static std::filesystem::path CacheFolder();
    [[nodiscard]] static std::filesystem::path CachePathFor(std::string_view url);

    ~BundleDownload() override;

    [[nodiscard]] const std::string& url() const noexcept { return url_; }
    // Empty while running and after success.
    [[nodiscard]] const std::string& error() const noexcept { return error_; }
    [[nodiscard]] bool succeeded() const noexcept { return isDone() && error_.empty(); }
    // The loaded bundle once the download succeeded (absent again after it is unloaded).
    [[nodiscard]] AssetBundle* bundle() const noexcept { return bundle_.Get(); }
    [[nodiscard]] long responseCode() const noexcept { return responseCode_; }
    [[nodiscard]] bool fromCache() const noexcept { return fromCache_; }

    // Blocks until the worker has finished its transfer, at most `limit`; for tests and tools,
    // never inside a frame. True when the transfer is over (or there was none).
    bool WaitForTransfer(std::chrono::milliseconds limit) const;

    // Puts a fresh file into the cache (a cached one stays); after success only.
    void Keep();
    // Removes the file, fresh or cached, so that the address is fetched again next time.
    void Drop();

    bool Advance() override;

    BundleDownload(std::string url, long long startFrame);

protected:
    void Abandon(const std::string& error) override;

private:
    void Fail(std::string message);

    std::string url_;
    long long startFrame_;
    std::string error_;
    std::string pendingError_;
    Ref<AssetBundle> bundle_;
    long responseCode_ = 0;
    bool fromCache_ = false;
    std::filesystem::path cacheFile_;
    // A fresh file that read whole and waits beside the cache for Keep or Drop.
    std::filesystem::path freshFile_;
    std::shared_ptr<detail::BundleTransfer> transfer_;
};

}  // namespace engine

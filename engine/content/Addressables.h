#pragma once
#include <filesystem>
#include <string>

#include "engine/content/AsyncOperationHandle.h"

namespace engine {

// Addressed content: templates by key ("Level 5" is content/addressables/Level 5.json),
// requested asynchronously. Every request completes no earlier than the next frame.
class Addressables {
public:
    [[nodiscard]] static AsyncOperationHandle LoadAssetAsync(std::string key);
    // The file a key's content is read from, for messages about what was in it.
    [[nodiscard]] static std::filesystem::path SourceOf(const std::string& key);
    static void Release(AsyncOperationHandle& handle);

    // Test and tooling controls of the current world: extra unscaled seconds before a request
    // completes, and keys whose requests fail.
    static void SetLatency(double seconds);
    static void SetFailing(const std::string& key, bool failing);
    // Templates held by live requests (tests check that releases free them).
    [[nodiscard]] static int LoadedCount();
};

}  // namespace engine

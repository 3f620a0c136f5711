#pragma once
#include <filesystem>
#include <string>

namespace engine {

// An exclusive hold on a data folder for as long as it lives, so that two games never save
// into one folder at once. The hold is an advisory lock on a file in the folder: the system
// drops it when the process ends, however it ends.
class DataFolderLock {
public:
    // Tries to take the folder (made when missing); `held()` tells whether it worked and
    // `error()` why not. Once it is held, the temporary files of runs that were killed while
    // writing (saves, downloads) are removed.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    [[nodiscard]] bool held() const noexcept { return fd_ >= 0; }
    [[nodiscard]] const std::string& error() const noexcept { return error_; }

    static constexpr const char* kFileName = "lumora.lock";

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace engine

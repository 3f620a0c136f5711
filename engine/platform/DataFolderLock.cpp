/*
 * Takes an exclusive, non-blocking lock on a file in the data folder and keeps the descriptor open
 * for as long as the hold lasts. Each failure leaves a text in error_ and fd_ at -1.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/TemporaryFile.h"

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error_ = "cannot create the data folder '" + folder.string() + "': " + ec.message();
        return;
    }
    std::filesystem::path file = folder / kFileName;
    // Close-on-exec keeps a program started by the game from inheriting the descriptor, which
    // would hold the lock after the game ends.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open '" + file.string() + "': " + std::error_code(errno, std::generic_category()).message();
        return;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Copied first, since close may overwrite errno.
        int error = errno;
        ::close(fd);
        error_ = error == EWOULDBLOCK
                     ? "another game is already running on the data folder '" + folder.string() + "'"
                     : "cannot lock '" + file.string() + "': " + std::error_code(error, std::generic_category()).message();
        return;
    }
    fd_ = fd;
    // No other process writes here now: what temporaries there are, a killed run left behind.
    TemporaryFile::RemoveStale(folder);
}

DataFolderLock::~DataFolderLock() {
    // Closing releases the lock; the file itself stays, and its mere presence blocks nobody.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine

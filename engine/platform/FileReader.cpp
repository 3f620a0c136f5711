#include "engine/platform/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string FileReader::SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20, kKiB = std::size_t{1} << 10;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> FileReader::Read(const std::filesystem::path& file, std::size_t limit, std::string& error,
                                            Outcome* outcome) {
    auto fail = [&](Outcome why, std::string reason) -> std::optional<std::string> {
        if (outcome) *outcome = why;
        // Appended piece by piece: GCC 12 warns falsely of overlap on "'" + std::string&&.
        error.assign(1, '\'');
        error.append(file.string()).append("' ").append(reason);
        return std::nullopt;
    };
    // Non-blocking, so that a named pipe without a writer does not hold the open.
    Descriptor d{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (d.fd < 0) {
        int e = errno;
        return fail(e == ENOENT || e == ENOTDIR ? Outcome::Missing : Outcome::Refused, "cannot be opened: " + ErrnoText(e));
    }
    struct stat st{};
    if (::fstat(d.fd, &st) != 0) return fail(Outcome::Refused, "cannot be read: " + ErrnoText(errno));
    if (!S_ISREG(st.st_mode)) return fail(Outcome::Refused, std::string("is not a regular file (") + KindOf(st.st_mode) + ")");
    const std::string over = "is larger than the limit of " + SizeText(limit);
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) return fail(Outcome::Refused, over);

    std::string text;
    try {
        // One buffer of the size the file has now; a file that grows meanwhile is read on up
        // to the limit, one byte past it telling that it went over.
        text.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t done = 0;
        for (;;) {
            if (done == text.size()) {
                if (done > limit) return fail(Outcome::Refused, over);
                text.resize(std::min(limit + 1, done + (std::size_t{1} << 16)));
            }
            ssize_t n = ::read(d.fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail(Outcome::Refused, "cannot be read: " + ErrnoText(errno));
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (done > limit) return fail(Outcome::Refused, over);
        text.resize(done);
    } catch (const std::bad_alloc&) {
        return fail(Outcome::Refused, "cannot be read: not enough memory");
    }
    if (outcome) *outcome = Outcome::Read;
    return text;
}

}  // namespace engine

#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/localisation/BetterList.h"

namespace engine {
class TextAsset;
}

// Reads a UTF-8 byte buffer forward: lines, comma-separated records (the localisation table)
// and key=value dictionaries (the one-language fallback files). The buffer is viewed, never
// copied; it must outlive the reader.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) noexcept : mBuffer(bytes) {}
    explicit ByteReader(const engine::TextAsset& asset) noexcept;
    // The reader may view bytes it owns (Open), so it is never copied or moved.
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    // The whole file, or nothing when it cannot be read.
    [[nodiscard]] static std::unique_ptr<ByteReader> Open(const std::filesystem::path& path);

    [[nodiscard]] bool canRead() const noexcept { return mOffset < mBuffer.size(); }

    std::optional<std::string> ReadLine() { return ReadLine(true); }
    // The next line without its line end (LF, CR, or CR LF as one end), or nothing at the end
    // of the data. Skipping drops every control byte before the line (empty lines, tabs).
    std::optional<std::string> ReadLine(bool skipEmptyLines);
    [[nodiscard]] static std::string ReadLine(std::string_view buffer, int start, int count);

    // The next record, as the one list every reader shares: valid until the next ReadCSV call.
    // Nothing at the end of the data, and also when the data ends inside quoted text (then
    // `recordCutShort()` tells so, with the record's first line in `recordLine()`).
    BetterList<std::string>* ReadCSV();

    // All remaining lines as key=value pairs; "//" lines are comments.
    std::unordered_map<std::string, std::string> ReadDictionary();

    // The 1-based line number where the last record (or line) began.
    [[nodiscard]] int recordLine() const noexcept { return recordLine_; }
    [[nodiscard]] bool recordCutShort() const noexcept { return cutShort_; }

private:
    void CountLineEnd(std::size_t at) noexcept;
    std::size_t SkipLineEnd(std::size_t at) noexcept;

    std::string owned_;
    std::string_view mBuffer;
    std::size_t mOffset = 0;
    // The line number of the byte at mOffset.
    int line_ = 1;
    int recordLine_ = 0;
    bool cutShort_ = false;

    static BetterList<std::string>& mTemp();
};

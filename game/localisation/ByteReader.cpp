/*
 * Turns the bytes of a localisation file into lines, comma-separated records or key=value pairs,
 * moving one offset forward through the data. ReadCSV and ReadDictionary both take their text from
 * ReadLine, the one place where the offset moves, while CountLineEnd keeps the line number in step
 * with it. Cells are collected in a static list that every reader clears and refills, so a caller
 * copies what it needs before the next record is read. The helpers at the top work on text already
 * cut out of the buffer: escaped line breaks, doubled quotes and outer white space.
 */
#include "game/localisation/ByteReader.h"

#include <optional>

#include "engine/content/TextAsset.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The two characters backslash and n stand for a line break, left to right without overlap.
std::string ReplaceEscapedNewlines(std::string line) {
    std::size_t at = line.find("\\n");
    // Most work is skipped for a line without the pair, which goes back as it came. Otherwise the
    // four characters a, backslash, n, b become three: a, a line break, b.
    if (at == std::string::npos) return line;
    std::string out;
    out.reserve(line.size());
    std::size_t from = 0;
    while (at != std::string::npos) {
        out.append(line, from, at - from);
        out.push_back('\n');
        from = at + 2;
        at = line.find("\\n", from);
    }
    out.append(line, from, std::string::npos);
    return out;
}

// Expects the text between the outer quotes, already cut free of them. A doubled quote becomes
// one, so say ""hi"" gives say "hi".
std::string Unquote(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    return out;
}

bool IsSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// Trims ASCII white space and the Unicode spaces a translator's editor leaves behind
// (no-break space, ideographic space, byte-order mark).
std::string_view Trim(std::string_view s) {
    // Each entry is a whole UTF-8 sequence, so cutting one off never leaves part of a character
    // behind.
    static constexpr std::string_view kWide[] = {"\xC2\xA0", "\xE3\x80\x80", "\xEF\xBB\xBF", "\xE2\x80\x83",
                                                 "\xE2\x80\x82", "\xE2\x80\x89"};
    bool trimmed = true;
    // Passes repeat until one removes nothing, because the two kinds of space can be mixed: taking
    // off a wide space may uncover an ASCII one. The emptiness test must come first, as front()
    // and back() need at least one byte.
    while (trimmed && !s.empty()) {
        trimmed = false;
        if (IsSpace(static_cast<unsigned char>(s.front()))) { s.remove_prefix(1); trimmed = true; continue; }
        if (IsSpace(static_cast<unsigned char>(s.back()))) { s.remove_suffix(1); trimmed = true; continue; }
        for (auto w : kWide) {
            if (s.starts_with(w)) { s.remove_prefix(w.size()); trimmed = true; }
            if (s.ends_with(w)) { s.remove_suffix(w.size()); trimmed = true; }
        }
    }
    return s;
}
}  // namespace

ByteReader::ByteReader(const engine::TextAsset& asset) noexcept : mBuffer(asset.bytes()) {}

std::unique_ptr<ByteReader> ByteReader::Open(const std::filesystem::path& path) {
    std::string error;
    engine::FileReader::Outcome outcome = engine::FileReader::Outcome::Read;
    std::optional<std::string> text = engine::FileReader::Read(path, engine::FileReader::kContentLimit, error, &outcome);
    if (!text) {
        // Only a refused file is logged; for other failures the null result is the whole answer.
        if (outcome == engine::FileReader::Outcome::Refused) engine::Log::Error("ByteReader: " + error);
        return nullptr;
    }
    auto reader = std::unique_ptr<ByteReader>(new ByteReader(std::string_view{}));
    reader->owned_ = std::move(*text);
    // The view is taken after the move, from the string in its final place: a short string keeps
    // its characters inside the object, so a view of the old one would dangle.
    reader->mBuffer = reader->owned_;
    return reader;
}

BetterList<std::string>& ByteReader::mTemp() {
    static BetterList<std::string> list;
    return list;
}

void ByteReader::CountLineEnd(std::size_t at) noexcept {
    const char c = mBuffer[at];
    // A CR LF pair is one line end: the line is counted at its LF.
    if (c == '\n' || (c == '\r' && (at + 1 >= mBuffer.size() || mBuffer[at + 1] != '\n'))) ++line_;
}

std::size_t ByteReader::SkipLineEnd(std::size_t at) noexcept {
    // With no line end left the result is one past the size. canRead() is then false, and the next
    // ReadLine brings the offset back to the size.
    if (at >= mBuffer.size()) return mBuffer.size() + 1;
    CountLineEnd(at);
    if (mBuffer[at] == '\r' && at + 1 < mBuffer.size() && mBuffer[at + 1] == '\n') {
        CountLineEnd(at + 1);
        return at + 2;
    }
    return at + 1;
}

std::optional<std::string> ByteReader::ReadLine(bool skipEmptyLines) {
    if (mOffset == 0 && mBuffer.starts_with(kBom)) mOffset = kBom.size();
    if (skipEmptyLines) {
        // The cast matters where char is signed: bytes of multi-byte characters would be negative
        // there, pass as below 0x20 and be dropped.
        while (mOffset < mBuffer.size() && static_cast<unsigned char>(mBuffer[mOffset]) < 0x20) {
            CountLineEnd(mOffset);
            ++mOffset;
        }
    }
    if (mOffset >= mBuffer.size()) {
        mOffset = mBuffer.size();
        return std::nullopt;
    }
    // Taken before SkipLineEnd moves line_ on to the following line.
    recordLine_ = line_;
    const std::size_t end = mBuffer.find_first_of("\r\n", mOffset);
    const std::size_t stop = end == std::string_view::npos ? mBuffer.size() : end;
    std::string line(mBuffer.substr(mOffset, stop - mOffset));
    mOffset = SkipLineEnd(stop);
    return line;
}

std::string ByteReader::ReadLine(std::string_view buffer, int start, int count) {
    // A count that runs past the end is cut by substr, so only the start needs a range check.
    if (start < 0 || count <= 0 || static_cast<std::size_t>(start) >= buffer.size()) return {};
    return std::string(buffer.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

BetterList<std::string>* ByteReader::ReadCSV() {
    auto& temp = mTemp();
    temp.Clear();
    cutShort_ = false;
    if (!canRead()) return nullptr;
    auto first = ReadLine(true);
    if (!first) return nullptr;
    const int startLine = recordLine_;
    // Escapes are replaced before the cells are split, so they work inside and outside quotes
    // alike.
    std::string line = ReplaceEscapedNewlines(std::move(*first));
    std::size_t fieldStart = 0;
    std::size_t pos = 0;
    bool inQuotes = false;
    for (;;) {
        for (; pos < line.size(); ++pos) {
            const char ch = line[pos];
            if (ch == ',') {
                if (!inQuotes) {
                    temp.Add(line.substr(fieldStart, pos - fieldStart));
                    fieldStart = pos + 1;
                }
            } else if (ch == '"') {
                if (!inQuotes) {
                    fieldStart = pos + 1;
                    inQuotes = true;
                } else if (pos + 1 >= line.size()) {
                    temp.Add(Unquote(std::string_view(line).substr(fieldStart, pos - fieldStart)));
                    recordLine_ = startLine;
                    return &temp;
                } else if (line[pos + 1] == '"') {
                    // Steps over the second quote of a doubled pair so that it does not close the
                    // cell; Unquote merges the pair later.
                    ++pos;
                } else {
                    temp.Add(Unquote(std::string_view(line).substr(fieldStart, pos - fieldStart)));
                    inQuotes = false;
                    if (line[pos + 1] == ',') {
                        // The comma is consumed here; left for the next step, it would add the
                        // same cell a second time.
                        ++pos;
                        fieldStart = pos + 1;
                    }
                }
            }
        }
        // Reading continuation lines has overwritten recordLine_, so the record's first line is
        // put back.
        recordLine_ = startLine;
        // A comma at the very end adds no cell for the empty text after it: k,a, gives the two
        // cells k and a.
        if (fieldStart >= line.size()) return &temp;
        if (!inQuotes) {
            temp.Add(line.substr(fieldStart));
            return &temp;
        }
        if (!canRead()) {
            cutShort_ = true;
            temp.Clear();
            return nullptr;
        }
        // Empty lines are kept here, since they belong to the quoted text.
        auto next = ReadLine(false);
        line.push_back('\n');
        line += ReplaceEscapedNewlines(next ? std::move(*next) : std::string());
        // The open cell is scanned again from its start with inQuotes still set; cells already
        // added lie before fieldStart and are not touched.
        pos = fieldStart;
    }
}

std::unordered_map<std::string, std::string> ByteReader::ReadDictionary() {
    std::unordered_map<std::string, std::string> dict;
    while (canRead()) {
        auto line = ReadLine(true);
        if (!line) break;
        std::string_view s = *line;
        // Tested before any trimming, so a line with spaces in front of the slashes is not a
        // comment.
        if (s.starts_with("//")) continue;
        const std::size_t keyStart = s.find_first_not_of('=');
        if (keyStart == std::string_view::npos) continue;
        const std::size_t eq = s.find('=', keyStart);
        if (eq == std::string_view::npos) continue;
        // A run of equals signs counts as one separator, but later ones stay in the value: a==b=c
        // gives key a and value b=c.
        const std::size_t valueStart = s.find_first_not_of('=', eq);
        if (valueStart == std::string_view::npos) continue;
        std::string_view key = Trim(s.substr(keyStart, eq - keyStart));
        std::string_view value = Trim(s.substr(valueStart));
        if (key.empty() || value.empty()) continue;
        // Escapes are replaced after trimming, so a line break written at the end of a value
        // survives. A repeated key keeps its last value.
        dict[std::string(key)] = ReplaceEscapedNewlines(std::string(value));
    }
    return dict;
}

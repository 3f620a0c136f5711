#include "engine/content/QuickJsonReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

class Reader {
public:
    Reader(std::string_view text, const QuickJsonReader::Bounds& bounds, JsonDocument& doc,
           QuickJsonReader::Broken* broken)
        : p_(text.data()), end_(text.data() + text.size()), bounds_(bounds), doc_(doc), broken_(broken),
          inPlace_(doc.Keeps(text)) {
        open_.reserve(32);
        waiting_.reserve(256);
    }

    bool Document() {
        // A byte-order mark and an empty text are left to the general parser.
        if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF) return false;
        // The values of the open containers wait here, innermost last, until their container
        // closes and takes them into the document in one block.
        for (;;) {
            SkipSpace();
            if (p_ == end_) return false;
            const char c = *p_;
            JsonNode value;
            if (c == '{' || c == '[') {
                if (!Count()) return TooManyValues();
                if (open_.size() >= static_cast<std::size_t>(bounds_.maxDepth))
                    return Break("nested deeper than " + std::to_string(bounds_.maxDepth) + " levels");
                ++p_;
                const bool object = c == '{';
                SkipSpace();
                if (p_ != end_ && *p_ == (object ? '}' : ']')) {
                    ++p_;
                    value = object ? JsonNode::Object(nullptr, 0) : JsonNode::Array(nullptr, 0);
                } else {
                    open_.push_back({waiting_.size(), key_, object});
                    key_ = {};
                    if (object && !Key()) return false;
                    continue;
                }
            } else if (!Scalar(value)) {
                return false;
            }
            // After a value: the next one of the innermost container, its end, or the text's end.
            for (;;) {
                if (open_.empty()) {
                    SkipSpace();
                    doc_.SetRoot(value);
                    return p_ == end_;
                }
                waiting_.push_back({key_, value});
                SkipSpace();
                if (p_ == end_) return false;
                const Open top = open_.back();
                const char next = *p_++;
                if (next == ',') {
                    if (top.object) {
                        SkipSpace();
                        if (!Key()) return false;
                    }
                    break;
                }
                if (next != (top.object ? '}' : ']')) return false;
                value = Close(top);
                open_.pop_back();
                key_ = top.key;
            }
        }
    }

private:
    struct Open {
        std::size_t first;     // its first value in waiting_
        std::string_view key;  // the key it stands under in its own container
        bool object;
    };

    // Inner containers have already taken their own values out, so everything from top.first to
    // the end of waiting_ belongs to this one. The values must be copied out before the list is
    // cut back.
    JsonNode Close(const Open& top) {
        const std::size_t count = waiting_.size() - top.first;
        const JsonNode::Member* from = waiting_.data() + top.first;
        JsonNode made;
        if (top.object) {
            JsonNode::Member* members = doc_.NewMembers(count);
            std::copy(from, from + count, members);
            // The object's size is what SortMembers returns, which need not equal the count handed
            // to it.
            made = JsonNode::Object(members, static_cast<std::uint32_t>(JsonDocument::SortMembers(members, count)));
        } else {
            JsonNode* elements = doc_.NewElements(count);
            for (std::size_t i = 0; i < count; ++i) elements[i] = from[i].value;
            made = JsonNode::Array(elements, static_cast<std::uint32_t>(count));
        }
        waiting_.resize(top.first);
        return made;
    }

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // Containers and scalars count one each and keys count nothing, so {"a":[1,2]} makes 4.
    // Reaching maxValues exactly is still allowed.
    bool Count() { return ++values_ <= bounds_.maxValues; }

    // Gives up naming the bound and where the value being read sits, as the general parser
    // would: an array's index, an object's key (the last one read, for a key itself).
    bool Break(std::string message) {
        if (!broken_) return false;
        std::string path = "$";
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const bool inner = i + 1 < open_.size();
            if (open_[i].object) {
                std::string_view key = inner ? open_[i + 1].key : key_;
                if (!key.empty()) path.append(".").append(key);
            } else {
                const std::size_t next = inner ? open_[i + 1].first : waiting_.size();
                path.append("[").append(std::to_string(next - open_[i].first)).append("]");
            }
        }
        broken_->path = std::move(path);
        broken_->message = std::move(message);
        return false;
    }
    bool TooManyValues() { return Break("more than " + std::to_string(bounds_.maxValues) + " values"); }
    bool TooLong() { return Break("a string longer than " + std::to_string(bounds_.maxStringBytes) + " bytes"); }

    // `"key" :` of an object, into key_.
    bool Key() {
        // The caller must have skipped space already. A '}' fails here, which rejects the trailing
        // comma in {"a":1,}.
        if (p_ == end_ || *p_ != '"') return false;
        std::string_view key;
        if (!Text(key)) return false;
        SkipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        key_ = key;
        return true;
    }

    bool Scalar(JsonNode& slot) {
        switch (*p_) {
            case '"': {
                // The general parser counts a string once it has read it whole, so a malformed one
                // is its syntax error, not a broken bound.
                if (!Count()) return SkipString() && TooManyValues();
                std::string_view text;
                if (!Text(text)) return false;
                slot = JsonNode::String(text.data(), static_cast<std::uint32_t>(text.size()));
                return true;
            }
            case 't': return Word("true", JsonNode::Boolean(true), slot);
            case 'f': return Word("false", JsonNode::Boolean(false), slot);
            case 'n': return Word("null", JsonNode(), slot);
            default: return Number(slot);
        }
    }

    bool Word(std::string_view word, JsonNode value, JsonNode& slot) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        if (!Count()) return TooManyValues();
        p_ += word.size();
        slot = value;
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    bool Number(JsonNode& slot) {
        const char* start = p_;
        const char* q = p_;
        bool negative = false;
        if (q != end_ && *q == '-') {
            negative = true;
            ++q;
        }
        if (q == end_ || !Digit(*q)) return false;
        if (*q == '0') ++q;
        else
            while (q != end_ && Digit(*q)) ++q;
        bool integral = true;
        if (q != end_ && *q == '.') {
            integral = false;
            ++q;
            if (q == end_ || !Digit(*q)) return false;
            while (q != end_ && Digit(*q)) ++q;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            integral = false;
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || !Digit(*q)) return false;
            while (q != end_ && Digit(*q)) ++q;
        }
        if (!Count()) return TooManyValues();
        // Out-of-range values are left to the general parser, which decides their form.
        if (integral && negative) {
            std::int64_t v = 0;
            auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;
            slot = JsonNode::Integer(v);
        } else if (integral) {
            std::uint64_t v = 0;
            auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;
            slot = JsonNode::Unsigned(v);
        } else {
            double v = 0;
            auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;
            slot = JsonNode::Float(v);
        }
        p_ = q;
        return true;
    }

    // A string from its opening quote at p_, copied into the document. Most strings hold no
    // escape and no byte of 0x80 or above: those go from the text to the document in one copy.
    bool Text(std::string_view& out) {
        const char* q = p_ + 1;
        while (q != end_) {
            const auto c = static_cast<unsigned char>(*q);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++q;
        }
        const std::size_t length = static_cast<std::size_t>(q - (p_ + 1));
        if (q != end_ && *q == '"' && length <= bounds_.maxStringBytes) {
            out = inPlace_ ? std::string_view(p_ + 1, length)
                           : std::string_view(doc_.NewText(std::string_view(p_ + 1, length)), length);
            p_ = q + 1;
            return true;
        }
        if (!String(text_)) return false;
        out = std::string_view(doc_.NewText(text_), text_.size());
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u"; -1 when they are not.
    int Unit() {
        // On failure p_ stays where it was. The digits build up from the left, so 00e9 gives 14 *
        // 16 + 9 = 233.
        if (end_ - p_ < 4) return -1;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            int h = Hex(p_[i]);
            if (h < 0) return -1;
            v = v * 16 + h;
        }
        p_ += 4;
        return v;
    }

    // Encodes a code point as UTF-8, six bits to each trailing byte: 0xE9 becomes C3 A9 and 0x20AC
    // becomes E2 82 AC.
    static void Append(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Length of a well-formed UTF-8 sequence starting at p_ (a byte of 0x80 or above), or 0.
    std::size_t Utf8Length() const {
        // Positions past the end read as 0, which lies in none of the ranges below, so a sequence
        // cut off by the end of the text gives 0.
        auto at = [&](std::ptrdiff_t i) { return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u; };
        auto in = [](unsigned v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; };
        const unsigned b = at(0);
        // The second byte has a narrower range after some lead bytes: E0 and F0 exclude overlong
        // forms, ED excludes surrogates, and F4 stops at U+10FFFF. Lead bytes C0, C1 and those
        // from F5 up match no case.
        if (in(b, 0xC2, 0xDF)) return in(at(1), 0x80, 0xBF) ? 2 : 0;
        if (b == 0xE0) return in(at(1), 0xA0, 0xBF) && in(at(2), 0x80, 0xBF) ? 3 : 0;
        if (in(b, 0xE1, 0xEC) || in(b, 0xEE, 0xEF)) return in(at(1), 0x80, 0xBF) && in(at(2), 0x80, 0xBF) ? 3 : 0;
        if (b == 0xED) return in(at(1), 0x80, 0x9F) && in(at(2), 0x80, 0xBF) ? 3 : 0;
        if (b == 0xF0) return in(at(1), 0x90, 0xBF) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
        if (in(b, 0xF1, 0xF3)) return in(at(1), 0x80, 0xBF) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
        if (b == 0xF4) return in(at(1), 0x80, 0x8F) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // A string from its opening quote at p_; false on anything malformed or over the bound. A
    // string over the bound is read on to its end without being kept, to tell a broken bound
    // from a malformed string.
    bool String(std::string& out) {
        out.clear();
        ++p_;
        std::size_t length = 0;
        for (;;) {
            const char* run = p_;
            while (p_ != end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            length += static_cast<std::size_t>(p_ - run);
            if (length <= bounds_.maxStringBytes) out.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return length <= bounds_.maxStringBytes || TooLong();
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                std::size_t n = Utf8Length();
                if (n == 0) return false;
                length += n;
                if (length <= bounds_.maxStringBytes) out.append(p_, n);
                p_ += n;
                continue;
            }
            // An escape.
            if (++p_ == end_) return false;
            const std::size_t before = out.size();
            switch (*p_++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    int unit = Unit();
                    if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
                    std::uint32_t cp = static_cast<std::uint32_t>(unit);
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        int low = Unit();
                        if (low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + static_cast<std::uint32_t>(low - 0xDC00);
                    }
                    Append(out, cp);
                    break;
                }
                default: return false;
            }
            // Past the bound nothing more is kept; only the length is counted on.
            length += out.size() - before;
            if (length > bounds_.maxStringBytes) out.resize(std::min(out.size(), before));
        }
    }

    // Reads past a string from its opening quote at p_ for its form alone: true when it is well
    // formed, whatever its length. Only asked when a bound is to be named.
    bool SkipString() {
        if (!broken_) return false;
        broken_->message.clear();
        return String(text_) || !broken_->message.empty();
    }

    const char* p_;
    const char* end_;
    const QuickJsonReader::Bounds& bounds_;
    JsonDocument& doc_;
    std::vector<Open> open_;
    std::vector<JsonNode::Member> waiting_;
    std::size_t values_ = 0;
    std::string_view key_;
    std::string text_;
    QuickJsonReader::Broken* broken_;
    // The document keeps the text: plain strings are pointed to where they stand.
    const bool inPlace_;
};

}  // namespace

bool QuickJsonReader::Read(std::string_view text, const Bounds& bounds, JsonDocument& out, Broken* broken) {
    // Values, keys and strings take roughly twice the text's bytes.
    out.Reserve(text.size() * 2 + 1024);
    Reader reader(text, bounds, out, broken);
    return reader.Document();
}

}  // namespace engine

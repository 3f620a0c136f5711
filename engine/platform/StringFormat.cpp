/*
 * Expands placeholders such as "{0:N2}" into text. Format scans the string once, copies plain
 * characters, and for each placeholder parses the argument number and specifier and lets Append
 * choose the formatter by the argument's type. Floating values get their digits from std::to_chars
 * and are then rounded, grouped and laid out here, so the result does not depend on the process's
 * locale. Malformed formats and specifiers that do not suit their argument leave through Fail as a
 * FormatError, and the partial output is dropped.
 */
#include "engine/platform/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// The most significant digits a float or a double needs to read back as itself; a plain value
// with more integer digits than this is written in exponent form.
constexpr int kFloatDigits = 9;
// Also decides the layout: as a double 1.5e16 has 17 integer digits and is written in full, while
// 1.5e17 has 18 and becomes "1.5E+17".
constexpr int kDoubleDigits = 17;

struct Specifier {
    char letter = 0;  // 0 for none, else 'D', 'F' or 'N'
    // Empty when no number follows the letter; the formatters then use 2 decimals for 'F' and 'N',
    // and a minimum of 1 digit for 'D'.
    std::optional<int> precision;
};

// [[noreturn]] lets a branch of a value-returning function, such as the default case in
// FormatFloating, end in this call without a return.
[[noreturn]] void Fail(std::string_view format, const std::string& what) {
    throw FormatError("Bad format \"" + std::string(format) + "\": " + what);
}

// Digits of a non-negative value as a decimal string with an integer part and a fraction part.
struct Decimal {
    std::string integer;   // no leading zeros, "0" for zero
    std::string fraction;  // exactly the digits asked for
};

std::string Group(const std::string& digits) {
    std::string out;
    // The first group takes the digits left over from groups of three, or three when none are left
    // over. "1234567" starts with "1" and gives "1,234,567"; "123" is used up at once and gets no
    // comma.
    size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        out += ',';
        out.append(digits, i, 3);
    }
    return out;
}

// The exact decimal expansion of |value|, rounded to `decimals` places, half away from zero.
Decimal FixedDigits(double value, int decimals) {
    // A double's exact expansion has at most 1074 fraction digits and 309 integer digits.
    char buffer[1500];
    // 1100 places exceed the longest expansion, so to_chars does no rounding of its own and the
    // digit tested below is exact. The longest text is 309 + 1 + 1100 = 1410 characters, which
    // fits the buffer.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 1100);
    std::string_view text(buffer, ec == std::errc() ? static_cast<size_t>(end - buffer) : 0);
    size_t dot = text.find('.');
    std::string integer(text.substr(0, dot));
    std::string fraction(dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1));
    fraction.resize(std::max<size_t>(fraction.size(), static_cast<size_t>(decimals) + 1), '0');

    // The first dropped digit settles the rounding because the digits are exact. 0.125 to two
    // places gives 0.13, but 2.675 is stored as 2.67499... and gives 2.67.
    bool roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
    std::string digits = integer + fraction.substr(0, static_cast<size_t>(decimals));
    if (roundUp) {
        // Adds one to the last kept digit and carries through nines. For 9.96 to one place the
        // digits "99" become "00", the carry runs off the front and a '1' is inserted, giving
        // "100".
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
        if (i < 0) digits.insert(digits.begin(), '1');
        else ++digits[static_cast<size_t>(i)];
    }
    // Measured after the carry, which may have added a digit: "100" with one decimal splits into
    // "10" and "0".
    size_t integerLength = digits.size() - static_cast<size_t>(decimals);
    Decimal d{digits.substr(0, integerLength), digits.substr(integerLength)};
    size_t nonZero = d.integer.find_first_not_of('0');
    // An integer part of zeros alone is reduced to a single "0", the form IsZero compares against.
    d.integer = nonZero == std::string::npos ? "0" : d.integer.substr(nonZero);
    return d;
}

bool IsZero(const Decimal& d) {
    return d.integer == "0" && d.fraction.find_first_not_of('0') == std::string::npos;
}

// The sign is decided on the rounded digits, not on the value: -0.004 to two places gives "0.00",
// while -0.006 gives "-0.01".
std::string FixedText(bool negative, Decimal d, bool grouped) {
    // A value that rounds to zero is written without a sign: "-0.00" reads as a glitch.
    std::string out = negative && !IsZero(d) ? "-" : "";
    out += grouped ? Group(d.integer) : d.integer;
    if (!d.fraction.empty()) out.append(1, '.').append(d.fraction);
    return out;
}

// The shortest text that reads back as the same value, written out in full unless the value is
// below 1e-4 or has more integer digits than the type can hold (then "1E-05", "1.5E+17").
template <class F>
std::string ShortestText(F value, int maxIntegerDigits) {
    char buffer[64];
    // fabs keeps the type F, so the digits are the shortest for that type. The scientific form
    // always has an 'e', which lets the digits and the exponent be taken apart: 123.45 arrives as
    // "1.2345e+02" and leaves digits "12345" and exponent 2.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // Negative zero is written as "0", without a sign.
    std::string out = std::signbit(value) && value != 0 ? "-" : "";
    int scale = exponent + 1;  // digits before the decimal point
    // `scale` places the point. 1e-5 has scale -4 and takes the exponent form, with the power
    // padded to two digits as in "1E-05".
    if (scale > maxIntegerDigits || scale < -3) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out.append(1, '.').append(digits, 1);
        std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) power.insert(power.begin(), '0');
        out += (exponent < 0 ? "E-" : "E+") + power;
    } else if (scale <= 0) {
        // The point lies before the digits: 0.00015 has digits "15" and scale -3, so three zeros
        // go between "0." and "15".
        out.append("0.").append(static_cast<size_t>(-scale), '0').append(digits);
    } else if (static_cast<size_t>(scale) >= digits.size()) {
        // The digits end at or before the point: 1200 has digits "12" and scale 4, so two zeros
        // are added.
        out += digits + std::string(static_cast<size_t>(scale) - digits.size(), '0');
    } else {
        // The point falls inside the digits: "12345" with scale 3 becomes "123.45".
        out.append(digits, 0, static_cast<size_t>(scale)).append(1, '.').append(digits, static_cast<size_t>(scale));
    }
    return out;
}

template <class F>
std::string FormatFloating(F value, const Specifier& specifier, int maxIntegerDigits, std::string_view format) {
    // Handled before the specifier is looked at, so a NaN prints as "NaN" under any letter, even
    // 'D'. The digit code below needs finite input, since to_chars writes no exponent or fraction
    // for these.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    switch (specifier.letter) {
        case 0: return ShortestText(value, maxIntegerDigits);
        case 'F':
        case 'N':
            return FixedText(std::signbit(value),
                             FixedDigits(static_cast<double>(value), specifier.precision.value_or(2)),
                             specifier.letter == 'N');
        default: Fail(format, std::string("'") + specifier.letter + "' needs an integer argument");
    }
}

// Works on the magnitude as text and adds the sign last, so padding and grouping do not count it:
// -5 with "D3" gives "-005".
std::string FormatInteger(bool negative, unsigned long long magnitude, const Specifier& specifier) {
    std::string digits = std::to_string(magnitude);
    std::string sign = negative ? "-" : "";
    switch (specifier.letter) {
        case 'D': {
            size_t width = static_cast<size_t>(specifier.precision.value_or(1));
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            return sign + digits;
        }
        case 'F':
        case 'N': {
            // The fraction of an integer is just zeros, so they are appended as text. Going
            // through double instead would lose digits of values above 2^53. 1234567 with 'N'
            // gives "1,234,567.00".
            std::string out = sign + (specifier.letter == 'N' ? Group(digits) : digits);
            int decimals = specifier.precision.value_or(2);
            if (decimals > 0) out.append(1, '.').append(static_cast<size_t>(decimals), '0');
            return out;
        }
        default: return sign + digits;
    }
}

Specifier ParseSpecifier(std::string_view text, std::string_view format) {
    Specifier specifier;
    // An empty specifier, as in "{0:}", means the same as none.
    if (text.empty()) return specifier;
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case: 'f' (0x66) becomes 'F'
    // (0x46).
    char letter = static_cast<char>(text[0] & ~0x20);  // upper case; 'd' and 'D' mean the same
    if (letter != 'D' && letter != 'F' && letter != 'N')
        Fail(format, "unknown format specifier \"" + std::string(text) + "\"");
    specifier.letter = letter;
    std::string_view digits = text.substr(1);
    if (digits.empty()) return specifier;
    int precision = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.size() > 2)
        Fail(format, "format specifier \"" + std::string(text) + "\" needs a precision of 0 to 99");
    specifier.precision = precision;
    return specifier;
}

void Append(std::string& out, const FormatArg& arg, const Specifier& specifier, std::string_view format) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
                // Text and bools have no numeric layout, so any letter is an error for them.
                if (specifier.letter)
                    Fail(format, std::string("'") + specifier.letter + "' needs a number argument");
                if constexpr (std::is_same_v<T, bool>) out += v ? "True" : "False";
                else out += v;
            } else if constexpr (std::is_same_v<T, long long>) {
                // Negated in unsigned arithmetic, so that the lowest long long has a magnitude.
                auto magnitude = static_cast<unsigned long long>(v);
                // For the lowest long long, -9223372036854775808, this gives 9223372036854775808,
                // which a signed negation could not hold.
                if (v < 0) magnitude = 0ull - magnitude;
                out += FormatInteger(v < 0, magnitude, specifier);
            } else if constexpr (std::is_same_v<T, unsigned long long>) {
                out += FormatInteger(false, v, specifier);
            } else if constexpr (std::is_same_v<T, float>) {
                // float has its own branch so that it is shortened as a float: 0.1f prints as
                // "0.1", but widened to double first it would print as "0.10000000149011612".
                out += FormatFloating(v, specifier, kFloatDigits, format);
            } else {
                out += FormatFloating(v, specifier, kDoubleDigits, format);
            }
        },
        arg.value());
}

}  // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // A guess at the final size to save reallocations, not a limit.
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Fail(format, "'}' at position " + std::to_string(i) + " closes nothing (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Tested before a placeholder is looked for, so "{{0}}" comes out as the literal text
        // "{0}".
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }

        size_t open = i;
        // The first '}' ends the placeholder, so in "{0}}}" the remaining two form an escaped
        // brace.
        size_t close = format.find('}', open);
        if (close == std::string_view::npos)
            Fail(format, "'{' at position " + std::to_string(open) + " is never closed");
        std::string_view item = format.substr(open + 1, close - open - 1);
        // In "{a {0}" the first '}' belongs to the second brace, so the first one is reported as
        // unclosed.
        if (item.find('{') != std::string_view::npos)
            Fail(format, "'{' at position " + std::to_string(open) + " is never closed");
        size_t colon = item.find(':');
        std::string_view indexText = item.substr(0, colon);
        if (indexText.find(',') != std::string_view::npos)
            Fail(format, "\"{" + std::string(item) + "}\": alignment (\",width\") is not supported");
        size_t index = 0;
        auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // Refuses "{}", "{x}" and "{0x}", and also "{-1}", because from_chars takes no minus sign
        // for an unsigned type. A number too large for size_t passes this test and is caught by
        // the next.
        if (indexText.empty() || ec == std::errc::invalid_argument || end != indexText.data() + indexText.size())
            Fail(format, "\"{" + std::string(item) + "}\" at position " + std::to_string(open) +
                             " needs an argument number such as {0}");
        // from_chars leaves `index` at 0 when the number overflows, so without the check of `ec` a
        // huge number would silently select argument 0.
        if (ec == std::errc::result_out_of_range || index >= args.size())
            Fail(format, "{" + std::string(indexText) + "} is beyond the " + std::to_string(args.size()) +
                             " argument(s) given");
        Specifier specifier = colon == std::string_view::npos ? Specifier{} : ParseSpecifier(item.substr(colon + 1), format);
        // Arguments may be used in any order and more than once; one that no placeholder names is
        // ignored.
        Append(out, args[index], specifier, format);
        i = close + 1;
    }
    return out;
}

}  // namespace engine

#pragma once
#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace lumora_test {

// A test-name-safe form of any text: letters and digits kept, everything else one underscore.
inline std::string CaseName(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
        else if (ch == '-') out += "minus";
        else if (ch == '.') out += 'p';
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? std::string("empty") : out;
}

// Name generator for suites whose case type has a PrintTo: the printed case, made name-safe.
struct PrintedName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace lumora_test

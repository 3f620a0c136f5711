#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A composite format string that cannot be applied to its arguments.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine

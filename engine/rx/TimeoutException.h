#pragma once
#include <stdexcept>

namespace engine {

// The error of a stream that waited longer than its time-out for a value.
class TimeoutException : public std::runtime_error {
public:
    explicit TimeoutException(double seconds);
    [[nodiscard]] double seconds() const noexcept { return seconds_; }

private:
    double seconds_;
};

}  // namespace engine

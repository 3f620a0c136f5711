#pragma once
#include <cstddef>

namespace lumora_test {

// Counts heap allocations made on this thread while alive (the test binary replaces the global
// operator new). Used to show that a steady frame allocates nothing.
class AllocationCounter {
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    [[nodiscard]] std::size_t Count() const noexcept;

private:
    std::size_t start_;
    bool outer_;
};

}  // namespace lumora_test

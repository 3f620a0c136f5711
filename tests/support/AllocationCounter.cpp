/*
 * Replaces the global allocation functions with malloc-based ones that also keep a per-thread
 * tally, which AllocationCounter reads. The tally grows only while a counter is alive on that
 * thread and is never reset; each counter remembers where it started and reports the difference.
 */
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Constant initial values matter here: operator new can run before other static set-up is done.
thread_local std::size_t t_allocations = 0;
thread_local bool t_counting = false;

void* Allocate(std::size_t size) {
    if (t_counting) ++t_allocations;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (t_counting) ++t_allocations;
    auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 gives 163 / 64 * 64 = 128.
    // A size of 0 rounds to 0 and takes one full alignment unit instead.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every form is replaced so that memory always goes back the way it came (the sanitizer build
// checks that).
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The exception has to be caught here, since leaving a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// free takes memory from both malloc and aligned_alloc, so all the delete forms can share one
// body.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace lumora_test {

// outer_ is read before counting is switched on, so only the outermost counter holds true. Nested
// example: the outer starts at 10, three allocations follow, the inner starts at 13, two more
// follow; the inner reports 2 and the outer 5.
AllocationCounter::AllocationCounter() noexcept : start_(t_allocations), outer_(!t_counting) { t_counting = true; }

AllocationCounter::~AllocationCounter() {
    // An inner counter leaves counting on for the one around it.
    if (outer_) t_counting = false;
}

// Call this on the thread that made the counter; another thread has its own tally.
std::size_t AllocationCounter::Count() const noexcept { return t_allocations - start_; }

}  // namespace lumora_test

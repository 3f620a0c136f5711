#pragma once
#include <chrono>
#include <memory>

namespace engine {

// Calendar time for day counting and ad expiry; injectable so tests can move the date.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    [[nodiscard]] virtual TimePoint UtcNow() const = 0;
    // Offset of the local time zone from UTC.
    [[nodiscard]] virtual std::chrono::minutes LocalOffset() const = 0;
    [[nodiscard]] TimePoint LocalNow() const { return UtcNow() + LocalOffset(); }

    // The process-wide clock (the system's unless replaced).
    static WallClock& Current();
    // Replaces the current clock; returns the previous one. Null restores the system clock.
    static std::shared_ptr<WallClock> Install(std::shared_ptr<WallClock> clock);
};

class SystemWallClock final : public WallClock {
public:
    [[nodiscard]] TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
    [[nodiscard]] std::chrono::minutes LocalOffset() const override;
};

// A wall clock that only moves when told to.
class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(TimePoint utc, std::chrono::minutes offset = std::chrono::minutes(0))
        : now_(utc), offset_(offset) {}
    [[nodiscard]] TimePoint UtcNow() const override { return now_; }
    [[nodiscard]] std::chrono::minutes LocalOffset() const override { return offset_; }
    void Set(TimePoint utc) noexcept { now_ = utc; }
    void Advance(std::chrono::system_clock::duration d) noexcept { now_ += d; }
    void SetOffset(std::chrono::minutes offset) noexcept { offset_ = offset; }

private:
    TimePoint now_;
    std::chrono::minutes offset_;
};

}  // namespace engine

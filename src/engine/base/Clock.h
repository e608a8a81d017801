#pragma once
#include <cstdint>

namespace engine {

/// Wall-clock time as the system's time of day gives it.
struct WallTime {
    int64_t seconds = 0;
    int64_t microseconds = 0;
};

/// The one source of time. The host drives frames from monotonicSeconds();
/// behaviour that asks for the time of day reads wallTime(). Tests install a
/// FakeClock so timers run in microseconds of real time.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary start; never goes backwards.
    virtual double monotonicSeconds() const = 0;
    virtual WallTime wallTime() const = 0;

    /// The installed clock (the system clock unless a fake was installed).
    static Clock& get();
    /// Installs a clock (not owned; null restores the system clock). Returns the previous one.
    static Clock* install(Clock* clock);
};

class SystemClock : public Clock {
public:
    double monotonicSeconds() const override;
    WallTime wallTime() const override;
};

/// A clock that moves only when told to; wall time advances with it.
class FakeClock : public Clock {
public:
    explicit FakeClock(WallTime start = WallTime{1767225600, 0}) : m_wallStart(start) {}

    double monotonicSeconds() const override { return m_seconds; }
    WallTime wallTime() const override;
    void advance(double seconds) { m_seconds += seconds; }

private:
    double m_seconds = 0.0;
    WallTime m_wallStart;
};

} // namespace engine

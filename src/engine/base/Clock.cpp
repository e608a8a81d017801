/*
 * Chooses the clock that callers read and implements the real and the fake time sources.
 * Clock::get() looks up the installed pointer on each call, so install() takes effect from the
 * next get().
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <sys/time.h>

namespace engine {

namespace {
SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}
Clock*& installed() {
    static Clock* clock = nullptr;
    return clock;
}
} // namespace

Clock& Clock::get() {
    Clock* c = installed();
    return c ? *c : systemClock();
}

Clock* Clock::install(Clock* clock) {
    Clock* previous = installed();
    installed() = clock;
    return previous;
}

double SystemClock::monotonicSeconds() const {
    using namespace std::chrono;
    // steady_clock is unaffected by changes to the system's time of day.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

WallTime SystemClock::wallTime() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return WallTime{static_cast<int64_t>(tv.tv_sec), static_cast<int64_t>(tv.tv_usec)};
}

WallTime FakeClock::wallTime() const {
    // Summed in microseconds so that fractions carry: 10 s 900000 us advanced by 0.25 s gives
    // 11150000, or 11 s 150000 us.
    const int64_t totalMicros =
        m_wallStart.seconds * 1000000 + m_wallStart.microseconds + static_cast<int64_t>(std::llround(m_seconds * 1e6));
    return WallTime{totalMicros / 1000000, totalMicros % 1000000};
}

} // namespace engine

#include "platform/FramePacer.h"

#include <algorithm>

namespace platform {

double FramePacer::secondsUntilFrame(double now, double unchangedFor, double interval) {
    if (!m_started) return 0.0;
    m_asleep = !m_woken && unchangedFor >= interval;
    if (!m_asleep) return std::max(0.0, m_last + interval - now);
    if (unchangedFor == kNever) return kNever;
    return std::max(0.0, m_last + unchangedFor - now);
}

double FramePacer::catchUp(double now) {
    if (!m_started || !m_asleep) return 0.0;
    m_asleep = false;
    const double step = std::max(0.0, now - m_last);
    m_last = now;
    return step;
}

double FramePacer::beginFrame(double now) {
    double step = 0.0;
    if (m_started) {
        step = std::max(0.0, now - m_last);
        // The end of a sleep covers all of it: nothing moved, and the timers count on it.
        if (!m_asleep) step = std::min(step, kLongestStep);
    }
    m_started = true;
    m_woken = false;
    m_asleep = false;
    m_last = now;
    return step;
}

} // namespace platform

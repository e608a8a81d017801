/*
 * Runs callbacks every frame or after a delay, from two lists of owned entries. update() walks the
 * per-frame list and then the timers, with m_walking raised during the walk. While it is raised,
 * removal only marks an entry dead and new entries go to the end marked fresh, so callbacks may
 * change the lists they are called from. The outermost update() then erases the dead and puts the
 * per-frame list back in priority order. Pausing is kept apart from the entries, as a set of
 * targets both loops check.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Frame times add up in float steps; a timer due "now" must not slip a frame
// because 150 steps of 1/60 s sum to a hair under 2.5 s.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

struct Scheduler::Entry {
    const void* target = nullptr;
    std::string key;
    Callback callback;
    int priority = 0;
    uint64_t arrival = 0;
    bool dead = false;
    bool fresh = true; ///< added during this walk; first called next frame
    // timers only
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    unsigned timesCalled = 0;
    double elapsed = -1.0; ///< -1 until its first frame
    bool delayDone = false;
};

// Defaulted here, where Entry is complete: destroying the unique_ptr lists needs its full
// definition.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::findTimer(const void* target, const std::string& key) const {
    for (const auto& e : m_timers) {
        if (!e->dead && e->target == target && e->key == key) return e.get();
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::findUpdate(const void* target) const {
    for (const auto& e : m_updates) {
        if (!e->dead && e->target == target) return e.get();
    }
    return nullptr;
}

// --- per-frame ---

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    if (Entry* existing = findUpdate(target)) existing->dead = true;
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->callback = std::move(callback);
    e->priority = priority;
    e->arrival = ++m_arrival;
    e->fresh = m_walking > 0;
    // This pauses the whole target, timers included; passing false does not lift an earlier pause.
    if (paused) {
        pauseTarget(target);
    }
    // upper_bound keeps equal priorities in arrival order: a 5 added to 0, 5, 9 goes in just
    // before the 9.
    auto it = std::upper_bound(
        m_updates.begin(), m_updates.end(), e,
        [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) { return a->priority < b->priority; });
    if (m_walking > 0) {
        // Inserting would move entries under the walk; append, the next purge sorts.
        m_updates.push_back(std::move(e));
    } else {
        m_updates.insert(it, std::move(e));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (Entry* e = findUpdate(target)) e->dead = true;
    purgeDead();
}

bool Scheduler::isUpdateScheduled(const void* target) const { return findUpdate(target) != nullptr; }

// --- timers ---

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (paused) pauseTarget(target);
    // A live timer is changed in place: elapsed, delayDone and timesCalled carry on, so 0.4 s
    // already waited counts toward the new interval.
    if (Entry* existing = findTimer(target, key)) {
        existing->callback = std::move(callback);
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        existing->delay = std::max(0.0f, delay);
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->key = key;
    e->callback = std::move(callback);
    e->interval = std::max(0.0f, interval);
    e->repeat = repeat;
    e->delay = std::max(0.0f, delay);
    e->arrival = ++m_arrival;
    e->fresh = m_walking > 0;
    m_timers.push_back(std::move(e));
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, bool paused, const std::string& key) {
    schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Entry* e = findTimer(target, key)) e->dead = true;
    purgeDead();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& e : m_timers) {
        if (e->target == target) e->dead = true;
    }
    for (auto& e : m_updates) {
        if (e->target == target) e->dead = true;
    }
    m_pausedTargets.erase(target);
    purgeDead();
}

void Scheduler::unscheduleAll() {
    for (auto& e : m_timers) e->dead = true;
    for (auto& e : m_updates) e->dead = true;
    m_pausedTargets.clear();
    purgeDead();
}

// --- targets ---

void Scheduler::pauseTarget(const void* target) { m_pausedTargets.insert(target); }

void Scheduler::resumeTarget(const void* target) { m_pausedTargets.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return m_pausedTargets.count(target) != 0; }

// --- frame ---

void Scheduler::update(float frameDt) {
    const float dt = frameDt * m_timeScale;
    ++m_walking;
    // Entries made before the walk may be called in it; those added by callbacks keep fresh set
    // and are skipped when the loops reach them.
    for (auto& e : m_updates) e->fresh = false;
    for (auto& e : m_timers) e->fresh = false;

    // Indexes, not iterators: callbacks may append entries.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        // The pointer holds while callbacks append: growth of the vector moves the unique_ptrs,
        // not the entries, and purging waits for the walk's end.
        Entry* e = m_updates[i].get();
        if (e->dead || e->fresh || isTargetPaused(e->target)) continue;
        Callback callback = e->callback; // the entry may be replaced by its own callback
        callback(dt);
    }

    for (size_t i = 0; i < m_timers.size(); ++i) {
        Entry* e = m_timers[i].get();
        if (e->dead || e->fresh || isTargetPaused(e->target)) continue;
        // The first frame's dt counts in full. With delay 2, interval 0.5 and repeat 2 the calls
        // come at about 2, 2.5 and 3 s.
        if (e->elapsed < 0.0) {
            e->elapsed = 0.0;
            e->delayDone = e->delay <= 0.0;
        }
        e->elapsed += dt;
        // A timer whose interval is shorter than the frame still fires once per frame.
        if (e->elapsed + kTimeEpsilon < (e->delayDone ? e->interval : e->delay)) continue;
        const double passed = e->elapsed;
        e->delayDone = true;
        // The overshoot is not carried over: interval 0.1 with frames of 0.04 fires at 0.12,
        // passes 0.12 and then waits a full interval again.
        e->elapsed = 0.0;
        ++e->timesCalled;
        // With repeat 2, timesCalled reaches 3 on the third call and ends the timer. Marking it
        // dead before the call lets the callback schedule the same key as a new entry.
        const bool last = e->repeat != kRepeatForever && e->timesCalled > e->repeat;
        if (last) e->dead = true;
        // schedule() from inside the callback overwrites this entry's callback; the copy keeps the
        // running one alive.
        Callback callback = e->callback;
        callback(static_cast<float>(passed));
    }
    --m_walking;
    purgeDead();
    if (m_walking == 0) {
        // Entries appended during the walk are out of order until now; a stable sort keeps arrival
        // order among equals.
        std::stable_sort(
            m_updates.begin(), m_updates.end(),
            [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) { return a->priority < b->priority; });
    }
}

double Scheduler::secondsUntilNextCall() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : m_updates) {
        if (!e->dead && !isTargetPaused(e->target)) return 0.0;
    }
    for (const auto& e : m_timers) {
        if (e->dead || isTargetPaused(e->target)) continue;
        // A timer counts its time from its first frame on.
        if (e->elapsed < 0.0) return 0.0;
        const double due = (e->delayDone ? e->interval : e->delay) - e->elapsed;
        soonest = std::min(soonest, std::max(0.0, due));
    }
    // Timers count scaled time, so the wait is divided back: 1 s left at scale 2 is 0.5 s of frame
    // time. At scale 0 timers do not advance, hence infinity.
    return m_timeScale > 0.0f ? soonest / m_timeScale : std::numeric_limits<double>::infinity();
}

void Scheduler::purgeDead() {
    if (m_walking > 0) return;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->dead; };
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), dead), m_timers.end());
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), dead), m_updates.end());
}

} // namespace engine

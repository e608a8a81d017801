#pragma once
// Scheduler: per-frame updates and timers, by target and key.
//
//   --- per-frame ---   scheduleUpdate / unscheduleUpdate (ordered by priority, then arrival)
//   --- timers ---      schedule / unschedule by (target, key); one-shot = repeat 0
//   --- targets ---     pause / resume everything of a target
//   --- frame ---       update(dt), run by the director once per frame
//
// Callbacks may schedule and unschedule anything, their own entry included:
// removals take effect at once (a removed entry is never called again), additions
// are called from the next frame on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- per-frame ---
    /// Lower priority runs first. Scheduling a target again replaces its update.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // --- timers ---
    /// Calls `callback` with the time since its previous call: first once `delay` has passed
    /// (`interval` when delay is 0), then every `interval` (0 = every frame); `repeat` + 1
    /// calls in all (kRepeatForever: until unscheduled). Scheduling an existing (target, key)
    /// again replaces its timing and callback.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key);
    /// One call after `delay`.
    void scheduleOnce(Callback callback, const void* target, float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    /// Timers and the per-frame update of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // --- targets ---
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // --- frame ---
    void update(float dt);
    /// Seconds of frame time until a callback is due: 0 when one runs every frame (a per-frame
    /// update, or a timer not yet started); +infinity when nothing live and unpaused is scheduled.
    double secondsUntilNextCall() const;
    /// Scales every dt given to callbacks (1 = real time).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

private:
    struct Entry;
    Entry* findTimer(const void* target, const std::string& key) const;
    Entry* findUpdate(const void* target) const;
    void purgeDead();

    std::vector<std::unique_ptr<Entry>> m_updates;
    std::vector<std::unique_ptr<Entry>> m_timers;
    std::unordered_set<const void*> m_pausedTargets;
    uint64_t m_arrival = 0;
    float m_timeScale = 1.0f;
    int m_walking = 0;
};

} // namespace engine

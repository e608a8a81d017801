#pragma once
// FramePacer: when a host that can sleep (the desktop window, the browser page) runs its next
// frame, and how long a step that frame makes.
//
// While anything moves, a frame comes every interval. While nothing does, the host sleeps on its
// input until the next timer of the game is due (or for ever, when only input can change the
// picture). Time slept is not lost: the frame that ends the sleep, or the catch-up step a host
// runs before it hands over input that woke it, covers all of it, so timers fire when they are
// due and a touch is timed from when it came.
//
//   double wait = pacer.secondsUntilFrame(now, director->getSecondsUntilNextChange(), interval);
//   ... sleep up to `wait` on input; on input: if (double dt = pacer.catchUp(now)) step(dt);
//       handle it; pacer.wake();
//   if (pacer.secondsUntilFrame(now, ...) <= 0) step(pacer.beginFrame(now));
#include <limits>

namespace platform {

class FramePacer {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    /// The longest step of a frame while the game moves: a stall (a debugger, a dragged window,
    /// a busy tab) is not replayed as one huge step.
    static constexpr double kLongestStep = 0.25;

    /// Seconds from `now` until the next frame: one `interval` after the last frame while
    /// something moves (`unchangedFor` below an interval) or input came since; when the game
    /// stays unchanged for `unchangedFor` seconds, that long after the last frame; kNever when
    /// only input can change it. The first frame is due at once.
    double secondsUntilFrame(double now, double unchangedFor, double interval);
    /// Input came, or the window must show its picture again: a frame one interval after the last.
    void wake() { m_woken = true; }
    /// The step to run before handing over input that came at `now` while the host slept
    /// (0 when it was not asleep); the next frame then counts from `now`.
    double catchUp(double now);
    /// The step of the frame run at `now`.
    double beginFrame(double now);
    /// Forgets the last frame (the host was stopped): the next frame is due at once, a step of 0.
    void restart() { m_started = false; }
    bool isAsleep() const { return m_asleep; }

private:
    double m_last = 0.0;
    bool m_started = false;
    bool m_woken = false;
    bool m_asleep = false;
};

} // namespace platform

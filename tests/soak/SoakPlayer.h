#pragma once
// SoakPlayer: plays the whole game in this process, headless, on the fake clock, with a
// seeded random mix of taps, drags, back keys and background/foreground trips. Taps
// favour the buttons on screen (the "next" buttons most), drags start on the tools, so
// a long run reaches every scene again and again. While it plays it checks:
//   - no GL error after any frame;
//   - GL objects: at every fresh entry into a scene (not a return from a pushed scene),
//     the live textures (all minus those the texture cache holds), buffers and
//     framebuffers equal their counts at that scene's first fresh entry; the cache itself
//     stays within the number of picture files;
//   - resident memory (/proc/self/statm, read after every event): from the baseline event on
//     (10,000, or half the run when shorter, and not before every scene has been seen once:
//     the first visits fill the caches), the memory on entering the home screen (the old
//     scene's pictures purged, the heap trimmed) in the second half of the events within
//     5 % of the first half's, medians of each; never above 300 MiB. Neither is judged under
//     AddressSanitizer, whose quarantine grows it. The peaks before and after the baseline are
//     judged (within 5 %) only in a play too short for three home entries in each half: they
//     follow how much of a scene one long visit opened more than they follow leaks;
//   - every scene of the game was reached.
// The final frame's PNG bytes come back, so two runs of one seed can be compared.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace soak {

struct Options {
    uint64_t seed = 1;
    long events = 100000;
    int width = 160;
    int height = 240;
    /// Resident memory is compared between this event and the end.
    long baselineEvent = 10000;
    std::string resources; ///< default: the "resources" folder beside the program
    bool verbose = false;
    /// Resident memory may never go above this.
    long maxResidentKb = 300 * 1024;
};

/// The highest resident memory over a stretch of the play, and where it was reached.
struct Peak {
    long kb = 0;
    long event = -1;
    std::string scene;
};

struct Result {
    long eventsPlayed = 0;
    long frames = 0;
    long relaunches = 0; ///< the player left the game from home's exit question and started it again
    long glErrors = 0;
    long sceneEntries = 0;
    long countMismatches = 0;
    long baselineEvent = -1; ///< where resident memory was first read; -1: never (a scene was not reached)
    long residentAtBaselineKb = 0;
    long residentAtEndKb = 0;
    Peak peakUntilBaseline; ///< the highest resident memory after any event before the baseline
    Peak peakAfterBaseline; ///< and from the baseline on
    /// Medians of the memory on entering the home screen, in the first and the second half of
    /// the events from the baseline on, and how many entries each half had.
    long homeEntryFirstHalfKb = 0;
    long homeEntrySecondHalfKb = 0;
    long homeEntriesFirstHalf = 0;
    long homeEntriesSecondHalf = 0;
    std::map<std::string, long> visits; ///< fresh entries per scene
    std::vector<std::string> failures;  ///< the first few, with the event they happened at
    std::vector<std::string> notes;     ///< checks left out, and why
    std::vector<uint8_t> finalFramePng;
    bool started = false;

    double peakGrowthPercent() const {
        return peakUntilBaseline.kb > 0
                   ? 100.0 * double(peakAfterBaseline.kb - peakUntilBaseline.kb) / double(peakUntilBaseline.kb)
                   : 0.0;
    }
    double homeEntryGrowthPercent() const {
        return homeEntryFirstHalfKb > 0
                   ? 100.0 * double(homeEntrySecondHalfKb - homeEntryFirstHalfKb) / double(homeEntryFirstHalfKb)
                   : 0.0;
    }
    long peakKb() const { return std::max(peakUntilBaseline.kb, peakAfterBaseline.kb); }
    bool passed() const { return started && failures.empty(); }
};

/// Plays one session; call once per process (the engine's singletons live on).
Result play(const Options& options);

/// Resident memory of this process in KiB, from /proc/self/statm (0 if unreadable).
long residentKb();

} // namespace soak

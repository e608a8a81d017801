// salon_soak: the seeded soak play (see SoakPlayer.h).
//
//   salon_soak [--seed N] [--events N] [--frame WxH] [--baseline-event N] [--resources DIR]
//              [--final-frame FILE] [--expect-final FILE] [--figures FILE] [--verbose]
//
// --final-frame writes the last frame as PNG; --expect-final fails unless the last frame's
// PNG bytes equal that file's (the same seed must play the same game). --figures appends
// a one-line summary. Exit status 0 when every check held.
#include "SoakPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns false only when the file can't be opened. An empty file gives true and an empty buffer,
// which the caller has to tell apart.
bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Returns the exit status for a bad command line, 2, so that main can return the call itself;
// failed checks give 1.
int usage(const char* why) {
    std::fprintf(stderr,
                 "salon_soak: %s\nusage: salon_soak [--seed N] [--events N] [--frame WxH] [--baseline-event N]\n"
                 "                  [--resources DIR] [--final-frame FILE] [--expect-final FILE] [--figures FILE]"
                 " [--verbose]\n",
                 why);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value the caller has already set, so these three are defaults. They are
    // set before soak::play, so whatever reads them there finds them in place.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    // The rasteriser draws on this thread unless told otherwise: CI plays two soaks side by side.
    setenv("LP_NUM_THREADS", "0", 0);
    soak::Options options;
    std::string finalFrame, expectFinal, figures;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option but --verbose takes a value, so --verbose is tested first and may stand
        // last.
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose") {
            options.verbose = true;
        } else if (!hasValue) {
            // Any other last word ends up here, whether a known option without its value or an
            // unknown one, so the message names both.
            return usage(("missing value or unknown option " + arg).c_str());
        } else if (arg == "--seed") {
            // The increment steps over the value, so the loop goes on at the next option: after
            // "--seed 7" it continues with the word behind the 7.
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--events") {
            options.events = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--baseline-event") {
            options.baselineEvent = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--frame") {
            // Both numbers must be read, so "640" alone is refused, and as %d takes zero and
            // negative numbers, the sizes are checked as well.
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0)
                return usage("--frame takes WxH");
        } else if (arg == "--resources") {
            options.resources = argv[++i];
        } else if (arg == "--final-frame") {
            finalFrame = argv[++i];
        } else if (arg == "--expect-final") {
            expectFinal = argv[++i];
        } else if (arg == "--figures") {
            figures = argv[++i];
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    // strtol gives 0 for a word that isn't a number, so "--events many" is also turned down here.
    if (options.events <= 0) return usage("--events must be positive");

    const soak::Result result = soak::play(options);
    // A copy, as the result is const and the file checks below add failures of their own.
    std::vector<std::string> failures = result.failures;

    // Written before the comparison, so when the frame differs from the expected one the new
    // picture is there to look at.
    if (!finalFrame.empty()) {
        std::ofstream out(finalFrame, std::ios::binary);
        out.write(reinterpret_cast<const char*>(result.finalFramePng.data()),
                  std::streamsize(result.finalFramePng.size()));
        // Also reached when the file couldn't be opened, since writing to a failed stream does
        // nothing and leaves it failed.
        if (!out) failures.push_back("could not write " + finalFrame);
    }
    if (!expectFinal.empty()) {
        std::vector<uint8_t> expected;
        if (!readFile(expectFinal, expected)) {
            failures.push_back("cannot read " + expectFinal);
        } else if (expected != result.finalFramePng || expected.empty()) {
            // An empty expected file lands here too; otherwise it would match a run that gave no
            // final frame.
            failures.push_back("the final frame differs from " + expectFinal + " (same seed, different play)");
        }
    }

    std::printf("soak seed %llu: %ld events, %ld frames, %ld scene entries, %ld relaunches\n",
                static_cast<unsigned long long>(options.seed), result.eventsPlayed, result.frames, result.sceneEntries,
                result.relaunches);
    std::printf("  scenes:");
    for (const auto& visit : result.visits) std::printf(" %s %ld", visit.first.c_str(), visit.second);
    std::printf("\n  GL errors %ld, GL object mismatches on scene entry %ld\n", result.glErrors,
                result.countMismatches);
    std::printf(
        "  resident memory %ld KiB at event %ld, %ld KiB at the end; peak %ld KiB before event %ld "
        "(event %ld, %s), %ld KiB after (%+.2f %%; event %ld, %s)\n",
        result.residentAtBaselineKb, result.baselineEvent, result.residentAtEndKb, result.peakUntilBaseline.kb,
        result.baselineEvent, result.peakUntilBaseline.event, result.peakUntilBaseline.scene.c_str(),
        result.peakAfterBaseline.kb, result.peakGrowthPercent(), result.peakAfterBaseline.event,
        result.peakAfterBaseline.scene.c_str());
    std::printf(
        "  on entering the home screen after event %ld: median %ld KiB in the first half (%ld entries), "
        "%ld KiB in the second (%ld entries), %+.2f %%\n",
        result.baselineEvent, result.homeEntryFirstHalfKb, result.homeEntriesFirstHalf, result.homeEntrySecondHalfKb,
        result.homeEntriesSecondHalf, result.homeEntryGrowthPercent());
    for (const std::string& note : result.notes) std::printf("  note: %s\n", note.c_str());
    for (const std::string& failure : failures) std::printf("FAIL %s\n", failure.c_str());
    // A play that never started may have no failures listed, so an empty list isn't enough to
    // pass.
    const bool passed = result.started && failures.empty();
    std::printf("soak: %s\n", passed ? "passed" : "FAILED");

    if (!figures.empty()) {
        // Opened for appending, so successive runs collect their lines in one file.
        std::ofstream out(figures, std::ios::app);
        char homeEntries[128] = "too few home-screen entries to compare";
        // Stays at zero without a median for the first half; the text set above is then kept, and
        // no growth is worked out from nothing.
        if (result.homeEntryFirstHalfKb > 0) {
            std::snprintf(homeEntries, sizeof(homeEntries), "on entering home %.1f then %.1f MB (%+.2f %%)",
                          result.homeEntryFirstHalfKb / 1024.0, result.homeEntrySecondHalfKb / 1024.0,
                          result.homeEntryGrowthPercent());
        }
        // snprintf cuts a longer text to fit the buffer and still ends it with a NUL, so long
        // values can't run past it.
        char line[512];
        // The memory figures are kept in KiB and divided by 1024 for this line, so 204800 prints
        // as 200.0. The frame comparison is mentioned only if one was asked for, whatever its
        // outcome; the last word tells whether the whole run passed.
        std::snprintf(line, sizeof(line),
                      "soak seed %llu: %ld events played, %ld frames, %ld GL errors, resident memory %.1f MB at "
                      "event %ld, %.1f MB at the end, peak %.1f MB (%+.2f %% after event %ld), %s%s, %s\n",
                      static_cast<unsigned long long>(options.seed), result.eventsPlayed, result.frames,
                      result.glErrors, result.residentAtBaselineKb / 1024.0, result.baselineEvent,
                      result.residentAtEndKb / 1024.0, result.peakKb() / 1024.0, result.peakGrowthPercent(),
                      result.baselineEvent, homeEntries, expectFinal.empty() ? "" : ", final frame compared",
                      passed ? "passed" : "FAILED");
        out << line;
    }
    return passed ? 0 : 1;
}

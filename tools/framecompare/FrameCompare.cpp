// salon_framecompare: checks headless frames against the reference frames kept in the
// repository, and tells what drew them.
//
//   salon_framecompare check REFERENCE_DIR ACTUAL_DIR FAILURE_DIR
//       Every reference PNG must have an actual frame of the same name that matches it:
//       at most 0.1 % of the pixels may differ by more than 3 in any channel. For each
//       mismatch FAILURE_DIR gets NAME.actual.png, NAME.reference.png and NAME.diff.png
//       side by side, and their paths are printed. A frame with no reference fails too.
//   salon_framecompare identical DIR_A DIR_B
//       The PNGs of both folders are the same set and byte-identical.
//   salon_framecompare glinfo
//       Prints GL_RENDERER and GL_VERSION of a headless context, as the frames were drawn.
//   salon_framecompare selftest
//       Checks the pass rule itself on made-up pictures at its edges (a ctest).
//
// Exit status 0 when everything held, 1 when a check failed, 2 on bad arguments.
#include "engine/render/GLContext.h"
#include "engine/render/GLVersion.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The largest channel difference that still counts as equal: 3 is ignored, 4 makes the pixel
// differ.
constexpr int kChannelTolerance = 3;
// An inclusive bound: a 640x960 frame has 614,400 pixels, so 614 may differ and 615 fail.
constexpr double kMaxDifferingFraction = 0.001;

// The result is sorted because check() searches it by bisection and identical() compares two lists
// element by element. A folder that cannot be opened gives an empty list, just like one without
// PNGs, so callers must treat empty as a case of its own. A file called just ".png" is left out,
// which means stem() always has something to return.
std::vector<std::string> pngNames(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool readBytes(const std::string& path, std::vector<char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Needs a name of at least four characters, which pngNames() ensures: "home.png" gives "home".
std::string stem(const std::string& name) { return name.substr(0, name.size() - 4); }

// The defaults describe pictures of different sizes, for which nothing is counted.
struct Comparison {
    bool sameSize = false;
    long differing = 0;
    long total = 0;
    int worstChannel = 0;
    // sameSize has to be tested too, because 0 differing of 0 pixels would satisfy the bound.
    // Multiplying the total instead of dividing by it keeps an empty picture from dividing by
    // zero.
    bool passes() const { return sameSize && double(differing) <= kMaxDifferingFraction * double(total); }
};

// Judges each pixel by its worst channel, so a pixel counts once however many of its channels are
// off. The diff picture is optional, and is left untouched when the sizes differ.
Comparison compare(const engine::Image& reference, const engine::Image& actual, engine::Image* diff) {
    Comparison c;
    c.sameSize = reference.getWidth() == actual.getWidth() && reference.getHeight() == actual.getHeight();
    // The loop below walks both buffers with one index, so unequal sizes must stop here or it
    // would read past the smaller one.
    if (!c.sameSize) return c;
    const int w = reference.getWidth(), h = reference.getHeight();
    c.total = long(w) * h;
    std::vector<uint8_t> picture(size_t(c.total) * 4);
    const uint8_t* r = reference.getData();
    const uint8_t* a = actual.getData();
    for (long i = 0; i < c.total; ++i) {
        int worst = 0;
        // Alpha is the fourth channel: (10,20,30,255) against (10,25,30,250) gives 5.
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(r[i * 4 + k]) - int(a[i * 4 + k])));
        // Recorded even within the tolerance, so a passing frame's report still shows how close it
        // came.
        c.worstChannel = std::max(c.worstChannel, worst);
        uint8_t* out = &picture[size_t(i) * 4];
        if (worst > kChannelTolerance) {
            ++c.differing;
            // Differences in red, brighter the larger; everything else a faint grey of the reference.
            out[0] = uint8_t(std::min(255, 128 + worst));
            out[1] = 0;
            out[2] = 0;
        } else {
            // A quarter of the mean brightness, lifted by 170: black gives 170 and white 765 / 12
            // + 170 = 233. The value therefore fits a byte and stays pale beside the red.
            const uint8_t grey = uint8_t((int(r[i * 4]) + r[i * 4 + 1] + r[i * 4 + 2]) / 12 + 170);
            out[0] = out[1] = out[2] = grey;
        }
        // Opaque throughout, so a pixel that differs in alpha alone is still visible.
        out[3] = 255;
    }
    if (diff) diff->initWithRawData(picture.data(), w, h, false);
    return c;
}

bool copyFile(const std::string& from, const std::string& to) {
    std::vector<char> bytes;
    if (!readBytes(from, bytes)) return false;
    std::ofstream out(to, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// Goes through the actual frames first to find those without a reference, then through the
// references to find missing or different frames. One failure does not end the run, so a single
// call reports them all.
int check(const std::string& referenceDir, const std::string& actualDir, const std::string& failureDir) {
    const std::vector<std::string> references = pngNames(referenceDir);
    const std::vector<std::string> actuals = pngNames(actualDir);
    // With both folders empty the loops would do nothing and the run would count as passed.
    if (references.empty()) {
        std::printf("no reference frames in %s: run scripts/update-reference-frames.sh\n", referenceDir.c_str());
        return 1;
    }
    int failed = 0, compared = 0;
    for (const std::string& name : actuals) {
        if (!std::binary_search(references.begin(), references.end(), name)) {
            std::printf("FAIL %s: no reference frame (run scripts/update-reference-frames.sh)\n", name.c_str());
            ++failed;
        }
    }
    for (const std::string& name : references) {
        engine::Image reference, actual;
        if (!reference.initWithImageFile(referenceDir + "/" + name)) {
            std::printf("FAIL %s: the reference cannot be read\n", name.c_str());
            ++failed;
            continue;
        }
        if (!actual.initWithImageFile(actualDir + "/" + name)) {
            std::printf("FAIL %s: the run wrote no such frame\n", name.c_str());
            ++failed;
            continue;
        }
        ++compared;
        engine::Image diff;
        const Comparison c = compare(reference, actual, &diff);
        if (c.passes()) {
            std::printf("ok   %s: %ld of %ld pixels differ by more than %d (largest %d)\n", name.c_str(), c.differing,
                        c.total, kChannelTolerance, c.worstChannel);
            continue;
        }
        ++failed;
        // Made at the first mismatch, so a run without one creates no folder. Later calls find it
        // there already, which is why the result is not looked at. Parent folders must exist,
        // since mkdir makes one level.
        mkdir(failureDir.c_str(), 0755);
        const std::string base = failureDir + "/" + stem(name);
        copyFile(actualDir + "/" + name, base + ".actual.png");
        copyFile(referenceDir + "/" + name, base + ".reference.png");
        // compare() fills the diff picture for equal sizes alone. The division below cannot meet a
        // zero total, because an equal-sized empty picture has already passed.
        if (c.sameSize) {
            diff.saveToFile(base + ".diff.png", false);
            std::printf("FAIL %s: %ld of %ld pixels (%.3f %%) differ by more than %d (largest %d)\n", name.c_str(),
                        c.differing, c.total, 100.0 * double(c.differing) / double(c.total), kChannelTolerance,
                        c.worstChannel);
        } else {
            std::printf("FAIL %s: size %dx%d, the reference is %dx%d\n", name.c_str(), actual.getWidth(),
                        actual.getHeight(), reference.getWidth(), reference.getHeight());
        }
        std::printf("     actual:     %s.actual.png\n     reference:  %s.reference.png\n", base.c_str(), base.c_str());
        if (c.sameSize) std::printf("     difference: %s.diff.png\n", base.c_str());
    }
    // Missing, unreadable and unreferenced frames add to the failures but not to the compared
    // count, so the second number can be the larger.
    std::printf("reference frames: %d compared, %d failed\n", compared, failed);
    return failed == 0 ? 0 : 1;
}

int identical(const std::string& a, const std::string& b) {
    const std::vector<std::string> namesA = pngNames(a), namesB = pngNames(b);
    // Two empty folders have equal lists, yet they prove nothing about repeatability and so fail.
    if (namesA.empty() || namesA != namesB) {
        std::printf("FAIL the two runs wrote different sets of frames (%zu and %zu)\n", namesA.size(), namesB.size());
        return 1;
    }
    int differing = 0;
    for (const std::string& name : namesA) {
        std::vector<char> x, y;
        // A file that cannot be opened counts as different. No tolerance applies here, unlike in
        // compare().
        if (!readBytes(a + "/" + name, x) || !readBytes(b + "/" + name, y) || x != y) {
            std::printf("FAIL %s differs between the two runs\n", name.c_str());
            ++differing;
        }
    }
    std::printf("repeat run: %zu frames, %d not byte-identical\n", namesA.size(), differing);
    return differing == 0 ? 0 : 1;
}

/// The pass rule at its edges: a 100x100 picture has 10,000 pixels, so 10 may differ.
int selftest() {
    struct Case {
        const char* what;
        int changedPixels;
        int channel; ///< 0..3
        int delta;
        bool sameSize;
        bool passes;
    } const cases[] = {
        {"identical", 0, 0, 0, true, true},
        {"every pixel off by the tolerance", 10000, 1, kChannelTolerance, true, true},
        {"0.1 % of the pixels off by more", 10, 2, kChannelTolerance + 1, true, true},
        {"one pixel more than 0.1 %", 11, 2, kChannelTolerance + 1, true, false},
        {"alpha counts as a channel", 11, 3, -(kChannelTolerance + 1), true, false},
        {"a different size", 0, 0, 0, false, false},
    };
    int wrong = 0;
    for (const Case& c : cases) {
        std::vector<uint8_t> base(100 * 100 * 4);
        // The bytes run from 40 to 209, which leaves room for a change of 4 either way without
        // wrapping round.
        for (size_t i = 0; i < base.size(); ++i) base[i] = uint8_t(40 + i % 170);
        std::vector<uint8_t> changed = base;
        // A negative delta works through byte arithmetic modulo 256: -4 becomes 252, and 43 + 252
        // = 295 is stored as 39.
        for (int p = 0; p < c.changedPixels; ++p) changed[size_t(p) * 4 + size_t(c.channel)] += uint8_t(c.delta);
        engine::Image reference, actual;
        reference.initWithRawData(base.data(), 100, 100, false);
        if (c.sameSize) actual.initWithRawData(changed.data(), 100, 100, false);
        else actual.initWithRawData(changed.data(), 100, 99, false);
        // Passing no diff picture also exercises that path of compare().
        const bool passes = compare(reference, actual, nullptr).passes();
        std::printf("%s %s: %s\n", passes == c.passes ? "ok  " : "FAIL", c.what, passes ? "passes" : "fails");
        wrong += passes == c.passes ? 0 : 1;
    }
    return wrong == 0 ? 0 : 1;
}

// Having no context is a failure, but both labels are still printed, so the output keeps its two
// lines. The context lives until the function returns, so it exists while both strings are read.
int glinfo() {
    std::unique_ptr<engine::GLContext> context = engine::GLContext::createSurfaceless();
    if (!context) {
        std::printf("GL_RENDERER: (no context)\nGL_VERSION: (no context)\n");
        return 1;
    }
    std::printf("GL_RENDERER: %s\nGL_VERSION: %s\n", context->getRendererName().c_str(),
                engine::getGLVersionString().c_str());
    return 0;
}

} // namespace

// The argument count must match exactly, so a surplus argument leads to the usage text and status
// 2.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "check") return check(args[1], args[2], args[3]);
    if (args.size() == 3 && args[0] == "identical") return identical(args[1], args[2]);
    if (args.size() == 1 && args[0] == "glinfo") return glinfo();
    if (args.size() == 1 && args[0] == "selftest") return selftest();
    std::fprintf(stderr,
                 "usage: salon_framecompare check REFERENCE_DIR ACTUAL_DIR FAILURE_DIR\n"
                 "       salon_framecompare identical DIR_A DIR_B\n"
                 "       salon_framecompare glinfo\n"
                 "       salon_framecompare selftest\n");
    return 2;
}

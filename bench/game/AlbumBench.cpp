// The album of saved pictures (640x960 JPEGs like the share screen's), opened over a plain
// full-screen scene, each figure beside a baseline of the same run. With 1,000 pictures:
//   - BM_AlbumOpening: the first album frame (cold and warm thumbnail cache) against one
//     frame of the scene without the album; the time until every visible thumbnail shows
//     (cold and warm); the frames and time until every picture's thumbnail is cached; the
//     longest wait for the visible thumbnails after a jump to any place of the album; and
//     the most thumbnail textures alive at any frame against the limit (visible rows plus
//     one each side).
//   - BM_AlbumResidentMemory: resident memory with the album open and scrolled end to end,
//     against the same scene without it (run it in a process of its own for a clean figure).
// At any size:
//   - BM_AlbumSizes: the first frame with a cold thumbnail cache at 10, 100 and 5,000
//     pictures, in turns (medians of nine), as wall time and as the process's CPU time (which
//     a loaded machine moves less), 5,000 against 100, two ways:
//       first_frame_cold_*: an opening in a running game. The game read the album's listing
//         on its loading screen and keeps it; the folder has not changed since (its last
//         change lies further back than the file system's clock could blur), so the opening
//         looks at the folder once and reads no names.
//       first_opening_cold_*: the listing not yet known (forgotten before each opening), as
//         in a game that never read ahead, or after a picture came in from outside: the
//         opening reads and sorts the folder's names.
//     Every other benchmark here opens the album as the running game does (listing kept).
//   - BM_AlbumAtSize/N: resident memory with the album of N pictures open, its visible
//     thumbnails shown, against the scene without it (one size per process).
// Frames are timed with the GL finished; times are wall clock on the one bench thread.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLSync.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/launch/Resolution.h"
#include "framework/util/FileUtility.h"
#include "framework/widgets/KDGridView.h"
#include "framework/widgets/KDScrollView.h"
#include "game/album/AlbumLayer.h"
#include "game/album/AlbumListing.h"
#include "game/app/ContentFolders.h"

#include "BenchProcess.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPictures = 1000;
constexpr int kTurns = 9;
/// Parts of four rows show at most; one more row each side may hold textures.
constexpr int kTextureLimit = (4 + 2) * AlbumLayer::kColumns;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using benchprocess::residentKb;
using benchprocess::resourcesFolder;

/// A plain scene and, on demand, the album over it, in a folder of 1,000 pictures (or of
/// another number, made on demand: links to the same picture).
class AlbumStage {
public:
    static AlbumStage& get() {
        static AlbumStage stage;
        return stage;
    }
    ~AlbumStage() {
        std::error_code ignored;
        if (!m_root.empty()) fs::remove_all(m_root, ignored);
    }

    bool ready() const { return m_ready; }
    const std::string& cache() const { return m_cache; }

    void frame() {
        m_clock.advance(kFrame);
        m_target->bind();
        engine::Director::getInstance()->mainLoop(kFrame);
        engine::finishGL();
    }

    /// The scene the album opens over: one full-screen picture.
    void runPlainScene() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setOpenGLView(m_view);
        director->setRenderer(m_renderer.get());
        engine::Scene* scene = engine::Scene::create();
        if (engine::Sprite* background = engine::Sprite::create("bg_home.jpg")) {
            background->setPosition(320, 480);
            scene->addChild(background);
        }
        director->runWithScene(scene);
        for (int i = 0; i < 3; ++i) frame();
    }

    /// A drawn frame of the scene: a still one would not be drawn again, and a baseline of
    /// nothing is no baseline.
    double plainFrameMs() {
        const auto start = Clock::now();
        for (int i = 0; i < 30; ++i) {
            engine::Director::getInstance()->setNeedsRedraw();
            frame();
        }
        return msSince(start) / 30;
    }

    AlbumLayer* open(int pictures = kPictures) {
        return AlbumLayer::open(listingOf(pictures), folderOf(pictures), cacheOf(pictures));
    }

    /// The listing of that album, read once its folder has settled, as the game's loading
    /// screen reads it: kept from then on.
    const std::shared_ptr<AlbumListing>& listingOf(int pictures) {
        std::shared_ptr<AlbumListing>& listing = m_listings[pictures];
        if (!listing) {
            listing = std::make_shared<AlbumListing>();
            const std::string folder = folderOf(pictures);
            kids::FileUtility::FolderStamp stamp;
            while (kids::FileUtility::folderStamp(folder, stamp) && !stamp.isSettled()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            listing->readAhead(folder);
        }
        return listing;
    }

    void coldCache(int pictures = kPictures) {
        std::error_code ignored;
        fs::remove_all(cacheOf(pictures), ignored);
    }

    /// The album folder of that many pictures, made on first use; empty when it can't be.
    std::string folderOf(int pictures) {
        if (pictures == kPictures) return m_folder;
        const std::string folder = m_root + "/" + std::to_string(pictures) + "/Pinwheel";
        if (fs::exists(folder)) return folder;
        std::error_code failed;
        fs::create_directories(folder, failed);
        for (int i = 0; i < pictures && !failed; ++i) {
            fs::create_hard_link(m_folder + "/" + pictureName(0), folder + "/" + pictureName(i), failed);
        }
        return failed ? std::string() : folder;
    }
    std::string cacheOf(int pictures) const {
        return pictures == kPictures ? m_cache : m_root + "/" + std::to_string(pictures) + "/cache/thumbs";
    }

    static bool visibleShown(const AlbumLayer* album) {
        int first = 0, last = -1;
        album->wantedRange(first, last);
        for (int i = first; i <= last; ++i) {
            if (!album->hasThumbnail(i)) return false;
        }
        return true;
    }

private:
    AlbumStage() {
        if (!engine::GLContext::isAnyCurrent()) {
            m_context = engine::GLContext::createSurfaceless();
            if (!m_context) return;
        }
        engine::Clock::install(&m_clock);
        engine::setLogSink([](const std::string&) {});
        m_renderer = std::make_unique<engine::Renderer>();
        m_target = std::make_unique<engine::FrameTarget>(640, 960);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(resourcesFolder());
        std::vector<std::string> paths;
        for (const char* folder : salon::kContentFolders) paths.push_back(std::string("res-normal/") + folder);
        files->setSearchPaths(paths);
        kids::applyResolution(kids::computeResolution({640, 960}, {640, 960}, false, 0, 0));
        m_view = engine::GLView::createWithFrameSize("bench", engine::Size(640, 960));
        m_view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NoBorder);
        m_view->retain();

        char pattern[] = "/tmp/salon-bench-album-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) return;
        m_root = made;
        m_folder = m_root + "/Pinwheel";
        m_cache = m_root + "/cache/thumbs";
        fs::create_directories(m_folder);
        // A picture like the ones the share screen saves: the home background (a salon room
        // with two girls), cut to 640 x 960.
        engine::Image background;
        if (!background.initWithImageFile(files->fullPathForFilename("bg_home.jpg"))) return;
        std::vector<uint8_t> pixels(640 * 960 * 4);
        for (int y = 0; y < 960; ++y) {
            const uint8_t* row = background.getData() + (static_cast<size_t>(y + 160) * background.getWidth() + 40) * 4;
            std::copy(row, row + 640 * 4, &pixels[static_cast<size_t>(y) * 640 * 4]);
        }
        engine::Image picture;
        std::vector<uint8_t> jpeg;
        if (!picture.initWithRawData(pixels.data(), 640, 960) || !picture.encode(true, jpeg)) return;
        for (int i = 0; i < kPictures; ++i) {
            std::ofstream(m_folder + "/" + pictureName(i), std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        }
        m_ready = m_target->isValid();
    }

    static std::string pictureName(int i) { return std::to_string(1766650000000LL + i * 1000LL) + ".jpg"; }

    std::unique_ptr<engine::GLContext> m_context;
    engine::FakeClock m_clock;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::FrameTarget> m_target;
    engine::GLView* m_view = nullptr;
    std::string m_root, m_folder, m_cache;
    std::map<int, std::shared_ptr<AlbumListing>> m_listings;
    bool m_ready = false;
};

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Opening {
    double buildMs = 0; ///< of the first frame: making the layer, before drawing it
    double firstFrameMs = 0;
    double firstFrameCpuMs = 0; ///< the process's, the rasteriser's threads too
    double visibleMs = 0;
    int mostTextures = 0;
};

/// Opens the album, times its first frame, and runs frames until the visible thumbnails show.
Opening openAndFill(AlbumStage& stage, AlbumLayer*& album, int pictures = kPictures) {
    Opening result;
    stage.listingOf(pictures); // read ahead, as on the game's loading screen: not part of the opening
    const auto start = Clock::now();
    const double startCpu = cpuMs();
    album = stage.open(pictures);
    result.buildMs = msSince(start);
    stage.frame();
    result.firstFrameMs = msSince(start);
    result.firstFrameCpuMs = cpuMs() - startCpu;
    while (album && !AlbumStage::visibleShown(album)) {
        stage.frame();
        result.mostTextures = std::max(result.mostTextures, album->countThumbnailTextures());
    }
    result.visibleMs = msSince(start);
    return result;
}

void BM_AlbumOpening(benchmark::State& state) {
    AlbumStage& stage = AlbumStage::get();
    if (!stage.ready()) {
        state.SkipWithError("no GL context or no album folder");
        return;
    }
    Opening cold, warm;
    double plainMs = 0, allMs = 0, jumpMaxMs = 0;
    int allFrames = 0, mostTextures = 0;
    for (auto _ : state) {
        stage.runPlainScene();
        plainMs = stage.plainFrameMs();

        stage.coldCache();
        AlbumLayer* album = nullptr;
        cold = openAndFill(stage, album);
        if (!album) {
            state.SkipWithError("the album did not open");
            return;
        }
        const auto fillStart = Clock::now();
        allFrames = 0;
        while (!album->isFilledIn()) {
            stage.frame();
            ++allFrames;
            mostTextures = std::max(mostTextures, album->countThumbnailTextures());
        }
        allMs = msSince(fillStart) + cold.visibleMs;

        // Jumps a window and a half at a time, down to the end and back up.
        kids::KDScrollView* view = album->getGrid()->getScrollView();
        const float lowest = album->getGrid()->getMinOffsetY();
        std::vector<float> offsets;
        for (float offset = lowest; offset < 0; offset += 1100) offsets.push_back(offset);
        offsets.push_back(0);
        for (size_t i = offsets.size(); i-- > 0;) offsets.push_back(offsets[i]);
        jumpMaxMs = 0;
        for (const float offset : offsets) {
            view->setContentOffset(engine::Vec2(0, offset));
            const auto jump = Clock::now();
            do {
                stage.frame();
                mostTextures = std::max(mostTextures, album->countThumbnailTextures());
            } while (!AlbumStage::visibleShown(album));
            jumpMaxMs = std::max(jumpMaxMs, msSince(jump));
        }
        album->close();
        stage.frame();

        warm = openAndFill(stage, album);
        mostTextures = std::max({mostTextures, cold.mostTextures, warm.mostTextures});
        if (album) album->close();
        stage.frame();
        engine::AutoreleasePool::getInstance().clear();
    }
    state.counters["first_frame_cold_ms"] = cold.firstFrameMs;
    state.counters["first_frame_warm_ms"] = warm.firstFrameMs;
    state.counters["build_cold_ms"] = cold.buildMs;
    state.counters["build_warm_ms"] = warm.buildMs;
    state.counters["plain_frame_ms"] = plainMs;
    state.counters["visible_cold_ms"] = cold.visibleMs;
    state.counters["visible_warm_ms"] = warm.visibleMs;
    state.counters["all_cached_ms"] = allMs;
    state.counters["all_cached_frames"] = allFrames;
    state.counters["jump_visible_max_ms"] = jumpMaxMs;
    state.counters["most_textures"] = mostTextures;
    state.counters["texture_limit"] = kTextureLimit;
}
BENCHMARK(BM_AlbumOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Resident memory with the album of `pictures` open over the plain scene, once `use` has run
/// on it, against the scene alone (counters plain_mb, album_mb, above_plain_mb).
void residentMemoryWithAlbum(benchmark::State& state, int pictures, const std::function<void(AlbumLayer*)>& use) {
    AlbumStage& stage = AlbumStage::get();
    if (!stage.ready() || stage.folderOf(pictures).empty()) {
        state.SkipWithError("no GL context or no album folder");
        return;
    }
    double plainMb = 0, albumMb = 0;
    for (auto _ : state) {
        stage.runPlainScene();
        malloc_trim(0);
        plainMb = residentKb() / 1024.0;
        stage.coldCache(pictures);
        AlbumLayer* album = nullptr;
        openAndFill(stage, album, pictures);
        if (!album) {
            state.SkipWithError("the album did not open");
            return;
        }
        use(album);
        malloc_trim(0);
        albumMb = residentKb() / 1024.0;
        album->close();
        stage.frame();
    }
    state.counters["plain_mb"] = plainMb;
    state.counters["album_mb"] = albumMb;
    state.counters["above_plain_mb"] = albumMb - plainMb;
}

void BM_AlbumResidentMemory(benchmark::State& state) {
    AlbumStage& stage = AlbumStage::get();
    // Every thumbnail made, and the album scrolled end to end.
    residentMemoryWithAlbum(state, kPictures, [&stage](AlbumLayer* album) {
        while (!album->isFilledIn()) stage.frame();
        kids::KDScrollView* view = album->getGrid()->getScrollView();
        for (float offset = album->getGrid()->getMinOffsetY(); offset < 0; offset += 1100) {
            view->setContentOffset(engine::Vec2(0, offset));
            do stage.frame();
            while (!AlbumStage::visibleShown(album));
        }
    });
}
BENCHMARK(BM_AlbumResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_AlbumSizes(benchmark::State& state) {
    AlbumStage& stage = AlbumStage::get();
    const int sizes[] = {10, 100, 5000};
    bool ready = stage.ready();
    for (const int size : sizes) ready = ready && !stage.folderOf(size).empty();
    if (!ready) {
        state.SkipWithError("no GL context or no album folder");
        return;
    }
    // [listing known or not][size]
    std::vector<double> firstFrames[2][3], firstFramesCpu[2][3], visible[2][3];
    for (auto _ : state) {
        stage.runPlainScene();
        // In turns, so the machine's drift between them falls on every size and way alike.
        for (int turn = 0; turn < kTurns; ++turn) {
            for (int s = 0; s < 3; ++s) {
                for (int known = 1; known >= 0; --known) {
                    const std::shared_ptr<AlbumListing>& listing = stage.listingOf(sizes[s]);
                    if (!known) {
                        listing->forget();
                    } else if (!listing->isKept(stage.folderOf(sizes[s]))) {
                        state.SkipWithError("the album's listing was not kept");
                        return;
                    }
                    stage.coldCache(sizes[s]);
                    AlbumLayer* album = nullptr;
                    const Opening opening = openAndFill(stage, album, sizes[s]);
                    if (!album) {
                        state.SkipWithError("the album did not open");
                        return;
                    }
                    firstFrames[known][s].push_back(opening.firstFrameMs);
                    firstFramesCpu[known][s].push_back(opening.firstFrameCpuMs);
                    visible[known][s].push_back(opening.visibleMs);
                    album->close();
                    stage.frame();
                }
            }
        }
    }
    const char* names[] = {"10", "100", "5000"};
    const char* ways[] = {"first_opening", "first_frame"};
    for (int known = 0; known < 2; ++known) {
        const std::string way = ways[known];
        for (int s = 0; s < 3; ++s) {
            state.counters[way + "_cold_ms_" + names[s]] = median(firstFrames[known][s]);
            state.counters[way + "_cold_cpu_ms_" + names[s]] = median(firstFramesCpu[known][s]);
            if (known) state.counters[std::string("visible_cold_ms_") + names[s]] = median(visible[known][s]);
        }
        state.counters[way + "_5000_over_100"] = median(firstFrames[known][2]) / median(firstFrames[known][1]);
        state.counters[way + "_cpu_5000_over_100"] =
            median(firstFramesCpu[known][2]) / median(firstFramesCpu[known][1]);
    }
}
BENCHMARK(BM_AlbumSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AlbumAtSize(benchmark::State& state) {
    AlbumStage& stage = AlbumStage::get();
    // Open, its visible thumbnails shown, a moment on.
    residentMemoryWithAlbum(state, static_cast<int>(state.range(0)), [&stage](AlbumLayer*) {
        for (int i = 0; i < 30; ++i) stage.frame();
    });
}
BENCHMARK(BM_AlbumAtSize)->Arg(10)->Arg(100)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

/*
 * Plays the game with synthetic input and gathers the outcome in one Result. play() builds a
 * Player, whose run() starts the runtime, repeats playOneEvent() and then gives the verdicts on
 * memory and visited scenes. Gestures pass time through frames(), which advances the fake clock,
 * steps the runtime and calls afterFrame(), so GL errors and scene changes are looked at after
 * each step. Targets come from the live scene tree, and the random choices from one seeded
 * generator. The destructor removes the global hooks that start() installed, even after a failed
 * start.
 */
#include "SoakPlayer.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLErrorQuery.h"
#include "engine/render/GLStats.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/bridge/AdsService.h"
#include "framework/sprites/KDBaseSprite.h"
#include "game/layers/ButtonsLayer.h"
#include "platform/EngineRuntime.h"
#include "platform/shell/DesktopAdsService.h"
#include "platform/shell/DesktopSystemFunctions.h"

#include <cxxabi.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <typeinfo>

namespace soak {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro, while Clang answers through __has_feature, so both
// are asked. run() reads the flag to leave out the memory verdicts.
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // statm counts in pages, and its second number is the resident part. With 4096-byte pages the
    // factor is 4, so 2500 pages give 10000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Caps only the stored messages: the counters in Result go on past it, and one stored failure
// already makes passed() false.
constexpr size_t kMaxFailuresKept = 20;
/// The scenes a play must reach, by their layer's type.
constexpr const char* kScenes[] = {"LoadingScene", "HomeScene",    "RoleSelectScene", "SpaScene",
                                   "MakeUpScene",  "DressUpScene", "ShareScene"};

/// Every picture file under dir (.png, .jpg), recursively, in a fixed order.
void listPictures(const std::string& dir, std::vector<std::string>& out) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        const size_t dot = name.rfind('.');
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
        // The match is case-sensitive. Only a name without a dot, or with its only dot in front,
        // is tried as a folder; if it cannot be opened as one, it adds nothing.
        if (ext == ".png" || ext == ".jpg") out.push_back(path);
        else if (ext.empty() || dot == 0) listPictures(path, out);
    }
}

std::string demangled(const std::type_info& type) {
    int status = 0;
    // Given a null buffer, __cxa_demangle allocates the text with malloc, so it is copied and then
    // freed here. On failure the raw type name stands in.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

/// The scene's name: the type of its first child (scenes are a plain Scene holding the game's layer).
std::string sceneName(engine::Scene* scene) {
    if (!scene) return "(none)";
    if (scene->getChildren().empty()) return demangled(typeid(*scene));
    engine::Node* layer = scene->getChildren().front();
    return demangled(typeid(*layer));
}

struct Target {
    engine::Vec2 pixel;
    double weight = 1.0;
};

// Holds one session from start() to shutDown(). The runtime is given the address of m_clock, and
// the ads hook that of m_ads, so both must outlive the game: they are declared before m_runtime,
// and shutDown() destroys the runtime first.
class Player {
public:
    explicit Player(const Options& options) : m_options(options), m_random(options.seed) {}
    ~Player() { shutDown(); }

    Result run();

private:
    bool start();
    void shutDown();
    void frames(long count);
    void afterFrame();
    void checkSceneChange();
    void fail(const std::string& what);
    void playOneEvent();
    void collectTargets(engine::Node* node, std::vector<Target>& buttons, std::vector<Target>& tools);
    engine::Vec2 randomPixel();
    bool everySceneVisited() const;
    /// Fills in the home-entry medians; false when the second half's is more than 5 % up.
    bool judgeHomeEntries(long baseline);
    bool inFrame(const engine::Vec2& p) const {
        return p.x >= 0 && p.y >= 0 && p.x < float(m_options.width) && p.y < float(m_options.height);
    }
    // Gives a value from 0 up to but not including 1, whereas between() can return both its ends.
    // Both draw from m_random, so adding or removing a draw changes the rest of a seed's play.
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }
    long between(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(m_random); }
    void drag(const engine::Vec2& from, const engine::Vec2& to, long moves, long framesTotal);

    Options m_options;
    std::mt19937_64 m_random;
    shell::DesktopAdsService m_ads;
    engine::FakeClock m_clock;
    engine::LogSink m_previousSink;
    std::unique_ptr<platform::EngineRuntime> m_runtime;
    engine::GLView* m_view = nullptr;
    bool m_started = false;
    long m_pictureFiles = 0;

    Result m_result;
    long m_event = 0;
    engine::Scene* m_lastScene = nullptr;
    size_t m_lastStackSize = 0;
    struct Live {
        int textures, buffers, framebuffers;
        bool operator==(const Live& o) const {
            return textures == o.textures && buffers == o.buffers && framebuffers == o.framebuffers;
        }
    };
    std::map<std::string, Live> m_firstEntry;
    /// (event, resident KiB) at every fresh entry into the home screen.
    std::vector<std::pair<long, long>> m_homeEntries;
};

bool Player::start() {
    const bool verbose = m_options.verbose;
    m_previousSink = engine::setLogSink([verbose](const std::string& line) {
        if (verbose) std::fprintf(stderr, "%s\n", line.c_str());
    });
    // Set before the launch can fail, because shutDown() does nothing without it and the previous
    // log sink would then stay replaced.
    m_started = true;
    kids::AdsService::install(&m_ads);

    platform::RuntimeSetup setup;
    setup.frameWidth = m_options.width;
    setup.frameHeight = m_options.height;
    setup.resources = m_options.resources;
    setup.freshSettings = true;
    setup.clock = &m_clock;
    setup.surfaceless = true;
    m_runtime = std::make_unique<platform::EngineRuntime>(std::move(setup));
    if (!m_runtime->start()) {
        std::fprintf(stderr, "salon_soak: %s\n", m_runtime->failure().c_str());
        return false;
    }
    m_view = &m_runtime->view();
    shell::installDesktopSystemFunctions(m_runtime->settingsFolder() + "storage");

    // The picture files bound what the texture cache may hold.
    std::string root = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
    if (!root.empty() && root.back() == '/') root.pop_back();
    std::vector<std::string> pictures;
    listPictures(root, pictures);
    m_pictureFiles = long(pictures.size());
    return true;
}

// Undoes start() in reverse: the game goes first, while the ads service and log sink are still
// installed for it. Clearing m_started makes a second call do nothing.
void Player::shutDown() {
    if (!m_started) return;
    m_started = false;
    m_runtime.reset();
    m_view = nullptr;
    kids::AdsService::install(nullptr);
    engine::setLogSink(m_previousSink);
}

// Prefixes the message with the current event and scene. After the loop m_event equals the number
// of events, so the closing verdicts carry that number.
void Player::fail(const std::string& what) {
    if (m_result.failures.size() < kMaxFailuresKept)
        m_result.failures.push_back("event " + std::to_string(m_event) + " in " +
                                    sceneName(engine::Director::getInstance()->getRunningScene()) + ": " + what);
}

void Player::frames(long count) {
    engine::Director* director = engine::Director::getInstance();
    for (long i = 0; i < count; ++i) {
        // Looked at before each step, so an exit during the last frame of one gesture is picked up
        // by the first frame of the next.
        if (director->hasEnded()) {
            // The player said YES to home's exit question: a child opens the game again.
            ++m_result.relaunches;
            // Forgetting the old scene makes the first one after the relaunch count as a fresh
            // entry, whatever its address or depth.
            m_lastScene = nullptr;
            m_lastStackSize = 0;
            if (!m_runtime->relaunch()) {
                fail("the game did not launch again");
                return;
            }
        }
        m_clock.advance(kFrameSeconds);
        m_runtime->step(kFrameSeconds);
        ++m_result.frames;
        afterFrame();
    }
}

void Player::afterFrame() {
    // Drains the pending errors, but at most eight a frame, so an error that keeps coming back
    // cannot hold the loop forever.
    for (int guard = 0; guard < 8; ++guard) {
        const uint32_t error = engine::popGLError();
        if (error == 0) break;
        ++m_result.glErrors;
        char text[64];
        std::snprintf(text, sizeof(text), "GL error 0x%04X after a frame", error);
        fail(text);
    }
    checkSceneChange();
}

void Player::checkSceneChange() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const size_t depth = director->getSceneStackSize();
    if (!scene || scene == m_lastScene) return;
    // A pop returns to a scene that lived on below: not a fresh entry, its objects were counted then.
    const bool fresh = depth >= m_lastStackSize;
    // Stored before the early return, because a pop also changes the depth the next comparison
    // needs. Going from depth 1 to 2 is fresh, back to 1 is not, and a replacement at 1 is fresh
    // again.
    m_lastScene = scene;
    m_lastStackSize = depth;
    if (!fresh) return;

    const std::string name = sceneName(scene);
    ++m_result.sceneEntries;
    ++m_result.visits[name];
    if (name == "HomeScene") m_homeEntries.emplace_back(m_event, residentKb());
    const engine::GLObjectCounts counts = engine::getGLObjectCounts();
    const long cached = long(engine::TextureCache::getInstance().getTextureCount());
    // The depth is part of the key because scenes waiting below may hold objects of their own, so
    // one scene can have different counts at different depths.
    const std::string key = name + "@" + std::to_string(depth);
    // What the cache holds varies with the play, so it is taken out: 40 live textures with 35
    // cached leave 5 to compare.
    const Live live{counts.textures - int(cached), counts.buffers, counts.framebuffers};
    auto first = m_firstEntry.find(key);
    if (first == m_firstEntry.end()) {
        m_firstEntry.emplace(key, live);
    } else if (!(first->second == live)) {
        ++m_result.countMismatches;
        char text[256];
        std::snprintf(text, sizeof(text),
                      "GL objects on entry: %d textures (besides the cache), %d buffers, %d framebuffers; "
                      "the first entry had %d, %d, %d",
                      live.textures, live.buffers, live.framebuffers, first->second.textures, first->second.buffers,
                      first->second.framebuffers);
        fail(text);
    }
    // The same file may be reached by two spellings of its path, so up to twice.
    if (m_pictureFiles > 0 && cached > 2 * m_pictureFiles + 16) {
        fail("the texture cache holds " + std::to_string(cached) + " textures for " + std::to_string(m_pictureFiles) +
             " picture files");
    }
}

// Walks the tree from node down, adding to both lists. An invisible node ends its whole branch,
// whereas a disabled or untouchable one only drops out itself and its children are still searched.
void Player::collectTargets(engine::Node* node, std::vector<Target>& buttons, std::vector<Target>& tools) {
    if (!node->isVisible()) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        if (item->isEnabled()) {
            const engine::Size s = item->getContentSize();
            // The centre is taken in the node's own space, then carried through world space to
            // frame pixels, the unit the touch handlers are given.
            const engine::Vec2 pixel =
                m_view->worldToFramePixel(item->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f)));
            if (inFrame(pixel)) {
                // "Next" leads deeper into the game; without the extra weight the walk would
                // mostly circle around the first scenes.
                const double weight = item->getTag() == TAG_BUTTONS_NEXT ? 6.0 : 1.0;
                buttons.push_back({pixel, weight});
            }
        }
    } else if (auto* sprite = dynamic_cast<kids::KDBaseSprite*>(node)) {
        if (sprite->getTouchable()) {
            const engine::Size s = sprite->getContentSize();
            const engine::Vec2 pixel =
                m_view->worldToFramePixel(sprite->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f)));
            if (inFrame(pixel)) tools.push_back({pixel, 1.0});
        }
    }
    for (engine::Node* child : node->getChildren()) collectTargets(child, buttons, tools);
}

engine::Vec2 Player::randomPixel() {
    return engine::Vec2(float(uniform() * m_options.width), float(uniform() * m_options.height));
}

void Player::drag(const engine::Vec2& from, const engine::Vec2& to, long moves, long framesTotal) {
    m_view->handleTouchBegin(0, from.x, from.y);
    long done = 0;
    for (long i = 1; i <= moves; ++i) {
        // Works out the frames due so far and runs only the difference, so rounding loses none: 10
        // frames over 3 moves become 3, 3 and 4. With fewer frames than moves, some moves follow
        // without a frame.
        const long due = framesTotal * i / moves;
        frames(due - done);
        done = due;
        const float f = float(i) / float(moves);
        // A little wobble, as a finger has.
        const float wobble = float(uniform() * 6.0 - 3.0);
        m_view->handleTouchMove(0, from.x + (to.x - from.x) * f + wobble, from.y + (to.y - from.y) * f - wobble);
    }
    m_view->handleTouchEnd(0, to.x, to.y);
}

// Draws a target in proportion to its weight. An empty list gives null, which the callers replace
// by a random pixel. The result points into targets and lasts only as long as that vector is
// unchanged.
template <typename Pick>
const Target* pickWeighted(const std::vector<Target>& targets, Pick&& uniform) {
    double total = 0.0;
    for (const Target& t : targets) total += t.weight;
    if (targets.empty() || total <= 0.0) return nullptr;
    double at = uniform() * total;
    // Subtracts weights until the draw falls inside one. For weights 1, 6 and 1, a random value of
    // 0.5 gives 4, which passes the first and lands in the second at 3.
    for (const Target& t : targets) {
        if (at < t.weight) return &t;
        at -= t.weight;
    }
    return &targets.back();
}

void Player::playOneEvent() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Collected anew for each event, and holding pixels instead of nodes, so a node destroyed
    // during the gesture's frames leaves no dangling pointer here.
    std::vector<Target> buttons, tools;
    if (scene) collectTargets(scene, buttons, tools);
    auto u = [this] { return uniform(); };

    // Frames after each gesture: mostly a few (a child taps quickly), now and then enough for
    // an animation or a dialog to finish.
    const double roll = uniform();
    if (roll < 0.45) {
        const Target* button = pickWeighted(buttons, u);
        const engine::Vec2 at = button ? button->pixel : randomPixel();
        m_view->handleTouchBegin(0, at.x, at.y);
        frames(between(0, 1));
        m_view->handleTouchEnd(0, at.x, at.y);
        frames(between(2, 10));
        if (uniform() < 0.15) frames(between(20, 45));
    } else if (roll < 0.57) {
        const engine::Vec2 at = randomPixel();
        m_view->handleTouchBegin(0, at.x, at.y);
        m_view->handleTouchEnd(0, at.x, at.y);
        frames(between(1, 4));
    } else if (roll < 0.77) {
        // A tool onto the face (the upper half), where the tools do their work.
        const Target* tool = pickWeighted(tools, u);
        const engine::Vec2 from = tool ? tool->pixel : randomPixel();
        // At 160 by 240 pixels the drop point lies between 32 and 128 across and between 36 and
        // 144 down.
        const engine::Vec2 to(float(m_options.width * (0.2 + 0.6 * uniform())),
                              float(m_options.height * (0.15 + 0.45 * uniform())));
        drag(from, to, between(3, 10), between(3, 18));
        frames(between(1, 6));
    } else if (roll < 0.85) {
        drag(randomPixel(), randomPixel(), between(2, 8), between(2, 12));
        frames(between(1, 4));
    } else if (roll < 0.92) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        engine::EventKeyboard press(engine::KeyCode::Back, true);
        dispatcher->dispatchKeyboardEvent(&press);
        engine::EventKeyboard release(engine::KeyCode::Back, false);
        dispatcher->dispatchKeyboardEvent(&release);
        frames(between(2, 12));
    } else if (roll < 0.935) {
        m_runtime->application().enterBackground();
        frames(between(0, 10));
        m_runtime->application().enterForeground();
        frames(between(2, 10));
    } else {
        frames(between(10, 45));
    }
}

bool Player::judgeHomeEntries(long baseline) {
    // With a baseline of 10000 and 100000 events the middle is 55000, so each half spans 45000
    // events.
    const long middle = baseline + (m_options.events - baseline) / 2;
    std::vector<long> first, second;
    for (const auto& [event, kb] : m_homeEntries) {
        if (event >= baseline) (event < middle ? first : second).push_back(kb);
    }
    auto median = [](std::vector<long>& values) {
        // nth_element puts just the middle value in its place and reorders the rest. For an even
        // count that is the upper of the two middle values. The list must not be empty, hence the
        // count check before the calls.
        std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
        return values[values.size() / 2];
    };
    m_result.homeEntriesFirstHalf = long(first.size());
    m_result.homeEntriesSecondHalf = long(second.size());
    if (first.size() < 3 || second.size() < 3) {
        m_result.notes.push_back(
            "memory on entering the home screen not judged (fewer than three entries in a "
            "half): the peaks are");
        // The medians stay at 0, which run() takes, together with this true, as the sign to turn
        // to the peaks.
        return true;
    }
    m_result.homeEntryFirstHalfKb = median(first);
    m_result.homeEntrySecondHalfKb = median(second);
    return m_result.homeEntryGrowthPercent() <= 5.0;
}

bool Player::everySceneVisited() const {
    for (const char* needed : kScenes) {
        if (m_result.visits.count(needed) == 0) return false;
    }
    return true;
}

Result Player::run() {
    m_result.started = start();
    if (!m_result.started) {
        m_result.failures.push_back("the game could not start (GL context, frame or launch)");
        return m_result;
    }
    // Memory is compared from the baseline event on, but never before every scene has been
    // seen once: the first visits fill the caches. Each scene holds only its own pictures, so
    // the memory at one moment tells which scene is on; the peaks before and after the
    // baseline are what a leak would raise.
    const long nominalBaseline = std::min(m_options.baselineEvent, m_options.events / 2);
    // Stays at -1 if some scene is never reached. All samples then go to the earlier peak and
    // neither growth check fires, but the absolute limit still applies.
    long baseline = -1;
    frames(180); // loading
    for (m_event = 0; m_event < m_options.events; ++m_event) {
        // Decided before the event is played, so this event's own sample already belongs to the
        // peak after the baseline.
        if (baseline < 0 && m_event >= nominalBaseline && everySceneVisited()) {
            baseline = m_event;
            m_result.baselineEvent = baseline;
            m_result.residentAtBaselineKb = residentKb();
        }
        playOneEvent();
        ++m_result.eventsPlayed;
        Peak& peak = baseline < 0 ? m_result.peakUntilBaseline : m_result.peakAfterBaseline;
        const long resident = residentKb();
        if (resident > peak.kb) {
            peak.kb = resident;
            peak.event = m_event;
            peak.scene = sceneName(engine::Director::getInstance()->getRunningScene());
        }
        if (m_event > 0 && m_event % 10000 == 0)
            std::fprintf(stderr, "event %ld, %ld frames, %ld KiB resident\n", m_event, m_result.frames, residentKb());
    }
    frames(60);
    m_result.residentAtEndKb = residentKb();
    char text[256];
    // The branches exclude each other, so at most one memory failure is reported. Their order
    // matters: judgeHomeEntries() fills the medians that the next branch reads, and the absolute
    // limit is looked at only when no growth check has fired.
    if (kUnderAddressSanitizer) {
        m_result.notes.push_back("resident memory not judged: AddressSanitizer's quarantine and shadow grow it");
    } else if (baseline >= 0 && !judgeHomeEntries(baseline)) {
        std::snprintf(text, sizeof(text),
                      "memory on entering the home screen grew by %.1f %% (median %ld KiB to %ld KiB) from the "
                      "first to the second half of the events after event %ld",
                      m_result.homeEntryGrowthPercent(), m_result.homeEntryFirstHalfKb, m_result.homeEntrySecondHalfKb,
                      baseline);
        fail(text);
    } else if (m_result.homeEntryFirstHalfKb == 0 && m_result.peakGrowthPercent() > 5.0) {
        // Too short a play for the entries: the peaks are the coarse check left.
        std::snprintf(text, sizeof(text), "peak resident memory grew by %.1f %% (%ld KiB to %ld KiB) after event %ld",
                      m_result.peakGrowthPercent(), m_result.peakUntilBaseline.kb, m_result.peakAfterBaseline.kb,
                      baseline);
        fail(text);
    } else if (m_result.peakKb() > m_options.maxResidentKb) {
        std::snprintf(text, sizeof(text), "resident memory reached %ld KiB (at most %ld)", m_result.peakKb(),
                      m_options.maxResidentKb);
        fail(text);
    }
    for (const char* needed : kScenes) {
        if (m_result.visits.count(needed) == 0) fail(std::string("the play never reached ") + needed);
    }
    // Must happen while the runtime still lives. The image is released once encoded; if there is
    // none, finalFramePng stays empty.
    if (engine::Image* image = m_runtime->frame().readPixels()) {
        image->encode(false, m_result.finalFramePng);
        image->release();
    }
    return m_result;
}

} // namespace

// The Result is copied out before the Player's destructor shuts the game down, which works because
// it holds values and no pointers.
Result play(const Options& options) {
    Player player(options);
    return player.run();
}

} // namespace soak

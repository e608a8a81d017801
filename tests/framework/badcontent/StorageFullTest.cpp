// A gallery save that runs out of room half-way (a full card) must leave no partial picture,
// report failure once, and log why. The process's file-size limit stands in for the full card.
#include "engine/base/Clock.h"
#include "engine/render/Image.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Gallery : public kids::CFSystemPlatform {
public:
    explicit Gallery(std::string root) : m_root(std::move(root)) {}
    std::string getStorageRoot() override { return m_root; }
    void showMoreGame() override {}
    void endSession() override {}
    void refreshGallery(const std::string&) override {}

private:
    std::string m_root;
};

/// Files larger than `bytes` cannot be written while alive; writes past it fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_active = false;
};

/// Every name in the folder but "." and "..", hidden ones included.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

size_t filesIn(const std::string& dir) { return namesIn(dir).size(); }

/// Noise does not compress: its JPEG is several kilobytes.
void makeNoise(engine::Image& picture) {
    std::vector<uint8_t> pixels(64 * 64 * 4);
    uint32_t x = 12345;
    for (uint8_t& p : pixels) {
        x = x * 1103515245u + 12345u;
        p = static_cast<uint8_t>(x >> 24);
    }
    picture.initWithRawData(pixels.data(), 64, 64);
}

/// How a child process that saved under a file-size limit ended.
enum class Ended { Saved, Failed, Killed };

/// Saves once in a child process whose files may not grow past `limit` bytes. With
/// `ignoreSignal` the limit is a failed write (as in the game); without it the kernel
/// kills the child in the middle of the write, as a crash would.
Ended saveInChild(engine::Image& picture, rlim_t limit, bool ignoreSignal) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
        rlimit fsize{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(3);
        bool ok = false;
        kids::CFSystemFunction().saveToAlbum(
            &picture, [&](bool saved) { ok = saved; }, "Salon");
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) return Ended::Killed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Ended::Saved;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the child ended oddly: " << status;
    return Ended::Failed;
}

/// A gallery in a temporary folder, a stopped clock and a picture of noise.
class StorageFull : public ::testing::Test {
protected:
    void SetUp() override {
        previousClock = engine::Clock::install(&clock);
        kids::CFSystemFunction::setPlatform(&gallery);
        makeNoise(picture);
        ASSERT_FALSE(picture.isEmpty());
    }
    void TearDown() override {
        kids::CFSystemFunction::setPlatform(nullptr);
        engine::Clock::install(previousClock);
    }

    engine::FakeClock clock{engine::WallTime{1767225600, 0}};
    engine::Clock* previousClock = nullptr;
    testsupport::TempDir tmp;
    Gallery gallery{tmp.path()};
    engine::Image picture;
};

} // namespace

TEST_F(StorageFull, ASaveThatRunsOutOfRoomLeavesNoPartialPicture) {
    std::vector<bool> results;
    kids::test::LogCapture log;
    {
        FileSizeLimit full(512);
        ASSERT_TRUE(full.active());
        kids::CFSystemFunction().saveToAlbum(
            &picture, [&](bool ok) { results.push_back(ok); }, "Salon");
    }
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(filesIn(tmp.file("Salon")), 0u) << "a partial picture stayed behind";
    bool named = false;
    for (const std::string& line : log.lines()) named |= line.find("cannot write") != std::string::npos;
    EXPECT_TRUE(named) << "no line says the write failed";

    // With room again the same save goes through.
    results.clear();
    clock.advance(1.0);
    kids::CFSystemFunction().saveToAlbum(
        &picture, [&](bool ok) { results.push_back(ok); }, "Salon");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(filesIn(tmp.file("Salon")), 1u);
}

TEST_F(StorageFull, SavesStoppedAtAnyByteLeaveOnlyWholePicturesInTheAlbum) {
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(picture.encode(true, encoded));
    const rlim_t size = encoded.size();

    int saved = 0;
    for (const rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(600), size / 2, size - 1, size, size + 4096}) {
        for (const bool ignoreSignal : {true, false}) {
            const Ended ended = saveInChild(picture, limit, ignoreSignal);
            const Ended expected = limit >= size ? Ended::Saved : ignoreSignal ? Ended::Failed : Ended::Killed;
            EXPECT_EQ(int(ended), int(expected)) << "limit " << limit << (ignoreSignal ? " ignored" : " killing");
            saved += ended == Ended::Saved;
            // Whatever a gallery shows is a whole picture.
            for (const std::string& name : namesIn(tmp.file("Salon"))) {
                if (name[0] == '.') continue;
                engine::Image back;
                EXPECT_TRUE(back.initWithImageFile(tmp.file("Salon/" + name)) && back.getWidth() == 64)
                    << name << " is not a whole picture after a save stopped at " << limit << " bytes";
            }
        }
    }
    // The next save sweeps away what the killed ones were writing: the album holds only pictures.
    bool ok = false;
    kids::CFSystemFunction().saveToAlbum(
        &picture, [&](bool result) { ok = result; }, "Salon");
    EXPECT_TRUE(ok);
    const std::vector<std::string> names = namesIn(tmp.file("Salon"));
    EXPECT_EQ(names.size(), size_t(saved + 1));
    for (const std::string& name : names) {
        EXPECT_NE(name[0], '.') << name << " stayed behind";
        std::vector<uint8_t> bytes;
        std::ifstream in(tmp.file("Salon/" + name), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(bytes, encoded) << name;
    }
}

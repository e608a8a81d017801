// A gallery save that runs out of room half-way (a full card) must leave no partial picture,
// report failure once, and log why. The process's file-size limit stands in for the full card.
#include "engine/base/Clock.h"
#include "engine/render/Image.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <sys/resource.h>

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

size_t filesIn(const std::string& dir) {
    size_t n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

} // namespace

TEST(StorageFull, ASaveThatRunsOutOfRoomLeavesNoPartialPicture) {
    engine::FakeClock clock{engine::WallTime{1767225600, 0}};
    engine::Clock* previousClock = engine::Clock::install(&clock);
    testsupport::TempDir tmp;
    Gallery gallery(tmp.path());
    kids::CFSystemFunction::setPlatform(&gallery);

    // Noise does not compress: the JPEG is far beyond the limit below.
    std::vector<uint8_t> pixels(64 * 64 * 4);
    uint32_t x = 12345;
    for (uint8_t& p : pixels) {
        x = x * 1103515245u + 12345u;
        p = static_cast<uint8_t>(x >> 24);
    }
    engine::Image picture;
    ASSERT_TRUE(picture.initWithRawData(pixels.data(), 64, 64));

    std::vector<bool> results;
    kids::test::LogCapture log;
    {
        FileSizeLimit full(512);
        ASSERT_TRUE(full.active());
        kids::CFSystemFunction().saveToAlbum(&picture, [&](bool ok) { results.push_back(ok); }, "Salon");
    }
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(filesIn(tmp.file("Salon")), 0u) << "a partial picture stayed behind";
    bool named = false;
    for (const std::string& line : log.lines()) named |= line.find("cannot write") != std::string::npos;
    EXPECT_TRUE(named) << "no line says the write failed";

    // With room again the same save goes through.
    results.clear();
    clock.advance(1.0);
    kids::CFSystemFunction().saveToAlbum(&picture, [&](bool ok) { results.push_back(ok); }, "Salon");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(filesIn(tmp.file("Salon")), 1u);

    kids::CFSystemFunction::setPlatform(nullptr);
    engine::Clock::install(previousClock);
}

#include "engine/core/UserDefault.h"

#include "support/EngineTest.h"

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace engine;

class UserDefaultTest : public testsupport::EngineTest {
protected:
    /// Forgets what was loaded, as a new run of the program would.
    void restart() { UserDefault::setFilePath(UserDefault::getFilePath()); }
    UserDefault* settings() { return UserDefault::getInstance(); }
    void writeFile(const std::string& text) {
        std::ofstream(UserDefault::getFilePath(), std::ios::binary) << text;
        restart();
    }
};

TEST_F(UserDefaultTest, ValuesSurviveARestartAfterFlush) {
    EXPECT_TRUE(settings()->getBoolForKey("music_state", true));
    settings()->setBoolForKey("music_state", false);
    settings()->setIntegerForKey("level", -42);
    settings()->setFloatForKey("volume", 0.8f);
    settings()->setStringForKey("name", "tab\there\nnew line \\ and more");
    ASSERT_TRUE(settings()->flush());

    restart();
    EXPECT_FALSE(settings()->getBoolForKey("music_state", true));
    EXPECT_EQ(settings()->getIntegerForKey("level"), -42);
    EXPECT_FLOAT_EQ(settings()->getFloatForKey("volume"), 0.8f);
    EXPECT_EQ(settings()->getStringForKey("name"), "tab\there\nnew line \\ and more");
    EXPECT_EQ(settings()->getIntegerForKey("missing", 7), 7);
}

TEST_F(UserDefaultTest, UnflushedValuesAreLostOnRestart) {
    settings()->setBoolForKey("music_state", false);
    restart();
    EXPECT_TRUE(settings()->getBoolForKey("music_state", true));
}

TEST_F(UserDefaultTest, ACorruptOrMissingFileGivesDefaultsAndOneLogLine) {
    struct Case {
        const char* what;
        std::string contents;
    };
    for (const Case& c : {Case{"garbage", "\x01\x02 not settings at all"},
                          Case{"truncated line", "# salon settings 1\nb\tmusic_state"},
                          Case{"bad bool", "# salon settings 1\nb\tmusic_state\tmaybe\n"},
                          Case{"bad escape", "# salon settings 1\ns\tname\tx\\q\n"}}) {
        writeFile(c.contents);
        clearLog();
        EXPECT_TRUE(settings()->getBoolForKey("music_state", true)) << c.what;
        EXPECT_EQ(logLines().size(), 1u) << c.what;
        EXPECT_TRUE(logContains("corrupt")) << c.what;
    }
    std::remove(UserDefault::getFilePath().c_str());
    restart();
    clearLog();
    EXPECT_EQ(settings()->getIntegerForKey("level", 3), 3);
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(UserDefaultTest, AnUnwritableFolderFailsTheFlushButKeepsTheValues) {
    // A plain file where the folder should be: no one, not even root, can write there.
    const std::string notAFolder = tempDir() + "plain-file";
    std::ofstream(notAFolder) << "x";
    UserDefault::setFilePath(notAFolder + "/settings.txt");
    settings()->setIntegerForKey("level", 5);
    clearLog();
    EXPECT_FALSE(settings()->flush());
    EXPECT_TRUE(logContains("can't write"));
    EXPECT_EQ(settings()->getIntegerForKey("level"), 5);
}

TEST_F(UserDefaultTest, AFileThatCannotBeReadIsReportedAndNeverWrittenOver) {
    const std::string stored = "# salon settings 1\nb\tmusic_state\t0\ni\tlevel\t9\n";
    struct Case {
        const char* what;
        const char* cause;
        std::function<bool(const std::string&)> make; ///< false: this user can read it anyway
    };
    const Case cases[] = {
        {"a folder in its place", "Is a directory",
         [](const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }},
        {"no read permission", "Permission denied",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary) << stored;
             return chmod(path.c_str(), 0200) == 0 && access(path.c_str(), R_OK) != 0;
         }},
    };
    for (const Case& c : cases) {
        const std::string path = tempDir() + "unreadable-" + std::to_string(&c - cases) + ".txt";
        if (!c.make(path)) continue; // root reads what others cannot
        UserDefault::setFilePath(path);
        clearLog();
        EXPECT_TRUE(settings()->getBoolForKey("music_state", true)) << c.what;
        ASSERT_EQ(logLines().size(), 1u) << c.what;
        EXPECT_NE(logLines()[0].find(path + ": " + c.cause), std::string::npos) << logLines()[0];

        // The game plays on with what it sets, but the file stays as it was.
        settings()->setBoolForKey("music_state", false);
        EXPECT_FALSE(settings()->flush()) << c.what;
        EXPECT_FALSE(settings()->getBoolForKey("music_state", true)) << c.what;
        struct stat info;
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        if (S_ISREG(info.st_mode)) {
            chmod(path.c_str(), 0600);
            std::ifstream in(path, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored) << c.what;
        } else {
            EXPECT_TRUE(S_ISDIR(info.st_mode)) << c.what;
        }
    }
}

} // namespace

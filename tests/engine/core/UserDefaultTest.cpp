#include "engine/core/UserDefault.h"

#include "engine/files/FileUtils.h"

#include "support/EngineTest.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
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
                          Case{"bad escape", "# salon settings 1\ns\tname\tx\\q\n"},
                          Case{"integer beyond int", "# salon settings 1\ni\tlevel\t4294967296\n"},
                          Case{"nan", "# salon settings 1\nd\tvolume\tnan\n"},
                          Case{"infinity", "# salon settings 1\nd\tvolume\t-inf\n"}}) {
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

namespace {

using namespace engine;

// The settings are the player's own file: a link planted at their name is neither read nor
// written through; like any settings that can't be read, it is left as it is.
TEST_F(UserDefaultTest, ALinkAtTheSettingsNameIsNotFollowed) {
    const std::string target = tempDir() + "someone-elses-file";
    const std::string planted = "# salon settings 1\nb\tmusic_state\t0\n";
    std::ofstream(target) << planted;
    ASSERT_EQ(::symlink(target.c_str(), UserDefault::getFilePath().c_str()), 0);
    restart();
    clearLog();
    EXPECT_TRUE(settings()->getBoolForKey("music_state", true)) << "read through the link";
    EXPECT_TRUE(logContains("cannot read the settings"));
    settings()->setIntegerForKey("level", 2);
    EXPECT_FALSE(settings()->flush());
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), planted);
    struct stat st {};
    ASSERT_EQ(::lstat(UserDefault::getFilePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// With no home at all the settings go to a folder made for the run (0700, the caller's own),
// never to a fixed folder under /tmp. The folder is made once per process, so a child asks.
TEST(DefaultWritablePath, WithNoHomeIsAPrivateFolderOfTheRun) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        FileUtils::getInstance()->setWritablePath("");
        const std::string first = FileUtils::getInstance()->getWritablePath();
        const std::string again = FileUtils::getInstance()->getWritablePath();
        const std::string answer = first == again ? first : std::string("changed between calls");
        ssize_t ignored = ::write(pipeFds[1], answer.data(), answer.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char buffer[512] = {};
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer - 1);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    const std::string folder(buffer, size_t(n));
    EXPECT_NE(folder, "/tmp/salon/");
    EXPECT_EQ(folder.substr(folder.size() - 14, 7), "/salon-") << folder;
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    ::rmdir(folder.c_str());
}

} // namespace

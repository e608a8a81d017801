#include "engine/core/UserDefault.h"

#include "engine/files/FileUtils.h"

#include "support/EngineTest.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace engine;

/// A listening Unix socket at `path` (its file stays after the descriptor is closed).
bool bindSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

class UserDefaultTest : public testsupport::EngineTest {
protected:
    /// Forgets what was loaded, as a new run of the program would.
    void restart() { UserDefault::setFilePath(UserDefault::getFilePath()); }
    UserDefault* settings() { return UserDefault::getInstance(); }
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // restart makes the next access load it.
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
    // Tab and newline separate fields and lines in the file and the backslash starts an escape, so
    // this value comes back whole only if all three are escaped on writing.
    settings()->setStringForKey("name", "tab\there\nnew line \\ and more");
    ASSERT_TRUE(settings()->flush());

    restart();
    // The default passed is the opposite of the stored value, so a lost entry can't pass for a
    // stored one.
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

// A line this version does not understand (a newer version's, a damaged one) costs only that
// line: every understood setting is used, and the line is written back as it was.
TEST_F(UserDefaultTest, LinesNotUnderstoodAreKeptAndTheRestIsRead) {
    struct Case {
        const char* what;
        std::string contents;
        std::string kept; ///< the line carried through
    };
    const std::string known = "b\tmusic_state\t0\ni\tlevel\t9\n";
    for (const Case& c :
         {Case{"a newer version's type", "# salon settings 1\n" + known + "x\tcolour\tpink\n", "x\tcolour\tpink"},
          Case{"a newer header", "# salon settings 2\n" + known + "q\tnew\tline\n", "q\tnew\tline"},
          Case{"truncated line", "# salon settings 1\n" + known + "b\tvolume", "b\tvolume"},
          Case{"bad bool", "# salon settings 1\nb\tmaybe\tperhaps\n" + known, "b\tmaybe\tperhaps"},
          Case{"bad escape", "# salon settings 1\ns\tname\tx\\q\n" + known, "s\tname\tx\\q"},
          Case{"integer beyond int", "# salon settings 1\n" + known + "i\tbig\t4294967296\n", "i\tbig\t4294967296"},
          Case{"nan", "# salon settings 1\n" + known + "d\tvolume\tnan\n", "d\tvolume\tnan"},
          Case{"bytes", "# salon settings 1\n" + known + "\x01\x02 junk\n", "\x01\x02 junk"}}) {
        writeFile(c.contents);
        clearLog();
        EXPECT_FALSE(settings()->getBoolForKey("music_state", true)) << c.what;
        EXPECT_EQ(settings()->getIntegerForKey("level"), 9) << c.what;
        ASSERT_EQ(logLines().size(), 1u) << c.what;
        EXPECT_TRUE(logContains("not understood")) << c.what;

        settings()->setIntegerForKey("level", 10);
        ASSERT_TRUE(settings()->flush()) << c.what;
        std::ifstream in(UserDefault::getFilePath(), std::ios::binary);
        const std::string written(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(written.find("\n" + c.kept + "\n"), std::string::npos) << c.what << ": " << written;
        EXPECT_EQ(written.compare(0, 19, c.contents.substr(0, 19)), 0) << c.what << ": the header is kept";
        restart();
        EXPECT_FALSE(settings()->getBoolForKey("music_state", true)) << c.what;
        EXPECT_EQ(settings()->getIntegerForKey("level"), 10) << c.what;
    }
}

// Without the header the file is no settings of ours: the defaults, and the first write keeps
// the old file beside the new one instead of losing it. Missing and empty just mean the defaults.
TEST_F(UserDefaultTest, AFileWithoutTheHeaderIsKeptAsideAtTheFirstWrite) {
    const std::string path = UserDefault::getFilePath();
    const std::string garbage = "\x01\x02 not settings at all\nb\tmusic_state\t0\n";
    writeFile(garbage);
    clearLog();
    EXPECT_TRUE(settings()->getBoolForKey("music_state", true));
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_TRUE(logContains(path + ".unreadable"));
    settings()->setIntegerForKey("level", 4);
    ASSERT_TRUE(settings()->flush());
    std::ifstream aside(path + ".unreadable", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
    restart();
    EXPECT_EQ(settings()->getIntegerForKey("level"), 4);

    for (const char* contents : std::initializer_list<const char*>{"", nullptr}) {
        std::remove(path.c_str());
        if (contents) {
            writeFile(contents);
        } else {
            restart();
        }
        clearLog();
        EXPECT_EQ(settings()->getIntegerForKey("level", 3), 3);
        EXPECT_EQ(logLines().size(), 1u);
    }
}

TEST_F(UserDefaultTest, AnUnwritableFolderFailsTheFlushButKeepsTheValues) {
    // A plain file where the folder should be: no one, not even root, can write there.
    const std::string notAFolder = tempDir() + "plain-file";
    std::ofstream(notAFolder) << "x";
    // The path runs through a plain file, so opening it for writing must fail whatever the user's
    // rights.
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
        {"a folder in its place", "it is a folder, not a regular file",
         [](const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }},
        // Opening a FIFO for reading waits for a writer: the program would hang before its window.
        {"a FIFO", "it is a FIFO, not a regular file",
         [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
        {"a socket", "it is a socket, not a regular file", [](const std::string& path) { return bindSocket(path); }},
        {"larger than the cap", "it is larger than 1 MB",
         [&](const std::string& path) {
             std::ofstream out(path, std::ios::binary);
             out << stored << std::string(UserDefault::kMaxFileBytes, '#');
             return true;
         }},
        {"no read permission", "Permission denied",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary) << stored;
             return chmod(path.c_str(), 0200) == 0 && access(path.c_str(), R_OK) != 0;
         }},
    };
    for (const Case& c : cases) {
        const std::string path = tempDir() + "unreadable-" + std::to_string(&c - cases) + ".txt";
        if (!c.make(path)) continue; // root reads what others cannot
        struct stat made {};
        ASSERT_EQ(lstat(path.c_str(), &made), 0);
        const off_t sizeBefore = made.st_size;
        UserDefault::setFilePath(path);
        clearLog();
        EXPECT_TRUE(settings()->getBoolForKey("music_state", true)) << c.what;
        ASSERT_EQ(logLines().size(), 1u) << c.what;
        EXPECT_NE(logLines()[0].find(path + ": " + c.cause), std::string::npos) << logLines()[0];

        // The game plays on with what it sets, but the file stays as it was.
        settings()->setBoolForKey("music_state", false);
        EXPECT_FALSE(settings()->flush()) << c.what;
        EXPECT_FALSE(settings()->getBoolForKey("music_state", true)) << c.what;
        struct stat info {};
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_size, sizeBefore) << c.what;
        if (S_ISREG(info.st_mode)) {
            chmod(path.c_str(), 0600);
            std::ifstream in(path, std::ios::binary);
            const std::string now(std::istreambuf_iterator<char>(in), {});
            EXPECT_EQ(now.substr(0, stored.size()), stored) << c.what;
        } else {
            EXPECT_FALSE(S_ISREG(info.st_mode)) << c.what << ": replaced by a written file";
        }
    }
}

} // namespace

namespace {

using namespace engine;

// A write killed half way leaves its temporary file ("settings.txt.tmpPID"); the next run
// removes those whose process is gone, and leaves those of a run still writing.
TEST_F(UserDefaultTest, TemporaryFilesOfKilledWritesAreRemovedAtTheNextStart) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string path = UserDefault::getFilePath();
    const std::string dead = path + ".tmp" + std::to_string(gone);
    const std::string alive = path + ".tmp" + std::to_string(::getppid());
    const std::string other = path + ".tmpnot-a-pid";
    for (const std::string& p : {dead, alive, other}) std::ofstream(p) << "half";
    restart();
    settings()->getBoolForKey("music_state", true);
    EXPECT_NE(::access(dead.c_str(), F_OK), 0) << "the killed write's file is still there";
    EXPECT_EQ(::access(alive.c_str(), F_OK), 0) << "a running process's file was removed";
    EXPECT_EQ(::access(other.c_str(), F_OK), 0);
    std::remove(alive.c_str());
    std::remove(other.c_str());
}

// The settings are the player's own file: a link planted at their name is neither read nor
// written through; like any settings that can't be read, it is left as it is.
TEST_F(UserDefaultTest, ALinkAtTheSettingsNameIsNotFollowed) {
    const std::string target = tempDir() + "someone-elses-file";
    const std::string planted = "# salon settings 1\nb\tmusic_state\t0\n";
    std::ofstream(target) << planted;
    // The link takes the settings file's own name, and its target holds valid settings that could
    // be loaded if it were followed.
    ASSERT_EQ(::symlink(target.c_str(), UserDefault::getFilePath().c_str()), 0);
    restart();
    clearLog();
    // The target says 0, so true can only be the default.
    EXPECT_TRUE(settings()->getBoolForKey("music_state", true)) << "read through the link";
    EXPECT_TRUE(logContains("cannot read the settings"));
    settings()->setIntegerForKey("level", 2);
    EXPECT_FALSE(settings()->flush());
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), planted);
    struct stat st {};
    ASSERT_EQ(::lstat(UserDefault::getFilePath().c_str(), &st), 0);
    // Still a link, so the flush didn't put a regular file in its place either.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// With no home at all the settings go to a folder made for the run (0700, the caller's own),
// never to a fixed folder under /tmp. The folder is made once per process, so a child asks.
TEST(DefaultWritablePath, WithNoHomeIsAPrivateFolderOfTheRun) {
    // Carries the child's answer back, because the child's memory and environment are separate
    // from the parent's after the fork.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        FileUtils::getInstance()->setWritablePath("");
        const std::string first = FileUtils::getInstance()->getWritablePath();
        const std::string again = FileUtils::getInstance()->getWritablePath();
        // Asks twice and folds both answers into one string: a folder that differed between calls
        // would arrive as a text that fails the checks below.
        const std::string answer = first == again ? first : std::string("changed between calls");
        ssize_t ignored = ::write(pipeFds[1], answer.data(), answer.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char buffer[512] = {};
    // The parent has closed its own write end by now, so if the child dies without answering, this
    // read returns 0 instead of blocking. One byte of the buffer is kept back for a terminator.
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer - 1);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    const std::string folder(buffer, size_t(n));
    EXPECT_NE(folder, "/tmp/salon/");
    // The last 14 characters are the 7 compared here and 7 more that vary.
    EXPECT_EQ(folder.substr(folder.size() - 14, 7), "/salon-") << folder;
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits and leaves the permissions: full access for the owner,
    // none for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    ::rmdir(folder.c_str());
}

} // namespace

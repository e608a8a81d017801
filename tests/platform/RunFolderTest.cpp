/*
 * Runs makeRunFolder against a temporary folder of the test's own. The guard object redirects
 * TMPDIR for one scope, and each test plants something at or below the per-user parent folder
 * before asking for a run folder. What is checked is which leftovers are cleared away, the new
 * folder's name and mode, and which parents are refused with an empty result and a reason.
 */
#include "platform/RunFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// TMPDIR pointed at a fresh folder while alive.
class OwnTmpdir {
public:
    OwnTmpdir() {
        char pattern[] = "/tmp/salon-runfolder-test-XXXXXX";
        // mkdtemp replaces the X's in the array itself, so the pattern has to be a writable array
        // and not a literal.
        m_path = mkdtemp(pattern);
        const char* previous = std::getenv("TMPDIR");
        m_hadPrevious = previous != nullptr;
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (previous) m_previous = previous;
        setenv("TMPDIR", m_path.c_str(), 1);
    }
    ~OwnTmpdir() {
        if (m_hadPrevious) {
            setenv("TMPDIR", m_previous.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        // The overload with an error code doesn't throw for file system errors, which a destructor
        // must not let out.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string parent() const { return m_path + "/salon-runs-" + std::to_string(getuid()); }

private:
    std::string m_path, m_previous;
    bool m_hadPrevious = false;
};

} // namespace

TEST(RunFolder, APrivateFolderPerRunAndTheFoldersOfEndedRunsGo) {
    OwnTmpdir tmp;
    ASSERT_EQ(mkdir(tmp.parent().c_str(), 0700), 0);
    // No process has a pid this large; pid 1 is always alive.
    fs::create_directories(tmp.parent() + "/2147483647-dead00/sub");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // cleanup runs. It also makes the removal a recursive one.
    std::ofstream(tmp.parent() + "/2147483647-dead00/sub/settings.txt") << "left by a killed run";
    fs::create_directory(tmp.parent() + "/1-alive0");
    fs::create_directory(tmp.parent() + "/not-a-run");

    std::string why;
    const std::string made = platform::makeRunFolder(why);
    ASSERT_FALSE(made.empty()) << why;
    EXPECT_EQ(fs::path(made).parent_path(), fs::path(tmp.parent()));
    // rfind from position 0 can match only at the start, so this tests for the prefix "<pid>-".
    EXPECT_EQ(fs::path(made).filename().string().rfind(std::to_string(getpid()) + "-", 0), 0u) << made;
    struct stat info;
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(tmp.parent() + "/2147483647-dead00"));
    EXPECT_TRUE(fs::exists(tmp.parent() + "/1-alive0"));
    EXPECT_TRUE(fs::exists(tmp.parent() + "/not-a-run"));
}

TEST(RunFolder, AParentThatIsNotThisUsersPrivateFolderIsRefused) {
    struct Case {
        const char* what;
        void (*plant)(const std::string&);
    };
    for (const Case& c : {Case{"a link", [](const std::string& at) { symlink("/tmp", at.c_str()); }},
                          Case{"a file", [](const std::string& at) { std::ofstream(at) << "x"; }},
                          Case{"open to others", [](const std::string& at) {
                                   // The umask can take bits away from mkdir's mode, so chmod sets
                                   // the open mode exactly.
                                   mkdir(at.c_str(), 0700);
                                   chmod(at.c_str(), 0777);
                               }}}) {
        OwnTmpdir tmp;
        c.plant(tmp.parent());
        std::string why;
        EXPECT_EQ(platform::makeRunFolder(why), "") << c.what;
        EXPECT_NE(why.find(tmp.parent()), std::string::npos) << c.what << ": " << why;
    }
}

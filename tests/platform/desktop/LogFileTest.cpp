/*
 * Opens log files in a scratch folder, sends lines through engine::log and reads back what reached
 * the disk. A LogFile takes the log lines while it lives, so the tests use inner scopes to end one
 * before they read its file or open the next. Other cases put something unusable at the log's path
 * and check that it is left alone while logging goes on. The last part of the path choice,
 * stateFolder, is tested through environment variables alone.
 */
#include "platform/desktop/LogFile.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Removing it first clears what a killed run with the same id may have left.
        m_dir = fs::temp_directory_path() / ("salon-logfile-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string read(const fs::path& path) {
        // A file that can't be opened reads as an empty string, so a missing log fails the
        // comparison instead of throwing.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_dir;
};

TEST_F(LogFileTest, AppendsAcrossRunsInAPrivateFolder) {
    {
        platform::LogFile log(m_dir.string() + "/state/", "salon.log", false);
        ASSERT_TRUE(log.isOpen());
        engine::log("first run");
    }
    {
        platform::LogFile log(m_dir.string() + "/state/", "salon.log", false);
        engine::log("second run");
    }
    EXPECT_EQ(read(m_dir / "state/salon.log"), "first run\nsecond run\n");
    // The mask keeps the nine permission bits for user, group and others, and leaves out the
    // set-id and sticky bits.
    EXPECT_EQ(fs::status(m_dir / "state").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(m_dir / "state/salon.log").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LogFileTest, PastTheCapTheFileStartsAgainAndOneOlderFileIsKept) {
    const std::string folder = m_dir.string() + "/";
    {
        platform::LogFile log(folder, "salon.log", false, 100);
        // Five lines make 95 bytes and a sixth would make 114, so a file holds at most five under
        // the cap of 100. A line's number starts 5 bytes from its beginning and 14 from its end,
        // which is where the last check picks it out.
        for (int i = 0; i < 25; ++i) engine::log("line %02d of the log", i); // 19 bytes each
    }
    const std::string now = read(m_dir / "salon.log"), older = read(m_dir / "salon.log.1");
    EXPECT_LE(now.size(), 100u);
    EXPECT_LE(older.size(), 100u);
    EXPECT_NE(now.find("line 24 of the log\n"), std::string::npos);
    EXPECT_EQ(older.find("line 00"), std::string::npos) << "only one older file is kept";
    EXPECT_FALSE(fs::exists(m_dir / "salon.log.2"));
    // The older file ends where the current one begins.
    EXPECT_EQ(std::stoi(now.substr(5, 2)), std::stoi(older.substr(older.size() - 14, 2)) + 1);
}

TEST_F(LogFileTest, ALinkAtTheLogsNameIsNotFollowedAndTheGamePlaysOn) {
    // The log's folder has to exist already for the link to be planted in it.
    fs::create_directories(m_dir);
    const fs::path elsewhere = m_dir / "someone-elses-file";
    std::ofstream(elsewhere) << "keep me\n";
    fs::create_symlink(elsewhere, m_dir / "salon.log");
    {
        platform::LogFile log(m_dir.string() + "/", "salon.log", false);
        EXPECT_FALSE(log.isOpen());
        engine::log("not written anywhere");
    }
    EXPECT_EQ(read(elsewhere), "keep me\n");
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeLeavesTheGameWithoutALog) {
    fs::create_directories(m_dir);
    // A regular file stands where a parent folder is needed, so "a-file/state/" can't be created.
    std::ofstream(m_dir / "a-file") << "x";
    platform::LogFile log((m_dir / "a-file/state/").string(), "salon.log", false);
    EXPECT_FALSE(log.isOpen());
    engine::log("still fine");
}

TEST(StateFolder, FollowsTheXdgStateHomeThenHomeThenTheSettingsFolder) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied because the setenv calls below may invalidate the pointers. After that
    // the pointers serve only to tell whether a variable was set.
    const std::string keepState = savedState ? savedState : "", keepHome = savedHome ? savedHome : "";
    struct Case {
        const char* state;
        const char* home;
        const char* expected;
    };
    // Relative values are not base directories: they are skipped, as unset ones are.
    for (const Case& c :
         {Case{"/x/state", "/x/home", "/x/state/salon/"}, Case{nullptr, "/x/home", "/x/home/.local/state/salon/"},
          Case{"relative", "/x/home", "/x/home/.local/state/salon/"}, Case{nullptr, nullptr, "/settings/"},
          Case{"", "", "/settings/"}}) {
        // A null means the variable is unset, while "" sets it to an empty value; the last two
        // cases expect the same folder for both.
        if (c.state) ::setenv("XDG_STATE_HOME", c.state, 1);
        else ::unsetenv("XDG_STATE_HOME");
        if (c.home) ::setenv("HOME", c.home, 1);
        else ::unsetenv("HOME");
        EXPECT_EQ(platform::stateFolder("/settings/"), c.expected);
    }
    // Puts an unset variable back as unset, not as empty, so later tests in this process see the
    // environment they started with.
    if (savedState) ::setenv("XDG_STATE_HOME", keepState.c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
    if (savedHome) ::setenv("HOME", keepHome.c_str(), 1);
    else ::unsetenv("HOME");
}

// A FIFO (or a folder) at the log's name is refused without waiting for a reader, and the
// lines go to stderr instead of being lost.
TEST_F(LogFileTest, ANonRegularFileAtTheLogsNameIsRefusedAndTheLinesGoToStderr) {
    for (const char* kind : {"fifo", "folder"}) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        const fs::path path = m_dir / "salon.log";
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            fs::create_directories(path);
        }
        // Capturing starts before the log is built, because the message about the refused file
        // comes from opening it.
        testing::internal::CaptureStderr();
        {
            platform::LogFile log(m_dir.string() + "/", "salon.log", false);
            EXPECT_FALSE(log.isOpen()) << kind;
            engine::log("why the save failed");
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("can't write the log file " + path.string()), std::string::npos) << kind << ": " << err;
        // The newline in front requires the logged line to start a line of its own, after the
        // message about the file.
        EXPECT_NE(err.find("\nwhy the save failed\n"), std::string::npos) << kind << ": " << err;
        // What stood at the name must still be there: refusing it doesn't mean replacing it.
        EXPECT_EQ(fs::status(path).type(),
                  std::string(kind) == "fifo" ? fs::file_type::fifo : fs::file_type::directory);
    }
}

} // namespace

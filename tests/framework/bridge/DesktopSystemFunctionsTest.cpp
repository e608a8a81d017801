/*
 * Checks how the desktop platform picks its storage folder and that the bridge works on top of it.
 * The folder comes from the first source that gives one: an explicit option, an environment
 * variable, the user-dirs file, then a folder under the home directory. These tests rewrite
 * process-wide environment variables through a scoped guard and point the home directory into a
 * temporary folder, so the real user's settings stay out of the result. The last test registers
 * the platform and runs a whole save and a session end through the bridge.
 */
#include "platform/shell/DesktopSystemFunctions.h"

#include "engine/render/Image.h"
#include "framework/util/FileUtility.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

/// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
    // name is kept as a bare pointer, so pass a literal or something that outlives the guard; the
    // value may be a temporary, since setenv copies it.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty when the variable was not set at all, which the destructor must tell apart from a
    // variable set to an empty string.
    std::optional<std::string> m_old;
};

} // namespace

TEST(DesktopStorageRoot, OptionThenPicturesFolderThenHome) {
    testsupport::TempDir tmp;
    kids::test::LogCapture log;
    {
        ScopedEnv xdg("XDG_PICTURES_DIR", tmp.file("xdg").c_str());
        // The option wins although the variable is set too, and its trailing slashes are dropped:
        // "given//" comes back as "given".
        EXPECT_EQ(shell::DesktopSystemFunctions(tmp.file("given") + "//").getStorageRoot(), tmp.file("given"));
        EXPECT_EQ(shell::DesktopSystemFunctions().getStorageRoot(), tmp.file("xdg"));
    }
    {
        ScopedEnv xdg("XDG_PICTURES_DIR", nullptr);
        ScopedEnv home("HOME", tmp.path().c_str());
        EXPECT_EQ(shell::DesktopSystemFunctions().getStorageRoot(), tmp.file("Pictures"));
    }
    // Each root was made on first use.
    for (const char* name : {"given", "xdg", "Pictures"}) {
        EXPECT_TRUE(kids::FileUtility::is_dir(tmp.file(name))) << name;
    }
    {
        ScopedEnv xdg("XDG_PICTURES_DIR", nullptr);
        ScopedEnv home("HOME", nullptr);
        // With neither variable there is nowhere to store, and the root is empty. The log has been
        // collecting since the start of the test, so the count of 1 also shows that the successful
        // lookups above logged nothing.
        EXPECT_EQ(shell::DesktopSystemFunctions().getStorageRoot(), "");
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// user-dirs.dirs as xdg-user-dir reads it; the environment variable wins over the file and
// ~/Pictures is the last resort.
TEST(DesktopStorageRoot, PicturesFolderFromUserDirs) {
    testsupport::TempDir tmp;
    const std::string home = tmp.path();
    struct Case {
        const char* what;
        const char* file; // null: no user-dirs.dirs at all
        std::string expected;
    };
    // In the escaped case the C++ literal puts a backslash and a quote into the file, and the
    // parser must give back the bare quote. Rejected lines are expected to fall through to
    // Pictures under home, the same result as having no file.
    const Case cases[] = {
        {"a folder under $HOME", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         home + "/Bilder"},
        {"an absolute folder", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"the last assignment wins", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", home + "/B"},
        {"escaped quote and blank", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", home + "/My \"Pics\""},
        {"a relative value is ignored", "XDG_PICTURES_DIR=\"Pictures2\"\n", home + "/Pictures"},
        {"an unclosed quote is ignored", "XDG_PICTURES_DIR=\"$HOME/Open\n", home + "/Pictures"},
        {"a commented line is ignored", "#XDG_PICTURES_DIR=\"$HOME/No\"\n", home + "/Pictures"},
        {"$HOMEX is not $HOME", "XDG_PICTURES_DIR=\"$HOMEX/No\"\n", home + "/Pictures"},
        {"no file", nullptr, home + "/Pictures"},
    };
    ScopedEnv xdg("XDG_PICTURES_DIR", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv homeVar("HOME", home.c_str());
    std::filesystem::create_directories(tmp.file(".config"));
    for (const Case& c : cases) {
        // Removes the previous case's file, without which the "no file" case would read leftovers.
        // Removing a missing file is not an error, so the first round passes too.
        std::filesystem::remove(tmp.file(".config/user-dirs.dirs"));
        if (c.file) tmp.write(".config/user-dirs.dirs", c.file);
        EXPECT_EQ(shell::picturesFolder(), c.expected) << c.what;
    }
    // XDG_CONFIG_HOME names where the file is; the variable itself beats any file.
    std::filesystem::create_directories(tmp.file("conf"));
    tmp.write("conf/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Imagens\"\n");
    {
        ScopedEnv moved("XDG_CONFIG_HOME", tmp.file("conf").c_str());
        EXPECT_EQ(shell::picturesFolder(), home + "/Imagens");
        // Declared second in this block, so both guards are active for the next check. Both end
        // with the block, which sends the FIFO check below back to the .config folder.
        ScopedEnv given("XDG_PICTURES_DIR", "/given");
        EXPECT_EQ(shell::picturesFolder(), "/given");
    }
    // A FIFO in the file's place is not opened (it would block the start).
    std::filesystem::remove(tmp.file(".config/user-dirs.dirs"));
    // mkfifo fails if the name exists, hence the removal first. Opening a FIFO for reading waits
    // for a writer, so a regression here would show as a hanging test and not as a failed
    // comparison.
    ASSERT_EQ(::mkfifo(tmp.file(".config/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(shell::picturesFolder(), home + "/Pictures");
}

TEST(DesktopSystemFunctions, TheBridgeSavesIntoTheStorageFolderAndEndsTheSession) {
    testsupport::TempDir tmp;
    kids::test::LogCapture log;
    // The returned object is the one registered with the bridge, which lets the test look at its
    // state after calling through the bridge.
    shell::DesktopSystemFunctions& platform = shell::installDesktopSystemFunctions(tmp.file("storage"));
    EXPECT_EQ(kids::CFSystemFunction::getPlatform(), &platform);

    engine::Image picture;
    const uint8_t pixels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
    ASSERT_TRUE(picture.initWithRawData(pixels, 2, 2));
    kids::CFSystemFunction bridge;
    int calls = 0;
    bool result = false;
    bridge.saveToAlbum(
        &picture,
        [&](bool ok) {
            ++calls;
            result = ok;
        },
        "Pinwheel");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(kids::FileUtility::is_dir(tmp.file("storage/Pinwheel")));

    bridge.endSession();
    EXPECT_TRUE(platform.isSessionEnded());
    EXPECT_EQ(log.count("SystemFunctionManager::endSession() failed!"), 0u);
    // The registration is process-wide, so it is cleared for the tests that run afterwards.
    kids::CFSystemFunction::setPlatform(nullptr);
}

/*
 * Checks where the desktop platform puts its storage root and that the bridge works through it.
 * The root tests steer the choice with scoped environment variables, and the second test runs a
 * real save and a session end through the installed platform.
 */
#include "platform/shell/DesktopSystemFunctions.h"

#include "engine/render/Image.h"
#include "framework/util/FileUtility.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

/// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // A null value means the variable is unset for the scope. The name is kept as a bare pointer,
    // so it must outlive the object; string literals do.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1); else unsetenv(m_name);
    }

private:
    const char* m_name;
    // Holds a copy, since setenv may invalidate what getenv returned. Empty means the variable was
    // not set, which differs from being set to "".
    std::optional<std::string> m_old;
};

} // namespace

TEST(DesktopStorageRoot, OptionThenPicturesFolderThenHome) {
    testsupport::TempDir tmp;
    kids::test::LogCapture log;
    {
        ScopedEnv xdg("XDG_PICTURES_DIR", tmp.file("xdg").c_str());
        // The given folder wins although XDG_PICTURES_DIR is set, and its trailing slashes are
        // dropped: "given//" becomes "given".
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
        EXPECT_EQ(shell::DesktopSystemFunctions().getStorageRoot(), "");
        // The log has been open since the start of the test, so this also shows that the three
        // successful lookups logged nothing.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(DesktopSystemFunctions, TheBridgeSavesIntoTheStorageFolderAndEndsTheSession) {
    testsupport::TempDir tmp;
    kids::test::LogCapture log;
    shell::DesktopSystemFunctions& platform = shell::installDesktopSystemFunctions(tmp.file("storage"));
    EXPECT_EQ(kids::CFSystemFunction::getPlatform(), &platform);

    engine::Image picture;
    const uint8_t pixels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
    ASSERT_TRUE(picture.initWithRawData(pixels, 2, 2));
    kids::CFSystemFunction bridge;
    int calls = 0;
    bool result = false;
    bridge.saveToAlbum(&picture, [&](bool ok) { ++calls; result = ok; }, "Pinwheel");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(kids::FileUtility::is_dir(tmp.file("storage/Pinwheel")));

    bridge.endSession();
    EXPECT_TRUE(platform.isSessionEnded());
    EXPECT_EQ(log.count("SystemFunctionManager::endSession() failed!"), 0u);
    // The platform is process-wide; clearing it lets the next test start without one.
    kids::CFSystemFunction::setPlatform(nullptr);
}

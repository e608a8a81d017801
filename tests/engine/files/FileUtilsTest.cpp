#include "engine/files/FileUtils.h"

#include "support/EngineTest.h"

#include <fstream>

#include <unistd.h>

namespace {

using namespace engine;

class FileUtilsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        files = FileUtils::getInstance();
        savedRoot = files->getDefaultResourceRootPath();
        savedPaths = files->getSearchPaths();
        files->setDefaultResourceRootPath(tempDir());
    }
    void TearDown() override {
        files->setDefaultResourceRootPath(savedRoot);
        files->setSearchPaths(savedPaths);
        EngineTest::TearDown();
    }
    void put(const std::string& relative, const std::string& text) {
        const size_t slash = relative.rfind('/');
        if (slash != std::string::npos) files->createDirectory(tempDir() + relative.substr(0, slash));
        std::ofstream(tempDir() + relative) << text;
    }

    FileUtils* files = nullptr;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(FileUtilsTest, TheFirstSearchPathWithTheFileWinsThenTheRoot) {
    put("res-normal-fr/ui/home/title.png", "fr");
    put("res-normal/ui/home/title.png", "normal");
    put("res-normal/ui/home/play.png", "play");
    put("componet.csv", "table");
    files->setSearchPaths({"res-normal-fr/ui/home", "res-normal/ui/home", "audio"});

    EXPECT_EQ(files->getStringFromFile("title.png"), "fr");
    EXPECT_EQ(files->getStringFromFile("play.png"), "play");
    EXPECT_EQ(files->fullPathForFilename("componet.csv"), tempDir() + "componet.csv");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_TRUE(files->getDataFromFile("missing.png").empty());
    EXPECT_FALSE(files->isFileExist("missing.png"));

    // Changing the list takes effect at once (nothing stale in the cache).
    files->setSearchPaths({"res-normal/ui/home"});
    EXPECT_EQ(files->getStringFromFile("title.png"), "normal");
}

// Folders are listed once: what this class writes or removes is seen at once, what another
// program adds after the listing is seen after a purge.
TEST_F(FileUtilsTest, FolderListingsFollowWritesRemovalsAndPurges) {
    put("res-normal/ui/home/play.png", "play");
    files->setSearchPaths({"res-normal-fr/ui/home", "res-normal/ui/home"});
    ASSERT_EQ(files->getStringFromFile("play.png"), "play");
    EXPECT_EQ(files->fullPathForFilename("title.png"), "");

    ASSERT_TRUE(files->writeStringToFile("written", tempDir() + "res-normal/ui/home/title.png"));
    EXPECT_EQ(files->getStringFromFile("title.png"), "written");
    ASSERT_TRUE(files->removeFile(tempDir() + "res-normal/ui/home/title.png"));
    EXPECT_EQ(files->fullPathForFilename("title.png"), "");

    put("res-normal-fr/ui/home/play.png", "fr");
    EXPECT_EQ(files->getStringFromFile("play.png"), "play") << "the folder was listed before the file came";
    files->purgeCachedEntries();
    EXPECT_EQ(files->getStringFromFile("play.png"), "fr");
    EXPECT_EQ(files->fullPathForFilename("ui/home/play.png"), "") << "a name with a folder is looked up under each path";
    files->setSearchPaths({"res-normal-fr"});
    EXPECT_EQ(files->fullPathForFilename("ui/home/play.png"), tempDir() + "res-normal-fr/ui/home/play.png");
}

TEST_F(FileUtilsTest, AbsoluteNamesAndSearchPathsStandAsTheyAre) {
    put("elsewhere/sound.mp3", "mp3");
    files->setSearchPaths({tempDir() + "elsewhere"});
    EXPECT_EQ(files->fullPathForFilename("sound.mp3"), tempDir() + "elsewhere/sound.mp3");
    EXPECT_EQ(files->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_FALSE(files->isFileExist("/no/such/file.png"));
    EXPECT_FALSE(files->isFileExist("elsewhere")) << "folders are not files";
}

TEST_F(FileUtilsTest, ARelativeRootIsTakenFromTheWorkingFolder) {
    put("res-normal/ui/home/play.png", "play");
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(tempDir().c_str()), 0);
    files->setDefaultResourceRootPath(".");
    files->setSearchPaths({"res-normal/ui/home"});
    const std::string content = files->getStringFromFile("play.png");
    const std::string root = files->getDefaultResourceRootPath();
    ASSERT_EQ(::chdir(cwd), 0);
    EXPECT_EQ(content, "play");
    EXPECT_TRUE(FileUtils::isAbsolutePath(root)) << root;
}

TEST_F(FileUtilsTest, WritesReplaceTheWholeFile) {
    const std::string path = tempDir() + "out/data.bin";
    ASSERT_TRUE(files->createDirectory(tempDir() + "out/deeper/still"));
    ASSERT_TRUE(files->writeStringToFile("first version, long", path));
    ASSERT_TRUE(files->writeStringToFile("second", path));
    EXPECT_EQ(files->getStringFromFile(path), "second");
    EXPECT_FALSE(files->writeStringToFile("x", tempDir() + "no-such-folder/file"));
    EXPECT_TRUE(logContains("can't write"));
}

} // namespace

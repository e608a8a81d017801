/*
 * Checks how file names are turned into paths, how folder listings are cached, and how files are
 * written and read. Each test builds a small tree in the temporary folder and points the shared
 * FileUtils instance at it. The fixture saves that instance's root and search paths and puts them
 * back afterwards, so tests don't affect each other. Files made with put() are written behind the
 * instance's back, which is what lets the caching test tell a stale listing from a fresh one.
 */
#include "engine/files/FileUtils.h"

#include "support/EngineTest.h"

#include <fstream>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace engine;

class FileUtilsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base SetUp runs first and its TearDown last, so the temporary folder is used only
        // between the two.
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
    // Writes with a plain stream rather than FileUtils, as another program would; only the folder
    // is made through FileUtils. The stream is a temporary, so the file is flushed and closed when
    // the statement ends. The relative name is appended directly, so tempDir() has to end in a
    // slash.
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
    // title.png is in both of the first two folders and play.png only in the second, while
    // componet.csv is only in the root. Nothing creates an audio folder, so the search must also
    // get past a path that does not exist.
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
    // This failed lookup matters: it makes sure the folders have been listed without title.png
    // before the file is written.
    EXPECT_EQ(files->fullPathForFilename("title.png"), "");

    ASSERT_TRUE(files->writeStringToFile("written", tempDir() + "res-normal/ui/home/title.png"));
    EXPECT_EQ(files->getStringFromFile("title.png"), "written");
    ASSERT_TRUE(files->removeFile(tempDir() + "res-normal/ui/home/title.png"));
    EXPECT_EQ(files->fullPathForFilename("title.png"), "");

    // This copy is in the first search path, so it would win over the other play.png as soon as it
    // were noticed.
    put("res-normal-fr/ui/home/play.png", "fr");
    EXPECT_EQ(files->getStringFromFile("play.png"), "play") << "the folder was listed before the file came";
    files->purgeCachedEntries();
    EXPECT_EQ(files->getStringFromFile("play.png"), "fr");
    // With these paths the name would have to be at res-normal-fr/ui/home/ui/home/play.png, or the
    // same under res-normal. Shortening the search path to res-normal-fr below makes the same name
    // match.
    EXPECT_EQ(files->fullPathForFilename("ui/home/play.png"), "")
        << "a name with a folder is looked up under each path";
    files->setSearchPaths({"res-normal-fr"});
    EXPECT_EQ(files->fullPathForFilename("ui/home/play.png"), tempDir() + "res-normal-fr/ui/home/play.png");
}

TEST_F(FileUtilsTest, AbsoluteNamesAndSearchPathsStandAsTheyAre) {
    put("elsewhere/sound.mp3", "mp3");
    files->setSearchPaths({tempDir() + "elsewhere"});
    EXPECT_EQ(files->fullPathForFilename("sound.mp3"), tempDir() + "elsewhere/sound.mp3");
    // An absolute name comes back unchanged even if no such file exists, unlike a relative one,
    // which gives an empty string. A non-empty path is therefore no proof of a file; isFileExist
    // is.
    EXPECT_EQ(files->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_FALSE(files->isFileExist("/no/such/file.png"));
    EXPECT_FALSE(files->isFileExist("elsewhere")) << "folders are not files";
}

TEST_F(FileUtilsTest, ARelativeRootIsTakenFromTheWorkingFolder) {
    put("res-normal/ui/home/play.png", "play");
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // The working folder belongs to the whole process, so it is changed only for the calls that
    // need it. Their results are kept in locals and checked after the old folder is restored, so a
    // failed check can't leave later tests in the wrong place.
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
    // Creates out and deeper on the way to still; the writes below need out to be there, since
    // writing a file does not create its folder.
    ASSERT_TRUE(files->createDirectory(tempDir() + "out/deeper/still"));
    ASSERT_TRUE(files->writeStringToFile("first version, long", path));
    // The second text is shorter on purpose: written over the first without cutting the file, it
    // would read back as "secondversion, long".
    ASSERT_TRUE(files->writeStringToFile("second", path));
    EXPECT_EQ(files->getStringFromFile(path), "second");
    EXPECT_FALSE(files->writeStringToFile("x", tempDir() + "no-such-folder/file"));
    EXPECT_TRUE(logContains("can't write"));
}

// Every reader goes through one open: only a regular file is read, so a FIFO, socket, device or
// folder a user put where a picture, a table or a saved picture is looked for is refused at
// once (one log line) instead of blocking for ever or reading without end.
TEST_F(FileUtilsTest, OnlyRegularFilesAreReadAndNoneLargerThanTheCap) {
    struct Case {
        const char* what;
        std::string path;
        std::string said;
    };
    const std::string fifo = tempDir() + "fifo.png", folder = tempDir() + "folder.png", socket = tempDir() + "sock.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(files->createDirectory(folder));
    // The leading colons are needed because the local string named socket hides the function.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, to leave room for the ending zero that the copy below brings along with
    // size() + 1.
    ASSERT_LT(socket.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
    // Binding is what creates the socket's entry in the folder, and closing the descriptor does
    // not remove it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    for (const Case& c : {Case{"a FIFO", fifo, "it is a FIFO, not a regular file"},
                          Case{"a folder", folder, "it is a folder, not a regular file"},
                          Case{"a socket", socket, "it is a socket, not a regular file"},
                          Case{"a device without end", "/dev/zero", "it is a device, not a regular file"}}) {
        clearLog();
        EXPECT_TRUE(files->getDataFromFile(c.path).empty()) << c.what;
        // Stops the test on a wrong count, because the next line reads the first entry.
        ASSERT_EQ(logLines().size(), 1u) << c.what;
        EXPECT_NE(logLines()[0].find(c.path + ": " + c.said), std::string::npos) << logLines()[0];
    }

    put("big.bin", std::string(100, 'x'));
    std::vector<uint8_t> bytes;
    // The cap is inclusive: 100 bytes are refused at 99 and read at 100. A refusal leaves the
    // output empty rather than holding the first 99 bytes.
    EXPECT_EQ(FileUtils::readRegularFile(tempDir() + "big.bin", 99, bytes).status,
              FileUtils::ReadResult::Status::TooLarge);
    EXPECT_TRUE(bytes.empty());
    ASSERT_TRUE(FileUtils::readRegularFile(tempDir() + "big.bin", 100, bytes));
    EXPECT_EQ(bytes.size(), 100u);
    EXPECT_EQ(FileUtils::readRegularFile(tempDir() + "missing", 100, bytes).status,
              FileUtils::ReadResult::Status::Missing);
}

} // namespace

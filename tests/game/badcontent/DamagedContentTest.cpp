// The whole game played headless over content with holes in it: no component table, pictures
// missing or cut short, sounds missing, particle files malformed, and a gallery that cannot be
// written. The run must reach its last line (no crash, no hang), each kind of damage must have
// said so in the log (the headless sound engine plays nothing, so it has no missing sound to
// tell of), and the failed photo must end in the failure dialog.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> filesWithExtension(const fs::path& root, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(DamagedContent, TheWholeGamePlaysThroughWithHolesInItsContent) {
    // The test programs run in the build folder, where the salon program and its content are written.
    const fs::path salon = fs::absolute("salon");
    const fs::path resources = fs::absolute("resources");
    if (!fs::exists(salon) || !fs::exists(resources / "componet.csv")) {
        GTEST_SKIP() << "the salon program or its content is not built in " << fs::current_path();
    }
    const fs::path tour = fs::path(__FILE__).parent_path() / ".." / ".." / "e2e" / "whole_game.script";
    ASSERT_TRUE(fs::exists(tour)) << tour;

    const fs::path work = fs::temp_directory_path() / ("salon-damaged-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "shots");
    fs::copy(resources, work / "resources", fs::copy_options::recursive);
    const fs::path content = work / "resources";

    fs::remove(content / "componet.csv");
    // The spa's own pictures stay whole so the tour still reaches the shower and its particles;
    // the application's icons are the desktop's, not the game's.
    std::vector<fs::path> pictures = filesWithExtension(content, ".png");
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                  [&content](const fs::path& p) {
                                      return p.parent_path().filename() == "spa" || p.parent_path() == content / "icon";
                                  }),
                   pictures.end());
    ASSERT_GT(pictures.size(), 100u);
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (i % 7 == 0) {
            fs::remove(pictures[i]);
        } else if (i % 7 == 3) {
            fs::resize_file(pictures[i], fs::file_size(pictures[i]) / 2);
        }
    }
    const std::vector<fs::path> sounds = filesWithExtension(content, ".mp3");
    for (size_t i = 0; i < sounds.size(); i += 2) fs::remove(sounds[i]);
    for (const fs::path& particles : filesWithExtension(content, ".plist")) {
        std::ofstream(particles, std::ios::trunc) << "<plist><dict><key>maxParticles</key>";
    }
    // A plain file as the storage root: the photo cannot be saved.
    std::ofstream(work / "storage") << "not a folder";

    // The tour's steps without its expectations, which hold only for whole content.
    std::string steps;
    {
        std::ifstream in(tour);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("expect-log", 0) != 0) steps += line + "\n";
        }
    }
    std::ofstream(work / "tour.script") << steps;

    const fs::path log = work / "log.txt";
    const std::string command = "'" + salon.string() + "' --headless --verbose --script '" +
                                (work / "tour.script").string() + "' --shots '" + (work / "shots").string() +
                                "' --storage '" + (work / "storage").string() + "' --resources '" + content.string() +
                                "' > /dev/null 2> '" + log.string() + "'";
    const int status = std::system(command.c_str());
    const std::string lines = readAll(log);
    EXPECT_EQ(status, 0) << command << "\n" << lines.substr(lines.size() > 4000 ? lines.size() - 4000 : 0);

    for (const char* said : {"KDCSVManager4Salon: cannot read \"componet.csv\"", "TextureCache: cannot load picture",
                             "\"bath_water.plist\" is not a property list",
                             "Your image was unable to be saved. Please check your device storage and try again."}) {
        EXPECT_NE(lines.find(said), std::string::npos) << "the log never says: " << said;
    }
    EXPECT_TRUE(fs::is_regular_file(work / "storage")) << "the storage root was replaced";
    fs::remove_all(work);
}

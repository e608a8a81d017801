/*
 * Checks the host's command line parser by handing it word lists as main would receive them. The
 * helper builds an argv from each list, and the tests then look at the returned flag, the filled
 * options and the error text. Between them they cover how paths are made absolute, which words are
 * refused and which ones end the parse early.
 */
#include "platform/HostOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Takes the words by value because the argv entries point into this copy, which lives until the
// parse returns. The program's name goes first, in the place of argv[0].
bool parse(std::vector<std::string> words, platform::HostOptions& options, std::string& error) {
    words.insert(words.begin(), "salon");
    std::vector<char*> argv;
    // The pointers are taken after the insert, which may move the strings. No null pointer follows
    // the last one, so the count is what ends the list.
    for (std::string& w : words) argv.push_back(w.data());
    return platform::parseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

} // namespace

TEST(HostOptions, FoldersGivenRelativeToTheWorkingFolderBecomeAbsolute) {
    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    platform::HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--script", "s.txt", "--resources", "resources", "--storage", "./store/",
                       "--shots", "/tmp/shots", "--settings", "settings", "--cache", "cache"},
                      options, error))
        << error;
    EXPECT_EQ(options.resources, std::string(cwd) + "/resources");
    // The leading "./" goes, but a trailing slash stays as given.
    EXPECT_EQ(options.storage, std::string(cwd) + "/store/");
    EXPECT_EQ(options.shots, "/tmp/shots");
    EXPECT_EQ(options.settings, std::string(cwd) + "/settings");
    EXPECT_EQ(options.cache, std::string(cwd) + "/cache");
    // Unlike the folders, the script's path stays as typed.
    EXPECT_EQ(options.script, "s.txt");
}

TEST(HostOptions, BadWordsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> words;
    };
    // The frames lack a height, have a zero side or are too large, the last in its height alone.
    // The next three options lack their value, --headless is refused on its own, and the last word
    // is unknown.
    for (const Case& c : {Case{{"--frame", "640"}}, Case{{"--frame", "0x960"}}, Case{{"--frame", "20000x20000"}},
                          Case{{"--frame", "640x4097"}}, Case{{"--storage"}}, Case{{"--cache"}}, Case{{"--settings"}},
                          Case{{"--headless"}}, Case{{"--colour", "pink"}}}) {
        platform::HostOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.words, options, error)) << c.words.front();
        EXPECT_FALSE(error.empty()) << c.words.front();
    }
}

TEST(HostOptions, HelpAndVersionStopTheParseAndFullscreenIsAFlag) {
    struct Case {
        std::vector<std::string> words;
        bool help, version, fullscreen;
    };
    // --help wins over what follows it, even a word that would be refused.
    for (const Case& c : {Case{{"--help", "--colour"}, true, false, false}, Case{{"-h"}, true, false, false},
                          Case{{"--version"}, false, true, false}, Case{{"--fullscreen"}, false, false, true},
                          Case{{"--fullscreen", "--version"}, false, true, true}}) {
        // Fresh options for each case, so a flag set by one can't show up in the next.
        platform::HostOptions options;
        std::string error;
        EXPECT_TRUE(parse(c.words, options, error)) << c.words.front() << ": " << error;
        EXPECT_EQ(options.help, c.help) << c.words.front();
        EXPECT_EQ(options.version, c.version) << c.words.front();
        EXPECT_EQ(options.fullscreen, c.fullscreen) << c.words.front();
    }
}

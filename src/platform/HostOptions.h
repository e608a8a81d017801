#pragma once
#include <string>

namespace platform {

/// The command line of the `salon` program.
struct HostOptions {
    bool headless = false;
    std::string script;    ///< --script FILE (headless)
    std::string shots;     ///< --shots DIR (headless): where `shot` writes; default "."
    std::string storage;   ///< --storage DIR: the external-storage root
    std::string cache;     ///< --cache DIR: where the album's thumbnails go; default ~/.cache/salon
    std::string settings;  ///< --settings DIR (headless): keep the settings there; default a fresh folder per run
    std::string resources; ///< --resources DIR; default: "resources" beside the executable
    std::string lang;      ///< --lang CODE (headless: a `lang` line of the script wins)
    int frameWidth = 640;  ///< --frame WxH (headless: a `frame` line of the script wins)
    int frameHeight = 960;
    bool verbose = false;    ///< --verbose: log lines also go to stderr
    bool fullscreen = false; ///< --fullscreen (desktop): start borderless fullscreen
    bool help = false;       ///< --help: print the usage and exit
    bool version = false;    ///< --version: print the version and exit
};

/// The usage text printed by --help and after a bad command line.
extern const char* const kUsage;

/// Parses argv. False (and a message in `error`) on an unknown option or a bad value.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);

/// The largest frame side a run may ask for: beyond every phone and tablet, and small
/// enough that a frame can't cost gigabytes. The GL's own limits are checked where
/// the frame is made.
constexpr int kMaxFrameSide = 4096;

/// Parses "WxH" with both parts whole numbers from 1 to kMaxFrameSide; otherwise
/// false and `why` says what is wrong.
bool parseFrameSize(const std::string& text, int& width, int& height, std::string& why);

/// The folder holding the running executable, ending in "/".
std::string executableFolder();

/// The content folder when no --resources is given: "resources" beside the executable (a build
/// tree), else "../share/salon" from it (an installed program), so a moved install still works.
std::string defaultResourceFolder();

} // namespace platform

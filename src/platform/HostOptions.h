#pragma once
#include <string>

namespace platform {

/// The command line of the `salon` program.
struct HostOptions {
    bool headless = false;
    std::string script;       ///< --script FILE (headless)
    std::string shots;        ///< --shots DIR (headless): where `shot` writes; default "."
    std::string storage;      ///< --storage DIR: the external-storage root
    std::string cache;        ///< --cache DIR: where the album's thumbnails go; default ~/.cache/salon
    std::string settings;     ///< --settings DIR (headless): keep the settings there; default a fresh folder per run
    std::string resources;    ///< --resources DIR; default: "resources" beside the executable
    std::string lang;         ///< --lang CODE (desktop; headless takes `lang` in the script)
    int frameWidth = 640;     ///< --frame WxH (desktop; headless takes `frame` in the script)
    int frameHeight = 960;
    bool verbose = false;     ///< --verbose: log lines also go to stderr
};

/// Parses argv. False (and a message in `error`) on an unknown option or a bad value.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);

/// Parses "WxH" with both parts positive whole numbers.
bool parseFrameSize(const std::string& text, int& width, int& height);

/// The folder holding the running executable, ending in "/".
std::string executableFolder();

} // namespace platform

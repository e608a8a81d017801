/*
 * Turns the command line into a HostOptions and finds the content folder from where the program
 * itself lies. Arguments are read left to right into the caller's struct, with sizes handed to the
 * frame parser; the first bad one stops the reading with a message, leaving what was already
 * stored. Rules that span several options, and the fixing of relative folders, wait until the loop
 * is over. The folder lookups at the end share no state with the parsing.
 */
#include "platform/HostOptions.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace platform {

const char* const kUsage =
    "usage: salon [--frame WxH] [--fullscreen] [--lang CODE] [--resources DIR] [--storage DIR]\n"
    "             [--cache DIR] [--verbose]\n"
    "       salon --headless --script FILE [--shots DIR] [--storage DIR] [--cache DIR] [--resources DIR]\n"
    "                [--settings DIR] [--frame WxH] [--lang CODE]\n"
    "       salon --help | --version\n";

namespace {
// Accepting digits alone rules out signs, spaces and trailing letters, and the six-character cap
// (at most 999999) keeps atoi within int. "0" or "000" passes the loop and is refused by the last
// test.
bool parsePositive(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
    return value > 0;
}
} // namespace

// Splits at the first 'x', so "640x960x2" leaves "960x2" as the height and fails on its letter.
// The results go through locals: width and height keep their old values unless both parts pass.
bool parseFrameSize(const std::string& text, int& width, int& height, std::string& why) {
    const size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parsePositive(text.substr(0, x), w) || !parsePositive(text.substr(x + 1), h)) {
        why = "want WxH, e.g. 640x960";
        return false;
    }
    if (w > kMaxFrameSide || h > kMaxFrameSide) {
        why = "at most " + std::to_string(kMaxFrameSide) + " pixels a side";
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken as it stands, even when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once: later arguments are not looked at, and the --headless check below
            // is skipped.
            options.help = true;
            return true;
        } else if (arg == "--version") {
            options.version = true;
            return true;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
        } else if (arg == "--shots") {
            if (!value(options.shots)) return false;
        } else if (arg == "--storage") {
            if (!value(options.storage)) return false;
        } else if (arg == "--cache") {
            if (!value(options.cache)) return false;
        } else if (arg == "--settings") {
            if (!value(options.settings)) return false;
        } else if (arg == "--resources") {
            if (!value(options.resources)) return false;
        } else if (arg == "--lang") {
            if (!value(options.lang)) return false;
        } else if (arg == "--frame") {
            if (!value(text)) return false;
            std::string why;
            if (!parseFrameSize(text, options.frameWidth, options.frameHeight, why)) {
                error = "--frame " + text + ": " + why;
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Checked after the loop so that --script may come before or after --headless.
    if (options.headless && options.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    // Folders given relative to the working folder are fixed now, so the gallery root,
    // the shots and the resources all mean the folder the user named.
    for (std::string* folder :
         {&options.resources, &options.storage, &options.cache, &options.shots, &options.settings}) {
        // An empty folder means the option was not given and must stay empty for the default to
        // apply.
        if (!folder->empty()) {
            std::error_code ignored;
            *folder = std::filesystem::absolute(*folder, ignored).lexically_normal().string();
        }
    }
    return true;
}

std::string executableFolder() {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "./";
    std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// With the program in /usr/bin/, the fallback becomes /usr/share/salon; it is returned without
// checking that it exists.
std::string defaultResourceFolder() {
    const std::string beside = executableFolder() + "resources";
    std::error_code ignored;
    if (std::filesystem::is_directory(beside, ignored)) return beside;
    return std::filesystem::path(executableFolder() + "../share/salon").lexically_normal().string();
}

} // namespace platform

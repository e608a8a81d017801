#pragma once
// The headless script: one command per line, `#` starts a comment (outside quotes).
// Coordinates are frame pixels with the origin at the top-left.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

/// The largest values a script may ask for, so that no line can make a run hang.
/// A frame is bounded like the --frame option (see HostOptions.h).
constexpr double kScriptMaxWaitSeconds = 600.0; ///< wait, and the time of one drag
constexpr long kScriptMaxDragMoves = 10000;
/// A drag's moves reach the game in at most this many steps (more moves are sent in groups),
/// so one drag line draws no more changed frames than a drag of 120 moves (two seconds of them).
constexpr long kScriptMaxDragSteps = 120;
/// A script is read whole: a larger file (or one without end, like a device) is refused first.
constexpr size_t kScriptMaxBytes = 4u * 1024 * 1024;
/// Error messages quote at most this many characters of a line or a word.
constexpr size_t kScriptMaxQuoted = 200;

struct ScriptCommand {
    enum class Kind {
        Frame,
        Lang,
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Key,
        Background,
        Foreground,
        Shot,
        ExpectLog,
        ExpectNoLog,
        ExpectSame
    };
    Kind kind = Kind::Wait;
    int line = 0;                ///< 1-based line number in the file
    std::string source;          ///< the line as written, without its comment
    std::vector<double> numbers; ///< wait: seconds; tap/down/move/up: x y; drag: x1 y1 x2 y2 moves seconds;
                                 ///< expect-same: x y width height
    int width = 0, height = 0;   ///< frame
    std::string text;            ///< lang code, key name, shot file name, expected log text; expect-same: first shot
    std::string otherShot;       ///< expect-same: the second shot
};

/// Parses a whole script. On the first error: false, `errorLine` and `error` set.
/// A value past its bound and a line holding a NUL byte are errors.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& commands, int& errorLine, std::string& error);

/// The text cut to kScriptMaxQuoted characters ("..." marks a cut), for error messages.
std::string quoteForError(const std::string& text);

} // namespace platform

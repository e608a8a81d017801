#pragma once
// The headless script: one command per line, `#` starts a comment (outside quotes).
// Coordinates are frame pixels with the origin at the top-left.
#include <string>
#include <vector>

namespace platform {

struct ScriptCommand {
    enum class Kind { Frame, Lang, Wait, Tap, Down, Move, Up, Drag, Key, Background, Foreground, Shot, ExpectLog, ExpectNoLog };
    Kind kind = Kind::Wait;
    int line = 0;         ///< 1-based line number in the file
    std::string source;   ///< the line as written, without its comment
    std::vector<double> numbers; ///< wait: seconds; tap/down/move/up: x y; drag: x1 y1 x2 y2 moves seconds
    int width = 0, height = 0;   ///< frame
    std::string text;     ///< lang code, key name, shot file name, expected log text
};

/// Parses a whole script. On the first error: false, `errorLine` and `error` set.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& commands, int& errorLine,
                 std::string& error);

} // namespace platform

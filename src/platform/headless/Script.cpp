/*
 * Turns script text into a list of checked commands, one per line at most. Each line is split into
 * tokens, its first token picks the command, and the arguments are counted, converted and
 * range-checked before the command is appended. Parsing stops at the first error with a line
 * number and message, so the code that runs the commands can rely on their counts and limits.
 * Checks that need a running application or written pictures are left to it.
 */
#include "platform/headless/Script.h"

#include "platform/HostOptions.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

// Splits at blanks, keeping "quoted text" (with \" and \\ escapes) as one token;
// a # outside quotes ends the line.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::vector<bool>& quoted,
              std::string& cleaned, std::string& error) {
    // tokens and quoted grow together, one flag per token, so that later checks can tell "5" in
    // quotes from a bare 5.
    size_t i = 0;
    size_t end = line.size();
    while (i < line.size()) {
        const char c = line[i];
        if (c == '#') {
            // Remembered so that the source text quoted in errors leaves the remark out.
            end = i;
            break;
        }
        // A carriage return counts as a blank, so files with CRLF line ends work.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash escapes only a quote or another backslash; before anything else it
                // stays as an ordinary character.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token += line[i++];
                }
            }
            // The line ran out before the closing quote; quoted text can't continue on the next
            // line.
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
            // The token may be empty, as "" is valid here; commands that need a value test for
            // that themselves.
            tokens.push_back(token);
            quoted.push_back(true);
            continue;
        }
        // A # ends a bare word even without a blank before it: wait 1#note gives 1. A quote inside
        // a bare word is an ordinary character.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
            token += line[i++];
        }
        tokens.push_back(token);
        quoted.push_back(false);
    }
    // Only the end is trimmed; blanks at the front of the line stay.
    cleaned = line.substr(0, end);
    while (!cleaned.empty() && (cleaned.back() == ' ' || cleaned.back() == '\t' || cleaned.back() == '\r')) {
        cleaned.pop_back();
    }
    return true;
}

// Streams print a limit without padding: 60 comes out as 60, where std::to_string would give
// 60.000000.
std::string maxText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool parseNumber(const std::string& text, double& value) {
    // Decimal only: strtod would also take "0x10" (16) and "inf".
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be used up, which rejects 1-2 and a lone minus sign, and an overflow
    // such as 1e999 is rejected as infinite.
    return end && *end == '\0' && std::isfinite(value);
}

} // namespace

// Limits what an error message repeats from the script: longer text is cut to kScriptMaxQuoted
// bytes plus three dots.
std::string quoteForError(const std::string& text) {
    return text.size() <= kScriptMaxQuoted ? text : text.substr(0, kScriptMaxQuoted) + "...";
}

// Commands are appended to the caller's list as they are read, so after a failure it still holds
// those from earlier lines. errorLine and error are written only on failure.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& commands, int& errorLine, std::string& error) {
    std::istringstream in(source);
    std::string line;
    int number = 0;
    // Set by the first command other than frame and lang; those two are refused from then on.
    bool stepped = false;
    auto fail = [&](const std::string& message) {
        errorLine = number;
        error = message;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Every later step treats text as C strings: a NUL would cut what follows.
        if (line.find('\0') != std::string::npos) return fail("the line holds a NUL byte");
        std::vector<std::string> tokens;
        std::vector<bool> quoted;
        std::string cleaned, tokenError;
        if (!tokenize(line, tokens, quoted, cleaned, tokenError)) return fail(tokenError);
        // Blank lines and lines with only a remark give no command but still count in the line
        // number.
        if (tokens.empty()) continue;

        ScriptCommand cmd;
        cmd.line = number;
        cmd.source = cleaned;
        const std::string& name = tokens[0];
        const size_t args = tokens.size() - 1;
        // Sets the error itself, as numbersFrom does, so callers just return false.
        auto needArgs = [&](size_t n) {
            if (args == n) return true;
            std::ostringstream m;
            m << quoteForError(name) << " takes " << n << (n == 1 ? " argument" : " arguments") << ", got " << args;
            error = m.str();
            errorLine = number;
            return false;
        };
        // Appends the tokens from first on to cmd.numbers. It indexes without a check, so needArgs
        // must have passed; the || in the callers keeps that order.
        auto numbersFrom = [&](size_t first, size_t count) {
            for (size_t k = first; k < first + count; ++k) {
                double v = 0;
                // A number in quotes is refused, even when its text would convert.
                if (quoted[k] || !parseNumber(tokens[k], v)) {
                    error = "bad number \"" + quoteForError(tokens[k]) + "\"";
                    errorLine = number;
                    return false;
                }
                cmd.numbers.push_back(v);
            }
            return true;
        };

        if (name == "frame" || name == "lang") {
            if (stepped) return fail(name + " must come before the first step");
            if (!needArgs(1)) return false;
            if (name == "frame") {
                cmd.kind = ScriptCommand::Kind::Frame;
                std::string why;
                if (!parseFrameSize(tokens[1], cmd.width, cmd.height, why)) {
                    return fail("bad frame size \"" + quoteForError(tokens[1]) + "\" (" + why + ")");
                }
            } else {
                cmd.kind = ScriptCommand::Kind::Lang;
                cmd.text = tokens[1];
                if (cmd.text.empty()) return fail("empty language code");
            }
            commands.push_back(cmd);
            continue;
        }

        // Set before the name is looked up, since whatever is not frame or lang counts as a step.
        stepped = true;
        if (name == "wait") {
            cmd.kind = ScriptCommand::Kind::Wait;
            if (!needArgs(1) || !numbersFrom(1, 1)) return false;
            if (cmd.numbers[0] < 0 || cmd.numbers[0] > kScriptMaxWaitSeconds) {
                return fail("bad number \"" + quoteForError(tokens[1]) + "\" (wait needs seconds from 0 to " +
                            maxText(kScriptMaxWaitSeconds) + ")");
            }
        } else if (name == "tap" || name == "down" || name == "move" || name == "up") {
            cmd.kind = name == "tap"    ? ScriptCommand::Kind::Tap
                       : name == "down" ? ScriptCommand::Kind::Down
                       : name == "move" ? ScriptCommand::Kind::Move
                                        : ScriptCommand::Kind::Up;
            // Coordinates have no range check here, so a touch outside the frame can be scripted.
            if (!needArgs(2) || !numbersFrom(1, 2)) return false;
        } else if (name == "drag") {
            cmd.kind = ScriptCommand::Kind::Drag;
            if (!needArgs(6) || !numbersFrom(1, 6)) return false;
            // numbers[4] comes from tokens[5], because the command's name is token 0. The order is
            // x1 y1 x2 y2 moves seconds.
            const double moves = cmd.numbers[4];
            // At least one move is required because the drag divides by this count; 2.5 is refused
            // by the floor test.
            if (moves < 1 || moves > kScriptMaxDragMoves || moves != std::floor(moves)) {
                return fail("bad number \"" + quoteForError(tokens[5]) + "\" (moves must be a whole number from 1 to " +
                            maxText(kScriptMaxDragMoves) + ")");
            }
            if (cmd.numbers[5] < 0 || cmd.numbers[5] > kScriptMaxWaitSeconds) {
                return fail("bad number \"" + quoteForError(tokens[6]) + "\" (seconds must be from 0 to " +
                            maxText(kScriptMaxWaitSeconds) + ")");
            }
        } else if (name == "key") {
            cmd.kind = ScriptCommand::Kind::Key;
            if (!needArgs(1)) return false;
            if (tokens[1] != "back") return fail("unknown key \"" + quoteForError(tokens[1]) + "\" (known: back)");
            cmd.text = tokens[1];
        } else if (name == "background" || name == "foreground") {
            cmd.kind = name == "background" ? ScriptCommand::Kind::Background : ScriptCommand::Kind::Foreground;
            if (!needArgs(0)) return false;
        } else if (name == "shot") {
            cmd.kind = ScriptCommand::Kind::Shot;
            if (!needArgs(1)) return false;
            cmd.text = tokens[1];
            // The name is joined to the shots folder, so two dots in a row are refused anywhere in
            // it, even in a..b.png.
            if (cmd.text.empty() || cmd.text.find("..") != std::string::npos) {
                return fail("bad shot name \"" + quoteForError(cmd.text) + "\"");
            }
        } else if (name == "expect-same") {
            // expect-same A.png B.png X Y W H: two shots written earlier agree on that rectangle.
            cmd.kind = ScriptCommand::Kind::ExpectSame;
            // Tokens 1 and 2 are the names, so the numbers start at token 3, and numbers[2] and
            // numbers[3] are the width and height.
            if (!needArgs(6) || !numbersFrom(3, 4)) return false;
            cmd.text = tokens[1];
            cmd.otherShot = tokens[2];
            for (const std::string& shot : {cmd.text, cmd.otherShot}) {
                if (shot.empty() || shot.find("..") != std::string::npos) {
                    return fail("bad shot name \"" + quoteForError(shot) + "\"");
                }
            }
            // Only the size can be checked now; whether the rectangle fits is known when the shots
            // are loaded.
            if (cmd.numbers[2] < 1 || cmd.numbers[3] < 1)
                return fail("expect-same needs a rectangle of at least 1 x 1");
        } else if (name == "expect-log" || name == "expect-no-log") {
            cmd.kind = name == "expect-log" ? ScriptCommand::Kind::ExpectLog : ScriptCommand::Kind::ExpectNoLog;
            if (!needArgs(1)) return false;
            // Quotes are demanded even for a single word, so blanks and # in the text are always
            // taken literally.
            if (!quoted[1]) return fail(name + " wants its text in double quotes");
            cmd.text = tokens[1];
        } else {
            return fail("unknown command \"" + quoteForError(name) + "\"");
        }
        commands.push_back(cmd);
    }
    return true;
}

} // namespace platform

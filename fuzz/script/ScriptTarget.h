/*
 * Checks the parser's answer against line numbers counted here independently, then checks each
 * command's numbers, size or name by its kind.
 */
#pragma once
// One fuzz input as a headless script. Returns "" when the reader's answer is consistent,
// otherwise what broke.
#include "platform/headless/Script.h"

#include <string>
#include <vector>

namespace salonfuzz {

inline std::string runScriptInput(const std::string& source) {
    std::vector<platform::ScriptCommand> commands;
    int errorLine = 0;
    std::string error;
    const bool ok = platform::parseScript(source, commands, errorLine, error);
    int lines = 0;
    for (char c : source) lines += c == '\n';
    // A last line without a line feed still counts: "a\nb" has two lines. Empty source has none,
    // so refusing it would break the range check below.
    if (!source.empty() && source.back() != '\n') ++lines;
    if (!ok) {
        if (error.empty()) return "a refused script gave no reason";
        if (errorLine < 1 || errorLine > lines) return "a refused script named a line it does not have";
    }
    using Kind = platform::ScriptCommand::Kind;
    // Starting at 0 and rejecting equal numbers demands lines from 1 upwards and at most one
    // command per line. Commands kept from a refused script are checked as well.
    int previous = 0;
    for (const platform::ScriptCommand& cmd : commands) {
        if (cmd.line <= previous || cmd.line > lines) return "commands out of line order";
        if (ok == false && cmd.line >= errorLine) return "a command from the failing line or after it was kept";
        previous = cmd.line;
        size_t want = 0;
        switch (cmd.kind) {
        case Kind::Wait: want = 1; break;
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: want = 2; break;
        case Kind::Drag: want = 6; break;
        // Kinds not listed must carry no numbers.
        default: break;
        }
        if (cmd.numbers.size() != want) return "a command carries the wrong count of numbers";
        if (cmd.kind == Kind::Frame && (cmd.width <= 0 || cmd.height <= 0)) return "a frame without a size";
        if (cmd.kind == Kind::Shot && (cmd.text.empty() || cmd.text.find("..") != std::string::npos))
            return "a shot name that may leave its folder";
    }
    return "";
}

} // namespace salonfuzz

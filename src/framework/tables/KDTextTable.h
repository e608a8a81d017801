#pragma once
// The texts a language shows in place of the game's English ones: one small table per
// language ("dialog_texts.csv", header "key,text", one row per text key) in that language's
// content folder, found through the search list like any picture. English has no table:
// the game's own texts are the English ones.
#include <string>

namespace kids {

class KDTextTable {
public:
    static constexpr const char* kFileName = "dialog_texts.csv";

    /// The current language's text for `key`; `english` when the search list finds no table
    /// (English, or a language without content), or with one log line per key when the table
    /// has no row for it.
    static std::string text(const std::string& key, const std::string& english);
};

} // namespace kids

// The words each language puts on the pictures and in its dialog-text table. English is
// first and is what res-normal holds; every other language gets res-normal-CODE with the
// same picture names and its own "dialog_texts.csv".
#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace lang {

/// What the menu entry and the software centres show of the game, in one language.
struct StoreText {
    std::string locale;                    // as desktop entries and AppStream name it: fr, pt_BR, zh_CN
    std::string genericName;               // the desktop entry's GenericName
    std::string comment;                   // the desktop entry's Comment, one line without a full stop
    std::string keywords;                  // the desktop entry's Keywords, each ended by ';'
    std::string summary;                   // the AppStream summary
    std::vector<std::string> description;  // the AppStream description's paragraphs
};

struct Words {
    std::string code;      // the folder suffix: res-normal-CODE
    std::string name;      // for the review sheet
    bool ownFace = false;  // the script needs the CJK face (the house font has Latin only)
    // --- lettering on pictures ---
    std::string title;        // loading and home pictures
    std::string loading;      // loading picture
    std::string question;     // model-select background
    std::string left, right;  // the lens case's two lids
    // --- dialog texts, by the keys of game/app/TextKeys.h ---
    std::vector<std::pair<std::string, std::string>> dialog;
    StoreText store;
};

/// English first, then fr, es, de, pt (Brazilian), zh (Simplified), ja. The title is the game's
/// name everywhere: pictures, window title and menu entry.
const std::vector<Words>& all();
const Words& english();

/// The face lettering of `w` is drawn in: null for the house font, else the CJK face
/// (loaded once from the file given by setCjkFontFile; null, with a warning, when it doesn't load).
cairo_font_face_t* faceFor(const Words& w);
void setCjkFontFile(const std::string& path);
/// The characters of `text` that faceFor(w) cannot draw (UTF-8; empty for the house font,
/// which covers the Latin languages).
std::string missingGlyphs(const Words& w, const std::string& text);

}  // namespace lang

// Where a picture goes: the game searches res-normal-CODE/<folder>, then
// res-normal/<folder> for each of its 44 content folders, then "audio", then
// the resource root itself. Everything lands under res-normal, so every language
// finds it, except what carries words: each language but English has its own copy
// under res-normal-CODE.
#pragma once

#include "game/app/ContentFolders.h"

#include <filesystem>
#include <string>

namespace layout {

/// A name the code asks for, placed in one content folder: res("spa", "soap.png")
/// is "res-normal/spa/soap.png"; res("spa", "model_1/face.png") is found by the
/// name "model_1/face.png" through the same folder.
inline std::string res(const std::string& folder, const std::string& name) {
    return "res-normal/" + folder + "/" + name;
}
/// The same name for one language: localized("fr", "ui/bg", "bg_home.jpg") is
/// "res-normal-fr/ui/bg/bg_home.jpg", found before res-normal's when the game speaks French.
inline std::string localized(const std::string& code, const std::string& folder, const std::string& name) {
    return "res-normal-" + code + "/" + folder + "/" + name;
}
/// The content folders of the game's search list, in search order.
using salon::kContentFolders;

/// The name the code asks for, given a path under the resource root (the folder part dropped).
inline std::string codeName(const std::string& relPath) {
    const std::string base = "res-normal/";
    if (relPath.compare(0, base.size(), base) == 0) {
        size_t best = 0;
        for (const char* f : kContentFolders) {
            const std::string prefix = base + f + "/";
            if (relPath.compare(0, prefix.size(), prefix) == 0 && prefix.size() > best) best = prefix.size();
        }
        if (best > 0) return relPath.substr(best);
    }
    if (relPath.compare(0, 6, "audio/") == 0) return relPath.substr(6);
    return relPath;
}

/// Sounds live in the last search folder.
inline std::string audio(const std::string& name) { return "audio/" + name; }

/// The file under `root` the game's search finds for `name` (content folders, then "audio",
/// then the root itself), or empty.
inline std::string find(const std::string& root, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* f : kContentFolders) {
        const fs::path p = fs::path(root) / "res-normal" / f / name;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    for (const fs::path& p : {fs::path(root) / "audio" / name, fs::path(root) / name})
        if (fs::is_regular_file(p, ec)) return p.string();
    return "";
}

}  // namespace layout

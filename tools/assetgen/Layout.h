// Where a picture goes: the game searches res-normal-CODE/<folder>, then
// res-normal/<folder> for each of its 44 content folders, then "audio", then
// the resource root itself. Everything here lands under res-normal (no
// language-specific content), so every language finds it.
#pragma once

#include <string>

namespace layout {

/// A name the code asks for, placed in one content folder: res("spa", "soap.png")
/// is "res-normal/spa/soap.png"; res("spa", "model_1/face.png") is found by the
/// name "model_1/face.png" through the same folder.
inline std::string res(const std::string& folder, const std::string& name) {
    return "res-normal/" + folder + "/" + name;
}
/// Sounds live in the last search folder.
inline std::string audio(const std::string& name) { return "audio/" + name; }

}  // namespace layout

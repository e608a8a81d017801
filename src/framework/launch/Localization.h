// The resolution- and language-dependent base folders of the resource search
// list, and the joining of those folders with the game's content folders.
#pragma once
#include "engine/math/Size.h"
#include "framework/launch/SingleTon.h"

#include <string>
#include <vector>

namespace kids {

class Localization : public SingleTon<Localization> {
public:
    /// Replaces the engine's search list with every base folder joined to every
    /// content folder (outer loop over base folders). Content folders begin with "/".
    void setSearchPaths(const std::vector<std::string>& contentFolders);

    const std::vector<std::string>& getBaseFolders() const { return m_baseFolders; }
    const std::string& getSearchPath() const { return searchPath; }

    /// The base folders for a frame in pixels, a resolution type and a language
    /// code, in search order. Logs each step as the installed list does.
    static std::vector<std::string> computeBaseFolders(const engine::Size& framePixels, int resolutionType,
                                                       const std::string& languageCode,
                                                       std::string* searchPathOut = nullptr);
    /// The language whose content the game shows: `code` when the resource root holds its
    /// folder res-normal-CODE (or it is "en", whose content is res-normal), else "en" with one log line.
    static std::string contentLanguage(const std::string& code);
    /// base x content, outer loop over the base folders, plain concatenation.
    static std::vector<std::string> joinPaths(const std::vector<std::string>& baseFolders,
                                              const std::vector<std::string>& contentFolders);

private:
    friend class SingleTon<Localization>;
    /// Reads the frame size, RESOLUTION_TYPE and the language, then installs the base folders.
    Localization();

    std::string searchPath = "res";
    std::string m_sDefaultPath = "res-normal";
    std::vector<std::string> m_baseFolders;
};

} // namespace kids

#pragma once
#include "framework/bridge/CFSystemFunction.h"

#include <string>

namespace shell {

/// The desktop's system functions: the gallery is a folder (the --storage
/// folder, else the user's pictures folder), the store page and the session end
/// are logged.
class DesktopSystemFunctions : public kids::CFSystemPlatform {
public:
    /// An empty root means the user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures.
    explicit DesktopSystemFunctions(std::string storageRoot = "");

    /// Created when missing (with its parents), so a fresh machine can save at once.
    std::string getStorageRoot() override;
    void showMoreGame() override;
    void endSession() override;
    void refreshGallery(const std::string& path) override;

    bool isSessionEnded() const { return m_sessionEnded; }

private:
    std::string m_storageRoot;
    bool m_sessionEnded = false;
};

/// Installs one process-wide instance into the bridge (the hosts call it with
/// their --storage option) and returns it.
DesktopSystemFunctions& installDesktopSystemFunctions(const std::string& storageRoot);

} // namespace shell

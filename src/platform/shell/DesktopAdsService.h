#pragma once
#include "platform/shell/AdsService.h"

namespace shell {

/// The desktop build has no ads network: every show request is accepted and
/// answered with a load failure on the next frame, so nothing ever waits for an ad.
class DesktopAdsService : public AdsService {
public:
    DesktopAdsService() = default;
    ~DesktopAdsService() override;

    void preloadAll() override;
    bool show(AdKind kind) override;
    void setVisible(AdKind kind, bool visible) override;
    void pause(AdKind kind) override;
    void resume(AdKind kind) override;
    bool isFullScreenAdShowing() const override { return false; }
};

} // namespace shell

#pragma once
#include "framework/bridge/AdsService.h"

namespace shell {

/// The desktop build has no ads network: every show request is accepted and
/// answered with a load failure on the next frame, so nothing ever waits for an ad.
class DesktopAdsService : public kids::AdsService {
public:
    DesktopAdsService() = default;
    ~DesktopAdsService() override;

    void preloadAll() override;
    bool show(kids::AdKind kind) override;
    void setVisible(kids::AdKind kind, bool visible) override;
    void pause(kids::AdKind kind) override;
    void resume(kids::AdKind kind) override;
    bool isFullScreenAdShowing() const override { return false; }
};

} // namespace shell

#include "platform/shell/DesktopAdsService.h"

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/core/Director.h"

#include <string>

namespace shell {

DesktopAdsService::~DesktopAdsService() {
    // A failure still pending must not reach a destroyed service.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void DesktopAdsService::preloadAll() { engine::log("ads: preload (no ads network on this platform)"); }

bool DesktopAdsService::show(kids::AdKind kind) {
    const int code = static_cast<int>(kind);
    engine::log("ads: show %d -> fails on the next frame", code);
    // One key per kind: a repeated request in the same frame still answers once.
    engine::Director::getInstance()->getScheduler()->scheduleOnce([this, kind](float) { notifyLoadFailed(kind); }, this,
                                                                  0.0f, false, "ads_fail_" + std::to_string(code));
    return true;
}

void DesktopAdsService::setVisible(kids::AdKind, bool) {}
void DesktopAdsService::pause(kids::AdKind) {}
void DesktopAdsService::resume(kids::AdKind) {}

} // namespace shell

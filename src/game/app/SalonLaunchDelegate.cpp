#include "game/app/SalonLaunchDelegate.h"

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"
#include "framework/bridge/AdsService.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/launch/Localization.h"
#include "framework/tables/KDCSVManager4Salon.h"
#include "game/ads/AdsLoadingLayer.h"
#include "game/app/ContentFolders.h"
#include "game/app/GameController.h"
#include "game/scenes/ShareScene.h"

namespace {
/// As long as the buttons' own lock after a click.
constexpr float kScreenSettleSeconds = 0.3f;
} // namespace

const std::vector<std::string>& SalonLaunchDelegate::contentFolders() {
    // The search list joins each base folder to these, hence the leading slash.
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> out;
        for (const char* folder : salon::kContentFolders) out.push_back(std::string("/") + folder);
        return out;
    }();
    return folders;
}

bool SalonLaunchDelegate::applicationDidFinishLaunching() {
    kids::LaunchDelegate::applicationDidFinishLaunching();

    // A new screen takes no tap in its first moments (the buttons' own lock), so a double tap
    // on a button that changes the screen does not act on the new one too.
    engine::Director::getInstance()->setTouchSettleTime(kScreenSettleSeconds);

    kids::Localization::getInstance()->setSearchPaths(contentFolders());
    engine::FileUtils::getInstance()->addSearchPath(kAudioFolder);
    engine::Label::setFallbackFonts({kFallbackFont});

    // A save killed half way (a crash, a power cut) left a hidden part in the album.
    kids::CFSystemFunction().removeAlbumLeftovers(ShareScene::kAlbum);

    kids::AdsService& ads = kids::AdsService::get();
    ads.preloadAll();
    ads.show(kids::AdKind::Banner);
    // Loaded but hidden until a scene asks for it.
    ads.setVisible(kids::AdKind::Banner, false);

    GameController::getInstance()->enterSceneById(GameController::SceneId::Loading);
    // After the loading scene was handed over, before its first frame.
    kids::KDCSVManager4Salon::initData(kComponentTable);
    return true;
}

void SalonLaunchDelegate::applicationWillEnterForeground() {
    AdsLoadingLayer::showLoading(false, nullptr, 0);
    kids::LaunchDelegate::applicationWillEnterForeground();
}

#include "game/app/SalonLaunchDelegate.h"

#include "engine/core/FileUtils.h"
#include "framework/launch/Localization.h"
#include "framework/tables/KDCSVManager4Salon.h"
#include "game/ads/AdsLoadingLayer.h"
#include "game/app/GameController.h"
#include "game/scenes/LoadingScene.h"
#include "platform/shell/AdsService.h"

const std::vector<std::string>& SalonLaunchDelegate::contentFolders() {
    // "/dressup/headwear/icon" follows the hair folders, not "/dressup/headwear".
    static const std::vector<std::string> folders = {
        "/RXL_loading",        "/ui/bg",               "/ui/home",           "/ui/public",
        "/ui/select",          "/ui/show",             "/model",             "/spa",
        "/makeup",             "/makeup/blush",        "/makeup/blush/icon", "/makeup/eye",
        "/makeup/eye/icon",    "/makeup/eyebrow",      "/makeup/eyebrow/icon", "/makeup/eyelash",
        "/makeup/eyelash/icon", "/makeup/eyeliner",    "/makeup/eyeliner/icon", "/makeup/eyeshadow",
        "/makeup/eyeshadow/icon", "/makeup/lip",       "/makeup/lip/icon",   "/solid",
        "/dressup",            "/dressup/bg",          "/dressup/bottom",    "/dressup/bottom/icon",
        "/dressup/bracelet",   "/dressup/bracelet/icon", "/dressup/dress",   "/dressup/dress/icon",
        "/dressup/earring",    "/dressup/earring/icon", "/dressup/headwear", "/dressup/hair",
        "/dressup/hair/icon",  "/dressup/headwear/icon", "/dressup/necklace", "/dressup/necklace/icon",
        "/dressup/shoes",      "/dressup/shoes/icon",  "/dressup/top",       "/dressup/top/icon",
    };
    return folders;
}

bool SalonLaunchDelegate::applicationDidFinishLaunching() {
    kids::LaunchDelegate::applicationDidFinishLaunching();

    kids::Localization::getInstance()->setSearchPaths(contentFolders());
    engine::FileUtils::getInstance()->addSearchPath(kAudioFolder);

    shell::AdsService& ads = shell::AdsService::get();
    ads.preloadAll();
    ads.show(shell::AdKind::Banner);
    // Loaded but hidden until a scene asks for it.
    ads.setVisible(shell::AdKind::Banner, false);

    GameController::getInstance()->enterScene(LoadingScene::createScene());
    // After the loading scene was handed over, before its first frame.
    kids::KDCSVManager4Salon::initData(kComponentTable);
    return true;
}

void SalonLaunchDelegate::applicationWillEnterForeground() {
    AdsLoadingLayer::showLoading(false, nullptr, 0);
    kids::LaunchDelegate::applicationWillEnterForeground();
}

#include "game/ads/AdLoadingLayerBase.h"

AdLoadingLayerBase::~AdLoadingLayerBase() { unsubscribe(); }

void AdLoadingLayerBase::subscribe(shell::AdKind kind) {
    shell::AdsService& ads = shell::AdsService::get();
    ads.removeListener(this);
    ads.addListener(kind, this);
}

void AdLoadingLayerBase::unsubscribe() { shell::AdsService::get().removeListener(this); }

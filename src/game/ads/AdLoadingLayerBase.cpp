/*
 * Ties ad listening to the layer's life: removing before adding replaces the old subscription, and
 * destruction ends it.
 */
#include "game/ads/AdLoadingLayerBase.h"

AdLoadingLayerBase::~AdLoadingLayerBase() { unsubscribe(); }

void AdLoadingLayerBase::subscribe(kids::AdKind kind) {
    kids::AdsService& ads = kids::AdsService::get();
    ads.removeListener(this);
    ads.addListener(kind, this);
}

void AdLoadingLayerBase::unsubscribe() { kids::AdsService::get().removeListener(this); }

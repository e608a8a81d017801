#pragma once
#include "engine/scene/Layer.h"
#include "framework/bridge/AdsService.h"

/// An engine layer that hears the ads service's events for the kinds it subscribes to.
class AdLoadingLayerBase : public engine::Layer, public kids::AdsListener {
public:
    /// Replaces the subscription by one for kind.
    void subscribe(kids::AdKind kind);
    void unsubscribe();

protected:
    AdLoadingLayerBase() = default;
    ~AdLoadingLayerBase() override;
};

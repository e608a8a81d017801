// SelectlayerMakeUp: the make-up scene's colour and pattern popup, built like the
// dress-up popup (dimming, panel, modal guard, close button) over the make-up kinds.
#pragma once
#include "framework/sprites/KDSpriteDelegate.h"
#include "game/popups/SelectLayerBase.h"

#include <string>

namespace engine {
class Node;
}

class SelectlayerMakeUp : public SelectLayerBase, public kids::KDSpriteDelegate {
public:
    /// A new popup of `kind` on `parent` at z-order 400; the caller sets its call-back.
    /// Null when it cannot be built.
    static SelectlayerMakeUp* show(engine::Node* parent, const std::string& kind);
    /// Autoreleased; null when building fails.
    static SelectlayerMakeUp* create();
    bool init() override;
    using SelectLayerBase::init;

    /// Items of each kind: 16, 20, 30 or 50; any other kind has none.
    static int itemCount(const std::string& kind);
    /// The kind's cells.
    engine::Vector<engine::Sprite*> getData(const std::string& kind);

    /// The close button: ("close", -1) to the scene, then the popup closes. Without a
    /// call-back it logs and the popup stays.
    void onItemClicked(kids::KDSprite* sprite) override;

protected:
    SelectlayerMakeUp() = default;
};

// SelectLayerDressUp: the dress-up scene's item popup. A dimmed screen, the panel
// with a grid of the kind's items and a close button; the panel's outside swallows
// every touch. Picks report (kind, index); the close button reports ("close", -1)
// and closes the popup. The scene removes the popup after a pick.
#pragma once
#include "framework/sprites/KDSpriteDelegate.h"
#include "game/popups/SelectLayerBase.h"

#include <string>

namespace engine {
class Node;
}

class SelectLayerDressUp : public SelectLayerBase, public kids::KDSpriteDelegate {
public:
    /// A new popup of `kind` on `parent` at z-order 400; the caller sets its call-back.
    /// Null when it cannot be built.
    static SelectLayerDressUp* show(engine::Node* parent, const std::string& kind);
    /// Autoreleased; null when building fails.
    static SelectLayerDressUp* create();
    bool init() override;
    using SelectLayerBase::init;

    /// Items of each kind: 16, 20 or 11; any other kind has none.
    static int itemCount(const std::string& kind);
    /// The kind's cells.
    engine::Vector<engine::Sprite*> getData(const std::string& kind);

    /// The close button: ("close", -1) to the scene, then the popup closes. Without a
    /// call-back the popup stays.
    void onItemClicked(kids::KDSprite* sprite) override;

protected:
    SelectLayerDressUp() = default;
};

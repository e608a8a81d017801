/*
 * Supplies the shared popup with the dress-up kinds and their item counts, and acts as its own
 * close delegate, so button and back key both arrive in onItemClicked.
 */
#include "game/popups/SelectLayerDressUp.h"

#include "game/popups/ItemCounts.h"

SelectLayerDressUp* SelectLayerDressUp::create() { return engine::create<SelectLayerDressUp>(); }

SelectLayerDressUp* SelectLayerDressUp::show(engine::Node* parent, const std::string& kind) {
    return showOn<SelectLayerDressUp>(parent, kind);
}

bool SelectLayerDressUp::init() { return initPopup(this); }

int SelectLayerDressUp::itemCount(const std::string& kind) {
    return salon::item_counts::countOf(salon::item_counts::kDressUp, kind);
}

engine::Vector<engine::Sprite*> SelectLayerDressUp::getData(const std::string& kind) {
    return initTypeIcon(kind, itemCount(kind));
}

void SelectLayerDressUp::onItemClicked(kids::KDSprite*) {
    // reportCloseAndDismiss calls the call-back unchecked, so an empty one must stop here.
    if (!gridViewClickCallBack) return;
    reportCloseAndDismiss();
}

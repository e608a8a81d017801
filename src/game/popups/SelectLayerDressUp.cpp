/*
 * Builds the item popup for one clothing kind and reports its close button. show() creates it,
 * attaches it and fills the grid through getData(). The caller sets the call-back afterwards;
 * until then onItemClicked does nothing.
 */
#include "game/popups/SelectLayerDressUp.h"

#include <map>

SelectLayerDressUp* SelectLayerDressUp::create() {
    auto* popup = new SelectLayerDressUp();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

SelectLayerDressUp* SelectLayerDressUp::show(engine::Node* parent, const std::string& kind) {
    SelectLayerDressUp* popup = create();
    if (!popup) return nullptr;
    if (parent) parent->addChild(popup, kPopupZOrder);
    popup->refreshData(popup->getData(kind));
    return popup;
}

bool SelectLayerDressUp::init() { return initPopup(this); }

int SelectLayerDressUp::itemCount(const std::string& kind) {
    static const std::map<std::string, int> counts = {
        {"bottom", 16}, {"bracelet", 16}, {"earring", 16}, {"necklace", 16}, {"top", 16},
        {"hair", 20},   {"dress", 20},    {"shoes", 20},   {"headwear", 11},
    };
    const auto it = counts.find(kind);
    return it == counts.end() ? 0 : it->second;
}

engine::Vector<engine::Sprite*> SelectLayerDressUp::getData(const std::string& kind) {
    return initTypeIcon(kind, itemCount(kind));
}

void SelectLayerDressUp::onItemClicked(kids::KDSprite*) {
    if (!gridViewClickCallBack) return;
    holdUntilFrameEnds();
    // A local copy keeps the callable alive while it runs, even if the scene clears or replaces
    // the member. dismiss() follows, so the scene hears of the closing first.
    const GridViewClickCallBack callBack = gridViewClickCallBack;
    callBack(kCloseKind, kCloseIndex);
    dismiss();
}

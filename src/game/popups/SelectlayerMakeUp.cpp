/*
 * Fills the shared popup base with make-up items: the kind string is looked up in a count table,
 * and kind and count go to the base's icon builder. A tap on the close button runs the other way,
 * out through the stored call-back and then to the popup's dismissal.
 */
#include "game/popups/SelectlayerMakeUp.h"

#include "engine/base/Log.h"
#include "game/popups/ItemCounts.h"

SelectlayerMakeUp* SelectlayerMakeUp::create() { return engine::create<SelectlayerMakeUp>(); }

SelectlayerMakeUp* SelectlayerMakeUp::show(engine::Node* parent, const std::string& kind) {
    return showOn<SelectlayerMakeUp>(parent, kind);
}

bool SelectlayerMakeUp::init() { return initPopup(this); }

int SelectlayerMakeUp::itemCount(const std::string& kind) {
    return salon::item_counts::countOf(salon::item_counts::kMakeUp, kind);
}

engine::Vector<engine::Sprite*> SelectlayerMakeUp::getData(const std::string& kind) {
    return initTypeIcon(kind, itemCount(kind));
}

void SelectlayerMakeUp::onItemClicked(kids::KDSprite*) {
    engine::log("------------------0");
    engine::log("------------------1");
    if (!gridViewClickCallBack) {
        engine::log("------------------3");
        return;
    }
    engine::log("------------------4 %p", static_cast<const void*>(&gridViewClickCallBack));
    reportCloseAndDismiss();
    engine::log("------------------5");
}

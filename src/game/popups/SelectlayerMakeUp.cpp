/*
 * Serves the items of one make-up kind in a popup grid and reports the close button. show()
 * creates, attaches and fills the popup, with itemCount() deciding how many cells getData() asks
 * for. The close report needs the call-back that the caller sets after show() returns.
 */
#include "game/popups/SelectlayerMakeUp.h"

#include "engine/base/Log.h"

#include <map>

SelectlayerMakeUp* SelectlayerMakeUp::create() {
    auto* popup = new SelectlayerMakeUp();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

SelectlayerMakeUp* SelectlayerMakeUp::show(engine::Node* parent, const std::string& kind) {
    SelectlayerMakeUp* popup = create();
    if (!popup) return nullptr;
    if (parent) parent->addChild(popup, kPopupZOrder);
    popup->refreshData(popup->getData(kind));
    return popup;
}

bool SelectlayerMakeUp::init() { return initPopup(this); }

int SelectlayerMakeUp::itemCount(const std::string& kind) {
    static const std::map<std::string, int> counts = {
        {"eyelash", 16}, {"eyeliner", 16}, {"blush", 50},
        {"eyeshadow", 20}, {"eye", 20}, {"eyebrow", 20}, {"lip", 30},
    };
    // find() only reads the const table: "blush" gives 50, an unlisted kind gives 0.
    const auto it = counts.find(kind);
    return it == counts.end() ? 0 : it->second;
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
    holdUntilFrameEnds();
    engine::log("------------------4 %p", static_cast<const void*>(&gridViewClickCallBack));
    const GridViewClickCallBack callBack = gridViewClickCallBack;
    // The report precedes dismiss(), so the scene can drop its pointer to the popup before it
    // closes.
    callBack(kCloseKind, kCloseIndex);
    dismiss();
    engine::log("------------------5");
}

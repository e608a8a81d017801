/*
 * Builds the popups' shared grid of icons, frame and close button, and passes taps on to the
 * scene's call-back. A popup is built by initPopup, which makes the grid, then the frame, then the
 * close button. To fill it, initTypeIcon makes the cells and remembers their kind in shownType,
 * and refreshData then hands both to the adapter, so they must run in that order. A tap reports
 * the adapter's kind, while closing by button or back key goes through the close delegate.
 */
#include "game/popups/SelectLayerBase.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/launch/Resolution.h"
#include "framework/sprites/KDSprite.h"
#include "framework/sprites/KDSpriteDelegate.h"
#include "framework/widgets/KDGridView.h"
#include "framework/widgets/KDTypeAdapter.h"

#include <cstdio>

using kids::CFSize;
using kids::CFValue;
using kids::CFVec2;
using kids::SCREEN_SIZE;

namespace {

/// The screen centre in design units, where the grid and the panel sit.
engine::Vec2 screenCentre() { return CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f, false, false); }

// Replaces the constructor's default left margin for the popups; the other margins and spacings
// keep their defaults.
constexpr float kPopupLeftMargin = 30.0f; // plain units, as the panel's art expects
constexpr float kPopupGridWidth = 600.0f;
constexpr float kPopupGridHeight = 500.0f;
constexpr float kCloseOffsetX = 280.0f;
constexpr float kCloseOffsetY = 270.0f;

} // namespace

SelectLayerBase::SelectLayerBase()
    : gridLeftMargin(CFValue(15)), gridTopMargin(CFValue(15)), gridColumnSpacing(CFValue(15)),
      gridRowSpacing(CFValue(20)) {}

SelectLayerBase::~SelectLayerBase() = default;

// Copies the margins, spacings and counts into the grid once, so a subclass has to set those
// fields before calling this; later changes to them do not reach the grid. On false the layer is
// only partly built.
bool SelectLayerBase::init(const engine::Size& size) {
    if (!LayerBase::init()) return false;

    typeAdapter = kids::KDTypeAdapter::create(engine::Vector<engine::Sprite*>(), "");
    gridView = kids::KDGridView::create(size);
    if (!typeAdapter || !gridView) return false;
    gridView->leftMargin = gridLeftMargin;
    gridView->topMargin = gridTopMargin;
    gridView->columnSpacing = gridColumnSpacing;
    gridView->rowSpacing = gridRowSpacing;
    gridView->setDirection(kids::KDScrollView::Direction::VERTICAL);
    gridView->columnCount = gridColumnCount;
    gridView->rowCount = gridRowCount;
    gridView->setAdapter(typeAdapter); // the grid keeps the adapter alive

    gridView->setPosition(screenCentre());
    addChild(gridView, kGridZOrder);
    gridView->setItemClickCall(
        [this](int gridTag, engine::MenuItem* cell, int index) { _onGridCellClicked(gridTag, cell, index); });
    return true;
}

// --- scene's receiver ---

void SelectLayerBase::setOnGridViewClickCallBack(const GridViewClickCallBack& callBack) {
    engine::log("+++++---+++++0 %p", static_cast<const void*>(&callBack));
    gridViewClickCallBack = callBack;
    engine::log("+++++---+++++1");
}

void SelectLayerBase::_onGridCellClicked(int, engine::MenuItem*, int index) {
    // Without a receiver the tap is dropped and the popup stays as it is.
    if (!gridViewClickCallBack) return;
    // The receiver may remove the popup from its parent, which could free it in the middle of this
    // method.
    engine::holdUntilPoolDrains(this);
    // A copy: the receiver may replace or drop the call-back while it runs.
    const GridViewClickCallBack callBack = gridViewClickCallBack;
    // Takes the kind from the adapter, not from shownType, which initTypeIcon changes before
    // refreshData has put the new cells in the grid.
    callBack(typeAdapter->getType(), index);
}

// --- cells ---

void SelectLayerBase::refreshData(const engine::Vector<engine::Sprite*>& cells) {
    typeAdapter->setData(cells, shownType);
    gridView->refresh();
}

void SelectLayerBase::refresh() { gridView->refresh(); }

// For "hair" and 20 the names run from icon_hair_1.png to icon_hair_20.png. A count of 0 gives no
// cells but still changes shownType.
engine::Vector<engine::Sprite*> SelectLayerBase::initTypeIcon(const std::string& kind, int count) {
    shownType = kind;
    engine::Vector<engine::Sprite*> cells;
    for (int i = 1; i <= count; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, "icon_%s_%d.png", kind.c_str(), i);
        // A missing icon (the texture cache has logged it) leaves a blank cell in its place:
        // skipping it would hand every later cell the item of the one after it.
        engine::Sprite* icon = engine::Sprite::create(name);
        // A name of four characters or fewer, such as an empty one or a bare ".png", means no
        // background.
        if (cellBackground.size() > 4) {
            engine::Sprite* background = engine::Sprite::create(cellBackground);
            if (background) {
                if (icon) {
                    const engine::Size size = background->getContentSize();
                    // A child's position counts from its parent's lower left corner, so half the
                    // background's size centres the icon on it.
                    icon->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
                    background->addChild(icon);
                }
                cells.pushBack(background);
                // If the background does not load, the loop falls through instead and the icon
                // alone becomes the cell.
                continue;
            }
        }
        cells.pushBack(icon ? icon : engine::Sprite::create());
    }
    return cells;
}

// --- closing ---

void SelectLayerBase::dismiss() { removeFromParent(); }

// Callers must check that a call-back is set, since calling an empty std::function throws. The
// hold keeps the popup alive for dismiss even if the receiver has already removed it.
void SelectLayerBase::reportCloseAndDismiss() {
    engine::holdUntilPoolDrains(this);
    // A copy: the receiver may replace or drop the call-back while it runs.
    const GridViewClickCallBack callBack = gridViewClickCallBack;
    callBack(kCloseKind, kCloseIndex);
    dismiss();
}

bool SelectLayerBase::onKeyReleased() {
    // The close delegate closes the popup as a tap on the button would (when the scene gave a
    // call-back); the button itself is not needed for that.
    if (m_closeDelegate) m_closeDelegate->onItemClicked(m_closeButton);
    return true;
}

// --- the popups' frame ---

bool SelectLayerBase::initPopup(kids::KDSpriteDelegate* closeDelegate) {
    // Has to come before init, which copies the margin into the grid.
    gridLeftMargin = kPopupLeftMargin;
    if (!SelectLayerBase::init(CFSize(kPopupGridWidth, kPopupGridHeight))) return false;
    buildPopupFrame();
    addCloseButton(closeDelegate);
    return true;
}

engine::Node* SelectLayerBase::buildPopupFrame() {
    // Black at opacity 100 of 255, so the scene below stays visible at about 61 percent.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity)), 0);

    engine::Sprite* panel = engine::Sprite::create(kPanelPicture);
    if (panel) {
        panel->setName(kPanelName);
        panel->setPosition(screenCentre());
        addChild(panel, 0);
    }

    // Added after the dimming and the panel at the same z-order, so it lies above both and still
    // below the grid at 1 and the close button at 20.
    engine::Layer* catcher = engine::Layer::create();
    addChild(catcher, kCatcherZOrder);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, catcher);
    return panel;
}

kids::KDSprite* SelectLayerBase::addCloseButton(kids::KDSpriteDelegate* delegate) {
    // Kept before the picture is loaded, so the back key can close the popup even when the button
    // could not be made.
    m_closeDelegate = delegate;
    m_closeButton = kids::KDSprite::create(kClosePicture);
    if (!m_closeButton) return nullptr;
    m_closeButton->setTouchable(true);
    m_closeButton->setMovable(false);
    engine::Node* panel = getChildByName(kPanelName);
    // Without a panel the offset is taken from the screen centre, where the panel would have been,
    // so the button keeps its place.
    const engine::Vec2 panelPosition = panel ? panel->getPosition() : screenCentre();
    m_closeButton->setPosition(panelPosition + CFVec2(kCloseOffsetX, kCloseOffsetY, false, false));
    m_closeButton->setStartLocation(m_closeButton->getPosition());
    m_closeButton->setKDSpriteDelegate(delegate);
    addChild(m_closeButton, kCloseZOrder);
    return m_closeButton;
}

// Swallowing applies only to a touch that the began handler claims, so returning false here would
// let it through to the scene.
bool SelectLayerBase::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

// SelectLayerBase: what the item popups of the make-up and dress-up scenes share: a
// grid of numbered icons of one kind ("icon_<kind>_<n>.png", each on a cell
// background), four cells wide, that reports a tap as (kind, index) to the scene.
// The popups (SelectlayerMakeUp, SelectLayerDressUp) add the dimming, the panel,
// the modal touch guard and the close button.
//
//   --- scene's receiver ---  setOnGridViewClickCallBack, (kind, index) or ("close", -1)
//   --- cells ---             initTypeIcon, refreshData, refresh
//   --- closing ---           dismiss
#pragma once
#include "engine/base/Vector.h"
#include "engine/math/Size.h"
#include "engine/scene/Sprite.h"
#include "game/layers/LayerBase.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class MenuItem;
class Touch;
} // namespace engine

namespace kids {
class KDGridView;
class KDSprite;
class KDSpriteDelegate;
class KDTypeAdapter;
} // namespace kids

class SelectLayerBase : public LayerBase {
public:
    using GridViewClickCallBack = std::function<void(std::string kind, int index)>;

    static constexpr int kPopupZOrder = 400;
    static constexpr int kGridZOrder = 1;
    static constexpr const char* kCloseKind = "close";
    static constexpr int kCloseIndex = -1;
    // The popups' frame.
    static constexpr const char* kPanelName = "bg";
    static constexpr const char* kPanelPicture = "pop_bg.png";
    static constexpr const char* kClosePicture = "btn_close.png";
    /// Under the grid (z 1) and the close button, over everything below the popup.
    static constexpr int kCatcherZOrder = 0;
    static constexpr int kCloseZOrder = 20;
    static constexpr unsigned char kDimOpacity = 100;

    /// LayerBase, then the grid (window `size`) at the screen centre with an empty adapter.
    virtual bool init(const engine::Size& size);
    using LayerBase::init;

    // --- scene's receiver ---
    /// Not owned beyond the call-back itself; an empty one is allowed.
    void setOnGridViewClickCallBack(const GridViewClickCallBack& callBack);
    const GridViewClickCallBack& getOnGridViewClickCallBack() const { return gridViewClickCallBack; }

    // --- cells ---
    /// The adapter takes the cells and shownType; the grid lays out again.
    virtual void refreshData(const engine::Vector<engine::Sprite*>& cells);
    /// The grid lays out again.
    virtual void refresh();
    /// `count` cells "icon_<kind>_<i>.png" (i from 1), each on cellBackground when it
    /// names a picture; remembers the kind in shownType. A missing picture leaves a gap.
    virtual engine::Vector<engine::Sprite*> initTypeIcon(const std::string& kind, int count);

    // --- closing ---
    /// Removes the popup from its parent.
    void dismiss();
    /// The back key closes the popup as its close button does, and goes no further (without
    /// this the key would reach the scene under the popup).
    bool onKeyReleased() override;

    // --- parts (for the scenes and tests) ---
    /// The close button, or null when its picture is missing.
    kids::KDSprite* getCloseButton() const { return m_closeButton; }
    kids::KDGridView* getGridView() const { return gridView; }
    kids::KDTypeAdapter* getTypeAdapter() const { return typeAdapter; }
    const std::string& getShownType() const { return shownType; }
    const std::string& getCellBackground() const { return cellBackground; }

protected:
    SelectLayerBase();
    ~SelectLayerBase() override;

    /// The grid's tap: tells the scene (adapter's kind, index).
    void _onGridCellClicked(int gridTag, engine::MenuItem* cell, int index);

    // What both popups build around the grid, identically.
    /// The popups' whole build: the grid (600 x 500, a 30-unit left margin), the frame
    /// and the close button heard by `closeDelegate`. False when the grid cannot be made.
    bool initPopup(kids::KDSpriteDelegate* closeDelegate);
    /// Dimming (z 0), the panel "bg" (z 0), the touch-catching layer (z 0, after them); returns the panel.
    engine::Node* buildPopupFrame();
    /// The close button at the panel's place plus (280, 270), heard by `delegate`.
    kids::KDSprite* addCloseButton(kids::KDSpriteDelegate* delegate);
    /// A popup's show: a new Popup on `parent` at kPopupZOrder, filled with the kind's cells.
    template <class Popup>
    static Popup* showOn(engine::Node* parent, const std::string& kind) {
        Popup* popup = Popup::create();
        if (!popup) return nullptr;
        if (parent) parent->addChild(popup, kPopupZOrder);
        popup->refreshData(popup->getData(kind));
        return popup;
    }
    /// The close button's report: ("close", -1) to the scene's call-back (set), then dismiss;
    /// the popup stays alive until the frame ends, whatever the scene does with it.
    void reportCloseAndDismiss();
    /// The modal guard, the touch-catching layer's began handler: every touch that the grid
    /// and the close button (asked first) leave is taken and swallowed, on the panel and on
    /// the dimmed screen alike, so nothing under the popup hears it.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    GridViewClickCallBack gridViewClickCallBack;
    kids::KDGridView* gridView = nullptr;
    kids::KDTypeAdapter* typeAdapter = nullptr;
    float gridLeftMargin;
    float gridTopMargin;
    float gridColumnSpacing;
    float gridRowSpacing;
    int gridColumnCount = 4;
    int gridRowCount = 3;
    std::string shownType;
    std::string cellBackground = "icon_bg.png";

private:
    kids::KDSprite* m_closeButton = nullptr;
    kids::KDSpriteDelegate* m_closeDelegate = nullptr;
};

/*
 * Lets the player pick make-up from a two-page shelf and apply it to the model with a brush. A
 * tapped product opens a popup of its kind; the pick sets the item on the model and brings out the
 * matching brush. The kind string links product, popup, brush and model layer, so it must be
 * spelled alike in each. The picked kind and its page are the shared state that decides which
 * brush shows, and it is evaluated again after each pick and page change.
 */
#include "game/scenes/MakeUpScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "framework/util/KDStageHelper.h"
#include "framework/widgets/KDScrollLayer.h"
#include "game/app/GameController.h"
#include "game/app/TextKeys.h"
#include "game/layers/ButtonsLayer.h"
#include "game/model/ModelRole.h"
#include "game/popups/SelectlayerMakeUp.h"

#include <cstdio>

using kids::CFSize;
using kids::CFVec2;
using kids::DESIGN_OFFSET;
using kids::KDTargetRectSprite;
using kids::SCREEN_SIZE;

namespace {

// One product on the shelf. Its kind becomes the icon's name, which is later read back to choose
// the popup, so it is more than a label.
struct ShelfProduct {
    const char* picture;
    const char* kind;
    float x; ///< in the shelf's container; page 2 starts at one screen width (kPage2)
    bool onSecondPage;
    float y;
    int tag;
};

// Six of these kinds have a brush made in buildBrushTools; "eye" has none. A new painted kind
// needs a row here, a brush there and a model layer of the same name.
const ShelfProduct kProducts[] = {
    {"eyeliner_s.png", "eyeliner", 100, false, 180, TAG_MAKEUP_EYELINER},
    {"eyebrow_pencil_1.png", "eyebrow", 240, false, 180, TAG_MAKEUP_EYEBROW},
    {"eyeshadow_brush_1.png", "eyeshadow", 380, false, 180, TAG_MAKEUP_EYESHADOW},
    {"blush_eyelash.png", "eyelash", 530, false, 215, TAG_MAKEUP_EYELASH},
    {"blush.png", "blush", 100, true, 150, TAG_MAKEUP_BLUSH},
    {"pen_lip.png", "lip", 300, true, 180, TAG_MAKEUP_LIP},
    {"lenses_box.png", "eye", 500, true, 130, TAG_MAKEUP_EYE},
};

constexpr const char* kBackground = "bg_makeup.jpg";
constexpr const char* kDesk = "desk.png";
constexpr const char* kShelfDecoration = "eyelash.png";
constexpr float kDeskX = 320.0f;
constexpr float kDeskY = -70.0f;
constexpr float kDeskDropPerOffset = 0.2f;
constexpr float kShelfY = 60.0f;
// One resting place serves all the brushes, because showPickedBrush brings out only the brush of
// the picked kind.
constexpr float kBrushX = 530.0f;
constexpr float kBrushY = 400.0f;

} // namespace

// --- creation ---

engine::Scene* MakeUpScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MakeUpScene* layer = create()) scene->addChild(layer, 0);
    return scene;
}

MakeUpScene* MakeUpScene::create() { return engine::create<MakeUpScene>(); }

MakeUpScene::~MakeUpScene() = default;

bool MakeUpScene::init() {
    if (!LayerBase::init()) return false;

    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f, false, false));
        kids::KDStageHelper::coverScreen(background);
        addChild(background, 0);
    }

    // Has to come before buildBrushTools, which looks up the paint layers among the model's
    // children. In the other order each brush would be bound to no layer and stay hidden.
    takeOverModel();

    if (engine::Sprite* desk = engine::Sprite::create(kDesk)) {
        // Anchored at the middle of its lower edge, so the y below places the bottom of the desk
        // whatever the picture's height.
        desk->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // The desk sinks by a fifth of the vertical design offset: an offset of 100 gives -70 - 20
        // = -90.
        desk->setPosition(CFVec2(kDeskX, kDeskY - kDeskDropPerOffset * DESIGN_OFFSET.y, false, true));
        addChild(desk, kDeskZOrder);
    }

    buttonsLayer = ButtonsLayer::create();
    if (buttonsLayer) {
        buttonsLayer->setPosition(engine::Vec2(0, 0));
        addChild(buttonsLayer, ButtonsLayer::kZOrder);
        buttonsLayer->buttonCallback = [this](engine::Ref* sender) { _onButtonsClicked(sender); };
    }

    buildShelf();
    buildBrushTools();
    return true;
}

void MakeUpScene::takeOverModel() {
    GameController* controller = GameController::getInstance();
    ModelRole* model = controller->getModelRole();
    if (model) {
        model->changeToMakeUpModel();
        // The scene it comes from is alive until the swap; keep the model alive across the move.
        const engine::RefPtr<ModelRole> keep = model;
        // Detached without cleanup, because the same model is attached again on the next line.
        model->removeFromParentAndCleanup(false);
        addChild(model, kModelZOrder);
        model->setPosition(engine::Vec2(0, 0));
    } else {
        model = ModelRole::create();
        if (!model) {
            engine::log("MakeUpScene: the model could not be built; the brushes have nothing to paint");
            return;
        }
        model->setPosition(engine::Vec2(0, 0));
        addChild(model, kModelZOrder);
        // Makes the new model the shared one, so later scenes take it over instead of building
        // their own.
        controller->setModel(model);
        model->changeToMakeUpModel();
    }
    m_model = model;
}

void MakeUpScene::buildShelf() {
    // The rest of the scene tolerates a null shelf: the page then counts as 0.
    toolShelf = kids::KDScrollLayer::create(CFSize(SCREEN_SIZE.width, kShelfHeight));
    if (!toolShelf) {
        engine::log("MakeUpScene: the shelf could not be built");
        return;
    }
    toolShelf->setDirection(kids::KDScrollView::Direction::HORIZONTAL);
    // The container is several screens wide while the view shows one, which is what makes it turn
    // in pages.
    toolShelf->setContainerSize(CFSize(SCREEN_SIZE.width * kPageCount, kShelfHeight));
    toolShelf->setPosition(CFVec2(0, kShelfY, false, true));
    addChild(toolShelf, kShelfZOrder);
    toolShelf->setPageCountFlagTexture("dot_2.png", "dot_1.png");
    toolShelf->setPageChangedCallback([this](int page) { onShelfPageChanged(page); });

    for (const ShelfProduct& product : kProducts) {
        kids::KDSprite* icon = kids::KDSprite::create(product.picture);
        if (!icon) {
            engine::log("MakeUpScene: product picture \"%s\" is missing; the product is left out", product.picture);
            continue;
        }
        // Table positions are relative to their own page. On a screen 640 wide, the blush at 100
        // on the second page lands at 740.
        const float x = product.x + (product.onSecondPage ? SCREEN_SIZE.width : 0.0f);
        const engine::Vec2 position = CFVec2(x, product.y, false, false);
        icon->setTouchable(true);
        icon->setName(product.kind);
        icon->setPosition(position);
        // Start location and position must agree, because the touch-end type set next sends the
        // sprite back to its start.
        icon->setStartLocation(position);
        icon->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
        // Touchable but not movable: a tap is reported to this scene, while the product itself
        // cannot be dragged off the shelf.
        icon->setMovable(false);
        icon->setKDSpriteDelegate(this);
        toolShelf->addContent(icon, 1, product.tag);
    }

    if (engine::Sprite* decoration = engine::Sprite::create(kShelfDecoration)) {
        decoration->setPosition(CFVec2(580, 190, false, false));
        toolShelf->getScrollView()->addChild(decoration);
    }
}

// Builds one hidden brush and has its helper join it to the model layer of the same kind. With a
// missing picture it returns null and the helper is never initialised. With a missing layer the
// brush still exists, but showPickedBrush refuses to bring it out.
KDTargetRectSprite* MakeUpScene::makeBrushTool(const char* picture, const HelperMakeUpBrush::Traits& traits,
                                               const engine::Rect& collision, int tag, HelperMakeUpBrush& helper) {
    KDTargetRectSprite* tool = KDTargetRectSprite::create(picture);
    if (!tool) {
        engine::log("MakeUpScene: brush picture \"%s\" is missing; the brush is left out", picture);
        return nullptr;
    }
    const engine::Vec2 position = CFVec2(kBrushX, kBrushY, false, true);
    // getBrushTool and showPickedBrush both find the brush by this name.
    tool->setName(traits.kind);
    tool->setTouchable(false);
    tool->setVisible(false);
    tool->setPosition(position);
    tool->setStartLocation(position);
    tool->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
    tool->setCollisionRect(collision);
    addChild(tool, kBrushZOrder, tag);
    // The cast also turns a child of another type into null, so a wrong layer is treated just like
    // a missing one.
    kids::KDScribbleNode* layer =
        m_model ? dynamic_cast<kids::KDScribbleNode*>(m_model->getChildByName(traits.kind)) : nullptr;
    if (!layer) engine::log("MakeUpScene: the model has no \"%s\" layer; its brush stays hidden", traits.kind);
    helper.init(tool, layer);
    return tool;
}

void MakeUpScene::buildBrushTools() {
    // Five brushes share this area, x -50 to 50 and y 60 to 110. The eyeliner has its own, x 0 to
    // 135 and y 35 to 65.
    const engine::Rect upright(-50, 60, 100, 50);
    eyeLinerTool = makeBrushTool("eyeliner.png", HelperEyeLiner::kTraits, engine::Rect(0, 35, 135, 30),
                                 TAG_MAKEUP_EYELINER, eyeLinerHelper);
    eyeBrowTool =
        makeBrushTool("eyebrow_pencil.png", HelperEyeBrow::kTraits, upright, TAG_MAKEUP_EYEBROW, eyeBrowHelper);
    eyeShadowTool = makeBrushTool("eyeshadow_brush.png", HelperEyeShadows::kTraits, upright, TAG_MAKEUP_EYESHADOW,
                                  eyeShadowsHelper);
    eyeLashTool =
        makeBrushTool("blush_eyelash_1.png", HelperEyeLash::kTraits, upright, TAG_MAKEUP_EYELASH, eyeLashHelper);
    KDTargetRectSprite* blushTool =
        makeBrushTool("blush_s.png", HelperBluser::kTraits, upright, TAG_MAKEUP_BLUSH, bluserHelper);
    KDTargetRectSprite* lipTool =
        makeBrushTool("pen_lip_1.png", HelperLips::kTraits, upright, TAG_MAKEUP_LIP, lipsHelper);
    // Null brushes are left out here, which is why the loops over brushTools can use each entry
    // without a check. The blush and lip brushes have no member of their own in this method and
    // are kept through this list.
    for (KDTargetRectSprite* tool : {eyeLinerTool, eyeBrowTool, eyeShadowTool, eyeLashTool, blushTool, lipTool}) {
        if (tool) brushTools.push_back(tool);
    }
}

KDTargetRectSprite* MakeUpScene::getBrushTool(const std::string& kind) const {
    for (KDTargetRectSprite* tool : brushTools) {
        if (tool->getName() == kind) return tool;
    }
    return nullptr;
}

// --- shelf ---

void MakeUpScene::onItemClicked(kids::KDSprite* sprite) {
    // One popup at a time: while selectLayer is set, further taps on the shelf are ignored. A pick
    // or a close clears it.
    if (selectLayer || !sprite) return;
    selectLayer = SelectlayerMakeUp::show(this, sprite->getName());
    if (!selectLayer) return;
    selectLayer->setOnGridViewClickCallBack([this](const std::string& kind, int index) { _onSelectItem(kind, index); });
}

void MakeUpScene::_onSelectItem(const std::string& kind, int index) {
    // The close report only drops the pointer, because the popup dismisses itself after reporting.
    // A pick goes on below and removes the popup from here.
    if (index == SelectLayerBase::kCloseIndex) {
        selectLayer = nullptr;
        return;
    }
    if (selectLayer) {
        selectLayer->removeFromParent();
        selectLayer = nullptr;
    }
    kids::KDAudioPlayer::getInstance()->playEffectRandom("model_voice_", 22);

    m_pickedKind = kind;
    // The page is stored with the kind because a brush belongs to the page its product was picked
    // on. Both must be set before showPickedBrush reads them.
    m_pickedPage = toolShelf ? toolShelf->getCurrentPageIndex() : 0;
    showPickedBrush();

    char item[64];
    // The grid index starts at 0 and item names at 1, so "lip" with index 2 becomes "lip_3".
    std::snprintf(item, sizeof item, "%s_%d", kind.c_str(), index + 1);
    if (!m_model) return;
    // The lens kind is put on through dressUp, as clothes are; the other kinds go through makeUp,
    // which sets the item for the brush to apply.
    if (kind == kLensKind) {
        m_model->dressUp(kind, item);
    } else {
        m_model->makeUp(kind, item, true);
        engine::log("make up : %s", item);
    }
}

// The page argument is ignored, since showPickedBrush reads the current page from the shelf
// itself.
void MakeUpScene::onShelfPageChanged(int) { showPickedBrush(); }

// Shows the brush of the last pick while its page is in view and hides the others. After a lip
// pick on page 1, turning to page 0 hides the lip brush, and turning back brings it out again
// without a new pick. Before the first pick no kind matches.
void MakeUpScene::showPickedBrush() {
    const int page = toolShelf ? toolShelf->getCurrentPageIndex() : 0;
    for (KDTargetRectSprite* tool : brushTools) {
        // A brush whose layer is missing would paint nothing: it stays hidden.
        auto* helper = dynamic_cast<HelperMakeUpBrush*>(tool->getKDTargetRectSpriteDelegate());
        const bool out = tool->getName() == m_pickedKind && m_pickedPage == page && helper && helper->getMakeUpLayer();
        if (!out) {
            // Back in its place, so it comes out there again with its page.
            tool->stopAllActions();
            // The actions are stopped first; one still moving the brush would carry it away from
            // this position.
            tool->setPosition(tool->getStartLocation());
        }
        tool->setVisible(out);
        // Switched together with visibility, so that a hidden brush does not take touches meant
        // for what lies beneath it.
        tool->setTouchable(out);
    }
}

// --- buttons ---

void MakeUpScene::_onButtonsClicked(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    GameController* controller = GameController::getInstance();
    const int page = toolShelf ? toolShelf->getCurrentPageIndex() : 0;
    switch (node->getTag()) {
    case TAG_BUTTONS_NEXT:
        // Next first turns the shelf and leaves the scene only from the second page. Without a
        // shelf there is nothing to turn, so it goes straight on to dressing.
        if (page == 0 && toolShelf) {
            toolShelf->moveToNextPage();
        } else {
            controller->enterSceneById(GameController::SceneId::DressUp);
        }
        break;
    case TAG_BUTTONS_PREVIOUS:
        // A page other than 0 can only have come from an existing shelf, so the other branch may
        // use toolShelf unchecked.
        if (page == 0) {
            controller->enterSceneById(GameController::SceneId::Spa);
        } else {
            toolShelf->moveToPreviousPage();
        }
        break;
    case TAG_BUTTONS_RESET:
        m_resetDialog = showQuestion(salon::textkey::kReset, kResetText);
        if (m_resetDialog) m_resetDialog->setDelegate(this);
        break;
    default: break;
    }
}

// --- dialogs ---

void MakeUpScene::onPositiveClicked(kids::KDDialog* dialog) {
    kids::KDAudioPlayer::getInstance()->playEffect("button_common1.mp3");
    LayerBase::onPositiveClicked(dialog);
    // Other dialogs answer through this handler too; only the remembered reset question may wipe
    // the make-up.
    if (dialog && dialog == m_resetDialog) {
        m_resetDialog.reset();
        if (m_model) m_model->resetMakeUp();
        // Entering the same scene anew gives a fresh shelf, brushes and pick state, while the
        // model, reset just before, is taken over by the new layer.
        GameController::getInstance()->enterSceneById(GameController::SceneId::MakeUp);
    }
}

void MakeUpScene::onNegativeClicked(kids::KDDialog* dialog) {
    LayerBase::onNegativeClicked(dialog);
    kids::KDAudioPlayer::getInstance()->playEffect("button_common1.mp3");
}

// Covers a question that ends without a yes, since onNegativeClicked leaves the pointer alone.
void MakeUpScene::onDialogDismiss() {
    LayerBase::onDialogDismiss();
    m_resetDialog.reset();
}

void MakeUpScene::onExit() {
    // The dialog goes with this layer.
    if (m_resetDialog && m_resetDialog->getParent() == this) m_resetDialog.reset();
    LayerBase::onExit();
}

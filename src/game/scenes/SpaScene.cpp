/*
 * Builds the spa screen back to front and then wires a table of tools to their helpers. init()
 * adds the background, model, desk, buttons and shelf, and calls initTools() last because the
 * tools hang on that shelf and the helpers receive nodes looked up in the model. From then on the
 * scene handles only buttons and dialogs: _onButtonsClicked() stores the pressed button in
 * requestTag, and onPositiveClicked() reads it back once the player confirms. A part whose picture
 * cannot be created is skipped, and the rest of the scene is still built.
 */
#include "game/scenes/SpaScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/bridge/AdsService.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "framework/util/KDStageHelper.h"
#include "framework/widgets/KDScrollLayer.h"
#include "game/app/GameController.h"
#include "game/app/TextKeys.h"
#include "game/layers/ButtonsLayer.h"
#include "game/model/ModelRole.h"
#include "game/tools/SpaToolPlaces.h"

using kids::CFRect;
using kids::CFSize;
using kids::CFVec2;
using kids::DESIGN_OFFSET;
using kids::KDBaseSprite;
using kids::KDTargetRectSprite;
using kids::SCREEN_SIZE;

namespace {

// The table's names: the tools (kSponge, kDryer, ...), their kinds and shadows.
using namespace salon;

// Tags from the table go straight into addChild() and addContent(), so the table's "no tag" has to
// equal the engine's.
static_assert(salon::kSpaNoTag == engine::Node::kInvalidTag, "a tool without a tag of its own has the engine's none");

/// A tool's sprite, touchable at its place; a draggable one glides back there when let go.
KDBaseSprite* makeTool(const SpaToolPlace& place, const engine::Vec2& position) {
    // Two pointers to one sprite: dragged stays null for a tool that is not draggable, and the
    // checks on it below skip the drag-only setup.
    KDTargetRectSprite* dragged = place.kind == SpaToolKind::Drag ? KDTargetRectSprite::create(place.still) : nullptr;
    KDBaseSprite* tool = place.kind == SpaToolKind::Drag ? dragged : KDBaseSprite::create(place.still);
    if (!tool) {
        engine::log("SpaScene: tool picture \"%s\" is missing; the tool is left out", place.still);
        return nullptr;
    }
    if (dragged && place.moving) dragged->setMovingTexture(place.moving);
    tool->setTouchable(true);
    tool->setPosition(position);
    if (!dragged) return tool;
    // The glide home ends at the start location, so it must match the position set above.
    dragged->setStartLocation(position);
    dragged->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
    if (!place.spot.empty()) {
        const salon::SpaSpot& r = place.spot;
        // The table chooses per tool whether the spot passes through CFRect's conversion or is
        // used as raw numbers.
        dragged->setCollisionRect(place.spotScales ? CFRect(r.x, r.y, r.width, r.height)
                                                   : engine::Rect(r.x, r.y, r.width, r.height));
    }
    return tool;
}

/// A plain picture named "shadow" under the tool, travelling with it.
void addShadowChild(engine::Node* tool, const SpaToolPlace& place) {
    engine::Sprite* shadow = engine::Sprite::create(place.shadow);
    // A missing shadow picture does not cost the tool; it simply has no child of that name.
    if (!shadow) return;
    if (place.shadowKind == SpaShadow::ChildAtCorner) {
        shadow->setAnchorPoint(engine::Vec2(0, 0));
        shadow->setPosition(CFVec2(10, 10));
    } else {
        // Centres the shadow on the tool: for a tool of 200 by 100 it lands at (100, 50).
        const engine::Size& size = tool->getContentSize();
        shadow->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        shadow->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    tool->addChild(shadow, -1, "shadow");
}

} // namespace

engine::Scene* SpaScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be created, the caller still gets a scene, only an empty one.
    if (SpaScene* layer = create()) scene->addChild(layer, 0);
    return scene;
}

SpaScene* SpaScene::create() { return engine::create<SpaScene>(); }

// Defined here, where ModelRole is a complete type; the header only forward-declares it, and
// m_model has to release it.
SpaScene::~SpaScene() = default;

bool SpaScene::init() {
    // Only a failing base layer makes init() fail; everything after this is optional and checked
    // on its own.
    if (!LayerBase::init()) return false;
    engine::log("SpaScene init -----------1");

    if (engine::Sprite* background = engine::Sprite::create("bg_spa.jpg")) {
        background->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f));
        kids::KDStageHelper::coverScreen(background);
        addChild(background, 0, 0);
    }

    GameController* controller = GameController::getInstance();
    // Bubbles of an earlier spa sit on a model that is gone; this spa's sponge starts afresh.
    controller->foamBubbles.clear();
    m_model = ModelRole::create();
    engine::log("SpaScene init -----------2");
    if (m_model) {
        m_model->setPosition(engine::Vec2(0, 0));
        addChild(m_model, kModelZOrder);
    } else {
        engine::log("SpaScene: the model could not be built; the tools have nothing to work on");
    }
    // Registered before initTools(), because HelperBathTowel::init() already converts its target
    // into the model's space.
    controller->setModel(m_model);
    engine::log("SpaScene init -----------3");

    if (engine::Sprite* desk = engine::Sprite::create("desk.png")) {
        desk->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // The desk sinks by a fifth of the design offset: an offset of 50 gives -70 - 10 = -80.
        const double deskY = -70.0 - 0.2 * static_cast<double>(DESIGN_OFFSET.y);
        desk->setPosition(CFVec2(320.0f, static_cast<float>(deskY), false, true));
        addChild(desk, kDeskZOrder);
    }

    m_buttons = ButtonsLayer::create();
    if (m_buttons) {
        m_buttons->setPosition(engine::Vec2(0, 0));
        addChild(m_buttons, ButtonsLayer::kZOrder);
        // The lambda holds a bare pointer to the scene, so it must not be called once the scene is
        // gone.
        m_buttons->buttonCallback = [this](engine::Ref* sender) { _onButtonsClicked(sender); };
    }

    toolShelf = kids::KDScrollLayer::create(CFSize(SCREEN_SIZE.width, kShelfHeight));
    if (toolShelf) {
        toolShelf->setDirection(kids::KDScrollView::Direction::HORIZONTAL);
        // One screen width per page; initTools() relies on this when it works out where a page
        // starts.
        toolShelf->setContainerSize(CFSize(SCREEN_SIZE.width * kPageCount, kShelfHeight));
        toolShelf->setPosition(CFVec2(0, salon::kSpaShelfY, false, true));
        addChild(toolShelf, kShelfZOrder);
        toolShelf->setPageCountFlagTexture("dot_2.png", "dot_1.png");
    }

    engine::log("SpaScene init -----------4");
    initTools();
    engine::log("SpaScene init -----------5");
    return true;
}

void SpaScene::initTools() {
    if (!toolShelf) {
        engine::log("SpaScene: no tool shelf; the tools are left out");
        return;
    }
    // Both arrays are indexed by tool id. A slot stays null when the tool's picture is missing, so
    // the wiring below checks before it binds.
    KDBaseSprite* tools[kSpaToolCount] = {};
    engine::Node* shelfShadows[kSpaToolCount] = {};
    for (const SpaToolPlace& place : salon::kSpaToolPlaces) {
        // Shelf tools are placed relative to their page: on a screen 640 wide, x 100 on page 2
        // becomes 1280 + 100 = 1380 before CFVec2 converts it. Tools beside the model belong to no
        // page and start from 0.
        const float pageStart =
            place.page == kSpaBesideModel ? 0.0f : SCREEN_SIZE.width * static_cast<float>(place.page);
        const engine::Vec2 position = CFVec2(pageStart + place.x, place.y, false, place.page == kSpaBesideModel);
        // Plain pictures are scenery: they are not made touchable, get no slot in tools and reach
        // no helper.
        if (place.kind == SpaToolKind::Picture) {
            if (engine::Sprite* picture = engine::Sprite::create(place.still)) {
                picture->setPosition(position);
                toolShelf->getScrollView()->addChild(picture, 0);
            }
            continue;
        }
        KDBaseSprite* tool = makeTool(place, position);
        if (!tool) continue;
        tools[place.id] = tool;
        // Tools beside the model are children of the scene itself, so they stay put while the
        // shelf changes pages.
        if (place.page == kSpaBesideModel) {
            addChild(tool, kStandingToolZOrder, place.tag);
        } else {
            toolShelf->addContent(tool, 1, place.tag);
        }
        // This shadow is a sibling on the shelf, not a child of the tool, so it stays behind when
        // the tool is dragged away.
        if (place.shadowKind == SpaShadow::OnShelf) {
            if (engine::Sprite* shadow = engine::Sprite::create(place.shadow)) {
                shadow->setPosition(position);
                toolShelf->getScrollView()->addChild(shadow, 0);
                shelfShadows[place.id] = shadow;
            }
        } else if (place.shadowKind != SpaShadow::None) {
            addShadowChild(tool, place);
        }
    }

    // --- each helper takes its tools and the model's parts they work on ---
    auto drag = [&tools](SpaTool id) { return dynamic_cast<KDTargetRectSprite*>(tools[id]); };
    ModelRole* model = m_model;
    auto modelNode = [model](const char* name) -> engine::Node* {
        return model ? model->getChildByName(name) : nullptr;
    };
    // A painting layer counts only as the scribble node the tools paint on.
    auto modelLayer = [model](const char* name) -> kids::KDScribbleNode* {
        return model ? model->getChildByName<kids::KDScribbleNode*>(name) : nullptr;
    };
    // The standing tools hang over the shelf's strip (the shower's nozzle, the towel's lower half).
    if (drag(kShowerHead)) {
        showerHelper.init(drag(kShowerHead));
        toolShelf->addSpriteOverShelf(drag(kShowerHead));
    }
    if (drag(kFaceTowel)) {
        faceTowelHelper.init(drag(kFaceTowel));
        toolShelf->addSpriteOverShelf(drag(kFaceTowel));
    }
    // Only the sponge is required here; its shadow, the shower head and the hair may each be null.
    if (drag(kSponge)) shampooHelper.init(drag(kSponge), shelfShadows[kSponge], drag(kShowerHead), modelNode("hair"));
    for (SpaTool bottle : {kShampoo1, kShampoo2, kShampoo3}) {
        if (tools[bottle]) shampooHelper.addBottle(tools[bottle]);
    }
    if (drag(kDryer)) dryerHelper.init(drag(kDryer));
    if (drag(kBathTowel)) bathTowelHelper.init(drag(kBathTowel), modelNode("hair"));
    if (drag(kSoap)) soapHelper.init(drag(kSoap));
    // Called without a check, so any of the three masks may arrive as null.
    maskHelper.init(drag(kMask1), drag(kMask2), drag(kMask3));
    // The eye pads work as a set: if one picture is missing, none of them is bound. They are taken
    // from tools directly, so they need not be draggable.
    if (tools[kEyePad1] && tools[kEyePad2] && tools[kEyePad3]) {
        eyePadHelper.init(tools[kEyePad1], tools[kEyePad2], tools[kEyePad3]);
    }
    if (drag(kTweezers)) tweezerHelper.init(drag(kTweezers), modelLayer("render_eye_brow"));
    if (drag(kNeedle)) needleHelper.init(drag(kNeedle), modelLayer("render_acne"));
    if (drag(kBlackHeadStrip)) blackHeadHelper.init(drag(kBlackHeadStrip), modelNode("black_head"));
    if (KDTargetRectSprite* laser = drag(kLaser)) {
        laserHelper.init(laser, modelLayer("render_aestates"));
        // The lit picture waits as an invisible child, its lower left corner on the laser's, and
        // can be looked up by its name.
        if (engine::Sprite* shining = engine::Sprite::create("laser_use_2.png")) {
            shining->setAnchorPoint(engine::Vec2(0, 0));
            shining->setPosition(engine::Vec2(0, 0));
            shining->setVisible(false);
            laser->addChild(shining, -1, "laser_shining");
        }
    }
}

void SpaScene::onEnter() {
    LayerBase::onEnter();
    kids::AdsService::get().setVisible(kids::AdKind::Banner, true);
}

void SpaScene::onExit() {
    // A dialog hanging on this layer leaves the stage with it and no longer counts as open. One
    // with another parent keeps its reference.
    if (m_currentDialog && m_currentDialog->getParent() == this) m_currentDialog.reset();
    LayerBase::onExit();
}

// Callers set requestTag first, since the answer is acted on through it. Becoming the delegate
// brings the answer to onPositiveClicked(), which recognises the dialog by m_currentDialog.
void SpaScene::showConfirm(const char* textKey, const char* english) {
    m_currentDialog = showQuestion(textKey, english);
    if (m_currentDialog) m_currentDialog->setDelegate(this);
}

void SpaScene::_onButtonsClicked(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !toolShelf) return;
    switch (node->getTag()) {
    case TAG_BUTTONS_NEXT:
        requestTag = TAG_BUTTONS_NEXT;
        // With six pages the indices run from 0 to 5: pages 0 to 4 move on by one, and only 5, the
        // last, leads to the make-up scene.
        if (toolShelf->getCurrentPageIndex() > kPageCount - 2) {
            GameController::getInstance()->enterSceneById(GameController::SceneId::MakeUp);
        } else {
            toolShelf->moveToNextPage();
        }
        break;
    case TAG_BUTTONS_RESET:
        requestTag = TAG_BUTTONS_RESET;
        showConfirm(salon::textkey::kReset, kResetText);
        break;
    case TAG_BUTTONS_PREVIOUS:
        requestTag = TAG_BUTTONS_PREVIOUS;
        if (toolShelf->getCurrentPageIndex() > 0) {
            toolShelf->moveToPreviousPage();
        } else {
            // On the first page there is nothing to go back to, so the button means leaving the
            // spa, and that loses progress; hence the question.
            showConfirm(salon::textkey::kChooseAnother, kChooseAnotherText);
        }
        break;
    default: break;
    }
}

void SpaScene::onPositiveClicked(kids::KDDialog* dialog) {
    LayerBase::onPositiveClicked(dialog);
    kids::KDAudioPlayer::getInstance()->playEffect("button_common1.mp3");
    // Only the scene's own confirmation acts on the last button: a YES to the back key's
    // "main menu" question must not also rebuild the spa or open the model choice.
    if (!dialog || dialog != m_currentDialog) return;
    // requestTag still names the button that raised the question. NEXT changes scene without
    // asking, so it has no case here.
    switch (requestTag) {
    case TAG_BUTTONS_PREVIOUS:
        GameController::getInstance()->enterSceneById(GameController::SceneId::RoleSelect);
        break;
    case TAG_BUTTONS_RESET: GameController::getInstance()->enterSceneById(GameController::SceneId::Spa); break;
    default: break;
    }
}

// A NO leaves the scene as it is; requestTag keeps its value until the next button overwrites it.
void SpaScene::onNegativeClicked(kids::KDDialog* dialog) {
    LayerBase::onNegativeClicked(dialog);
    kids::KDAudioPlayer::getInstance()->playEffect("button_common1.mp3");
}

// A YES must be delivered before this runs, because onPositiveClicked() ignores a dialog that no
// longer matches m_currentDialog.
void SpaScene::onDialogDismiss() {
    LayerBase::onDialogDismiss();
    m_currentDialog.reset();
}

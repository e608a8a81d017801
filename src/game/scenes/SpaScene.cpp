/*
 * Builds the spa layer and ties its sprites, helpers and buttons into one running step.
 * createScene leads through create to init, which sets up the model, buttons and shelf before
 * initTools, because the tools are laid on the shelf and bound to the model's nodes. After that
 * the helpers answer drags and taps, while a press in the buttons layer reaches _onButtonsClicked,
 * which turns a page, changes the scene or asks a question. A YES comes back to onPositiveClicked,
 * which acts on the button remembered in requestTag. The open question sits in one file-wide
 * pointer shared by all instances of the layer.
 */
#include "game/scenes/SpaScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "framework/widgets/KDScrollLayer.h"
#include "game/app/GameController.h"
#include "game/app/TextKeys.h"
#include "game/layers/ButtonsLayer.h"
#include "game/model/ModelRole.h"
#include "game/scenes/RoleSelectScene.h"
#include "framework/bridge/AdsService.h"

#include <algorithm>
#include <iterator>

using kids::CFRect;
using kids::CFSize;
using kids::CFVec2;
using kids::DESIGN_OFFSET;
using kids::KDBaseSprite;
using kids::KDTargetRectSprite;
using kids::SCREEN_SIZE;

namespace {

// Not owned: showConfirm sets it, and onDialogDismiss and onExit clear it so that it does not
// outlast the dialog. Being static, it is shared by an old and a new spa layer during a scene
// change.
kids::KDDialog* s_currentDialog = nullptr;

/// A draggable tool, touchable, home at its first place and gliding back there when let go.
KDTargetRectSprite* makeTool(const char* still, const char* moving, const engine::Vec2& position) {
    KDTargetRectSprite* tool = KDTargetRectSprite::create(still);
    // A missing picture costs one tool, not the scene. Callers must test the result for null
    // before they use it.
    if (!tool) {
        engine::log("SpaScene: tool picture \"%s\" is missing; the tool is left out", still);
        return nullptr;
    }
    // A null moving picture is allowed: the tool then gets no second texture for the drag.
    if (moving) tool->setMovingTexture(moving);
    tool->setTouchable(true);
    tool->setPosition(position);
    // Start location and position must agree, because backToStartLocation takes the tool to the
    // start location. Both are in the coordinates of the parent the tool is added to later.
    tool->setStartLocation(position);
    tool->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeBack);
    return tool;
}

// For things that are touched but not aimed: a plain sprite without a moving picture, a start
// location or a way home. Like makeTool it returns null when the picture is missing.
KDBaseSprite* makeTapTool(const char* picture, const engine::Vec2& position) {
    KDBaseSprite* tool = KDBaseSprite::create(picture);
    if (!tool) {
        engine::log("SpaScene: tool picture \"%s\" is missing; the tool is left out", picture);
        return nullptr;
    }
    tool->setTouchable(true);
    tool->setPosition(position);
    return tool;
}

/// A plain picture named "shadow" under the tool, travelling with it.
void addShadowChild(engine::Node* tool, const char* picture, const engine::Vec2& anchor, const engine::Vec2& at) {
    // The z-order of -1 draws the shadow behind its parent's own picture. Without the shadow
    // picture the tool works on, so nothing is reported.
    engine::Sprite* shadow = engine::Sprite::create(picture);
    if (!shadow) return;
    shadow->setAnchorPoint(anchor);
    shadow->setPosition(at);
    tool->addChild(shadow, -1, "shadow");
}

// A child's position counts from its parent's lower left corner, so half the size is the middle: a
// node of 120 by 80 gives (60, 40).
engine::Vec2 contentCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

} // namespace

kids::KDDialog* SpaScene::getCurrentDialog() { return s_currentDialog; }

// The scene is returned even when the layer could not be made; it is then simply empty.
engine::Scene* SpaScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SpaScene* layer = create()) scene->addChild(layer, 0);
    return scene;
}

SpaScene* SpaScene::create() {
    SpaScene* layer = new SpaScene();
    // The only failure init reports is that of LayerBase::init, before a model exists, so the
    // destructor run by this delete finds m_model null and skips its work.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SpaScene::~SpaScene() {
    // This body runs before the helper members are destroyed, so their addresses are still valid
    // for the comparison below. The model is null when init stopped early or could not build one.
    if (m_model) {
        // The model may travel on into the make-up scene. The tools it carries away (the
        // towel on the head, the strip on the nose) must not call helpers that die here.
        const kids::KDTargetRectSpriteDelegate* mine[] = {
            &shampooHelper, &showerHelper, &faceTowelHelper, &dryerHelper,   &bathTowelHelper, &soapHelper,
            &maskHelper,    &eyePadHelper, &tweezerHelper,   &needleHelper, &blackHeadHelper, &laserHelper};
        // Looks at the model's direct children. A tool whose delegate is not one of this layer's
        // helpers is passed over, so sprites that answer to somebody else keep their delegate and
        // stay touchable.
        for (engine::Node* child : m_model->getChildren()) {
            auto* tool = dynamic_cast<KDTargetRectSprite*>(child);
            if (!tool || std::find(std::begin(mine), std::end(mine), tool->getKDTargetRectSpriteDelegate()) ==
                             std::end(mine)) {
                continue;
            }
            tool->setTouchable(false);
            tool->setKDTargetRectSpriteDelegate(nullptr);
        }
        // The pads are children of this layer and go with it.
        m_model->eyePads.clear();
        // Balances the retain in init. It comes last because the loop and the pads above still use
        // the model.
        m_model->release();
    }
}

// Only a failing base class makes this return false. A missing background, model, desk, button
// layer or shelf is skipped, and the layer still comes up with what is left.
bool SpaScene::init() {
    if (!LayerBase::init()) return false;
    engine::log("SpaScene init -----------1");

    if (engine::Sprite* background = engine::Sprite::create("bg_spa.jpg")) {
        background->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f));
        addChild(background, 0, 0);
    }

    GameController* controller = GameController::getInstance();
    // Bubbles of an earlier spa sit on a model that is gone; this spa's sponge starts afresh.
    controller->foamBubbles.clear();
    m_model = ModelRole::create();
    engine::log("SpaScene init -----------2");
    if (m_model) {
        // The layer's own reference keeps the model alive until the destructor, even if the model
        // is taken off this layer before then.
        m_model->retain();
        m_model->setPosition(engine::Vec2(0, 0));
        addChild(m_model, kModelZOrder);
    } else {
        engine::log("SpaScene: the model could not be built; the tools have nothing to work on");
    }
    // Runs for a null model too, so the controller does not go on holding the model of an earlier
    // spa.
    controller->setModel(m_model);
    engine::log("SpaScene init -----------3");

    if (engine::Sprite* desk = engine::Sprite::create("desk.png")) {
        desk->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // The desk sinks by a fifth of the vertical design offset: an offset of 0 gives -70, an
        // offset of 100 gives -90. Its anchor is the middle of its lower edge, so this is where
        // that edge lies.
        const double deskY = -70.0 - 0.2 * static_cast<double>(DESIGN_OFFSET.y);
        desk->setPosition(CFVec2(320.0f, static_cast<float>(deskY), false, true));
        addChild(desk, kDeskZOrder);
    }

    m_buttons = ButtonsLayer::create();
    if (m_buttons) {
        m_buttons->setPosition(engine::Vec2(0, 0));
        addChild(m_buttons, ButtonsLayer::kZOrder);
        // The callback captures this layer, so it must not be called once the layer is gone.
        m_buttons->buttonCallback = [this](engine::Ref* sender) { _onButtonsClicked(sender); };
    }

    toolShelf = kids::KDScrollLayer::create(CFSize(SCREEN_SIZE.width, kShelfHeight));
    if (toolShelf) {
        toolShelf->setDirection(kids::KDScrollView::Direction::HORIZONTAL);
        // The container is kPageCount screens wide while the shelf shows one, so each page is
        // exactly one screen width.
        toolShelf->setContainerSize(CFSize(SCREEN_SIZE.width * kPageCount, kShelfHeight));
        toolShelf->setPosition(CFVec2(0, 60, false, true));
        addChild(toolShelf, kShelfZOrder);
        toolShelf->setPageCountFlagTexture("dot_2.png", "dot_1.png");
    }

    engine::log("SpaScene init -----------4");
    // Needs toolShelf and m_model as set above: the first is required, the second may be null.
    initTools();
    engine::log("SpaScene init -----------5");
    return true;
}

void SpaScene::initTools() {
    // Even the shower head and the face towel depend on the shelf, as they are registered with it
    // through addSpriteOverShelf, so without it no tool is built at all.
    if (!toolShelf) {
        engine::log("SpaScene: no tool shelf; the tools are left out");
        return;
    }
    // One page width. A tool's x is its page index times P plus its place on that page: with P at
    // 640, the first mask brush on page 2 stands at 2 * 640 + 100 = 1380.
    const float P = SCREEN_SIZE.width;
    ModelRole* model = m_model;
    // Without a model the lookups give null, so the tools are still built and their helpers are
    // handed null nodes.
    auto modelNode = [model](const char* name) -> engine::Node* {
        return model ? model->getChildByName(name) : nullptr;
    };
    // A painting layer counts only as the scribble node the tools paint on.
    auto modelLayer = [model](const char* name) -> kids::KDScribbleNode* {
        return model ? model->getChildByName<kids::KDScribbleNode*>(name) : nullptr;
    };
    auto onShelf = [this](KDBaseSprite* tool, int tag) { toolShelf->addContent(tool, 1, tag); };
    // These shadows belong to the scroll view and not to the tool, so they stay on the shelf when
    // the tool is lifted. addShadowChild is the choice for a shadow that has to travel along.
    auto shadowOnShelf = [this](const char* picture, const engine::Vec2& at) -> engine::Node* {
        engine::Sprite* shadow = engine::Sprite::create(picture);
        if (!shadow) return nullptr;
        shadow->setPosition(at);
        toolShelf->getScrollView()->addChild(shadow, 0);
        return shadow;
    };

    // --- beside the model, on every page ---
    KDTargetRectSprite* showerHead = makeTool("showerhead.png", nullptr, CFVec2(550, 360, false, true));
    // The pointer outlives this block because the sponge's helper takes it further down; it is
    // null there if the picture was missing.
    if (showerHead) {
        showerHead->setCollisionRect(engine::Rect(-50, 60, 100, 80));
        addChild(showerHead, kStandingToolZOrder, TAG_SPA_SHOWER_HEAD);
        showerHelper.init(showerHead);
        addShadowChild(showerHead, "showerhead_shadow.png", engine::Vec2(0, 0), CFVec2(10, 10));
        // Its nozzle hangs over the shelf's strip.
        toolShelf->addSpriteOverShelf(showerHead);
    }
    if (KDTargetRectSprite* towel = makeTool("towel.png", "towel_open.png", CFVec2(80, 380, false, true))) {
        towel->setCollisionRect(engine::Rect(140, 65, 140, 60));
        addChild(towel, kStandingToolZOrder);
        faceTowelHelper.init(towel);
        // Its lower half stands over the shelf's strip.
        toolShelf->addSpriteOverShelf(towel);
    }

    // --- page 0: sponge and shampoos ---
    if (KDTargetRectSprite* sponge = makeTool("sponge.png", nullptr, CFVec2(100, 150))) {
        sponge->setCollisionRect(engine::Rect(50, 80, 90, 50));
        onShelf(sponge, TAG_SPA_TOOL);
        // The shadow copies the sponge's place once and is then handed to the helper, since
        // nothing else links the two nodes.
        engine::Node* shadow = shadowOnShelf("sponge_shadow.png", sponge->getPosition());
        shampooHelper.init(sponge, shadow, showerHead, modelNode("hair"));
    }
    const char* shampoos[] = {"shampoo_1.png", "shampoo_2.png", "shampoo_3.png"};
    // The bottles stand at x 250, 400 and 550. Their tags count up from TAG_SPA_SHAMPOO_1, so the
    // three tag values must stay consecutive and in the order of the pictures.
    for (int i = 0; i < 3; ++i) {
        if (KDBaseSprite* bottle = makeTapTool(shampoos[i], CFVec2(250.0f + 150.0f * i, 180))) {
            onShelf(bottle, TAG_SPA_SHAMPOO_1 + i);
            // The bottles have no helper of their own: their touches go to the one that drives the
            // sponge.
            bottle->addKDTouchDelegate(&shampooHelper);
            shadowOnShelf("shampoo_shadow.png", bottle->getPosition());
        }
    }

    // --- page 1: hair dryer, bath towel, soap ---
    // Far enough in that the dryer, wider than 100, shows whole on its page.
    if (KDTargetRectSprite* dryer = makeTool("blower.png", nullptr, CFVec2(P + 110, 150))) {
        onShelf(dryer, TAG_SPA_TOOL);
        dryerHelper.init(dryer);
        addShadowChild(dryer, "blower_shadow.png", engine::Vec2(0.5f, 0.5f), contentCentre(dryer));
    }
    if (KDTargetRectSprite* bathTowel = makeTool("bathtowel.png", "bathtowel_use.png", CFVec2(P + 330, 150))) {
        onShelf(bathTowel, TAG_SPA_TOOL);
        // The helper changes the release behaviour that makeTool set, so init has to come after
        // makeTool. From then on the helper itself sends the towel home.
        bathTowelHelper.init(bathTowel, modelNode("hair"));
        bathTowel->setCollisionRect(engine::Rect(12, 130, 90, 50));
        addShadowChild(bathTowel, "bathtowel_shadow.png", engine::Vec2(0.5f, 0.5f), contentCentre(bathTowel));
    }
    if (KDTargetRectSprite* soap = makeTool("soap.png", nullptr, CFVec2(P + 550, 150))) {
        soap->setCollisionRect(CFRect(45, 70, 75, 28));
        onShelf(soap, TAG_SPA_TOOL);
        soapHelper.init(soap);
        shadowOnShelf("soap_shadow.png", soap->getPosition());
    }

    // --- page 2: three mask brushes ---
    struct Brush {
        const char* still;
        const char* moving;
        float x, y;
    };
    const Brush brushes[] = {{"mask_1.png", "maskbrash_use_1.png", 2 * P + 100, 150},
                             {"mask_2.png", "maskbrash_use_2.png", 2 * P + 330, 155},
                             {"mask_3.png", "maskbrash_use_3.png", 2 * P + 550, 150}};
    // Starts as nulls so that a brush whose picture is missing stays null in its own slot and the
    // others keep their index.
    KDTargetRectSprite* maskBrushes[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
        maskBrushes[i] = makeTool(brushes[i].still, brushes[i].moving, CFVec2(brushes[i].x, brushes[i].y));
        if (!maskBrushes[i]) continue;
        onShelf(maskBrushes[i], TAG_SPA_MASK_1 + i);
        shadowOnShelf("mask_shadow.png", maskBrushes[i]->getPosition());
    }
    // Called whatever was built, with null standing for a missing brush.
    maskHelper.init(maskBrushes[0], maskBrushes[1], maskBrushes[2]);

    // --- page 3: the cucumber dish ---
    shadowOnShelf("eyepad_dish.png", CFVec2(3 * P + 330, 120));
    const char* pads[] = {"eyepad_1.png", "eyepad_2.png", "eyepad_3.png"};
    const float padX[] = {3 * P + 120, 3 * P + 330, 3 * P + 530};
    KDBaseSprite* slices[3] = {nullptr, nullptr, nullptr};
    // The tags follow the index, 8199 to 8201, as the mask brushes' tags do from 4100.
    for (int i = 0; i < 3; ++i) {
        slices[i] = makeTapTool(pads[i], CFVec2(padX[i], 150));
        if (slices[i]) onShelf(slices[i], TAG_SPA_EYE_PAD_1 + i);
    }
    // Unlike the mask brushes, the slices are bound as a full set or not at all.
    if (slices[0] && slices[1] && slices[2]) eyePadHelper.init(slices[0], slices[1], slices[2]);

    // --- page 4: tweezers and acne needle ---
    if (KDTargetRectSprite* tweezers = makeTool("tweezer_open.png", nullptr, CFVec2(4 * P + 200, 150))) {
        tweezers->setCollisionRect(CFRect(25, 125, 20, 18));
        onShelf(tweezers, TAG_SPA_TOOL);
        tweezerHelper.init(tweezers, modelLayer("render_eye_brow"));
    }
    // The resting picture is the one with "shadow" in its file name and the drag swaps in the
    // other, so no separate shadow node is made. The laser pen below works the same way.
    if (KDTargetRectSprite* needle = makeTool("needle_shadow.png", "needle.png", CFVec2(4 * P + 450, 150))) {
        needle->setCollisionRect(CFRect(10, 140, 15, 15));
        onShelf(needle, TAG_SPA_TOOL);
        needleHelper.init(needle, modelLayer("render_acne"));
    }

    // --- page 5: blackhead strip and laser pen ---
    if (KDTargetRectSprite* strip = makeTool("nasalpaste.png", "nasalpaste_use_1.png", CFVec2(5 * P + 170, 150))) {
        strip->setCollisionRect(CFRect(0, 0, 196, 126));
        onShelf(strip, TAG_SPA_TOOL);
        blackHeadHelper.init(strip, modelNode("black_head"));
    }
    if (KDTargetRectSprite* laser = makeTool("laser_shadow.png", "laser_use_1.png", CFVec2(5 * P + 420, 150))) {
        onShelf(laser, TAG_SPA_TOOL);
        laserHelper.init(laser, modelLayer("render_aestates"));
        laser->setCollisionRect(CFRect(10, 170, 50, 50));
        // Starts hidden and is found by its name. With both anchor and position at zero, its lower
        // left corner sits on the pen's, and -1 puts it behind the pen's own picture.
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
    // Forgets the question only if it hangs on this layer; one that belongs to another parent is
    // left registered.
    if (s_currentDialog && s_currentDialog->getParent() == this) s_currentDialog = nullptr;
    LayerBase::onExit();
}

// When no dialog can be shown the pointer becomes null and no delegate is set, so no answer will
// follow.
void SpaScene::showConfirm(const char* textKey, const char* english) {
    s_currentDialog = showQuestion(textKey, english);
    if (s_currentDialog) s_currentDialog->setDelegate(this);
}

void SpaScene::_onButtonsClicked(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !toolShelf) return;
    switch (node->getTag()) {
    case TAG_BUTTONS_NEXT:
        // Each case notes its button before it acts, because a dialog's answer arrives later and
        // carries no hint of what was asked.
        requestTag = TAG_BUTTONS_NEXT;
        // With six pages the limit is 4: pages 0 to 4 move on by one, and page 5, the last, leads
        // to the make-up scene.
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
        // On page 0 there is nothing to go back to, so the same button offers to leave for the
        // model choice and asks first.
        if (toolShelf->getCurrentPageIndex() > 0) {
            toolShelf->moveToPreviousPage();
        } else {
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
    if (!dialog || dialog != s_currentDialog) return;
    // A tag that asks no question, such as TAG_BUTTONS_NEXT, falls to the default and does
    // nothing. Reset builds a whole new spa scene, whose init makes a new model and empties the
    // foam list.
    switch (requestTag) {
    case TAG_BUTTONS_PREVIOUS: GameController::getInstance()->enterScene(RoleSelectScene::createScene()); break;
    case TAG_BUTTONS_RESET: GameController::getInstance()->enterScene(SpaScene::createScene()); break;
    default: break;
    }
}

// Leaves requestTag as it is; the next button press overwrites it.
void SpaScene::onNegativeClicked(kids::KDDialog* dialog) {
    LayerBase::onNegativeClicked(dialog);
    kids::KDAudioPlayer::getInstance()->playEffect("button_common1.mp3");
}

void SpaScene::onDialogDismiss() {
    LayerBase::onDialogDismiss();
    s_currentDialog = nullptr;
}

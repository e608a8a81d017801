#include "game/model/ModelRole.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureFlipbook.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/tables/KDCSVManager4Salon.h"
#include "game/app/GameController.h"
#include "game/model/ModelLayers.h"

#include <cstdio>

using kids::CFValue;
using kids::CFVec2;
using kids::KDScribbleNode;
using kids::Scribble;

namespace {

constexpr const char* kSolidBrush = "solid_32.png";
constexpr const char* kSoftBrush = "brush_96.png";
constexpr const char* kHairRestPattern = "animation/hhair_%d_1.png";
constexpr const char* kWetHairPattern = "animation/wethair_%d";
constexpr const char* kWindHairPattern = "animation/hhair_%d";
constexpr const char* kBodyPattern = "model/model_%d.png";
constexpr const char* kDressUpHairPattern = "model/hair_default_%d.png";

// Role ids count from 0 but picture files count from 1: id 0 loads "model/model_1.png".
int modelNumber() { return GameController::getInstance()->getCurrentRoleID() + 1; }

/// A scribble layer of the rectangle's design size; its anchor is its centre, so the position is its centre.
KDScribbleNode* scribbleLayer(const salon::LayerRect& rect) {
    return KDScribbleNode::create(static_cast<int>(CFValue(static_cast<float>(rect.width))),
                                  static_cast<int>(CFValue(static_cast<float>(rect.height))));
}

struct DefaultClothes {
    const char* top;
    const char* bottom;
};

/// By model id 0 to 3; other ids wear no default clothes.
const DefaultClothes* defaultClothes(int modelId) {
    static const DefaultClothes kClothes[] = {
        {"top_5", "bottom_5"}, {"top_3", "bottom_3"}, {"top_2", "bottom_2"}, {"top_1", "bottom_1"}};
    // Keeps the index inside the four-entry table; callers must handle the null result.
    if (modelId < 0 || modelId > 3) return nullptr;
    return &kClothes[modelId];
}

struct MakeUpLayer {
    const salon::LayerRect& rect;
    const char* brush;
};

const MakeUpLayer kMakeUpLayers[] = {
    {salon::model_layers::kLip, kSolidBrush},
    {salon::model_layers::kEyeshadow, kSolidBrush},
    {salon::model_layers::kEyelash, kSoftBrush},
    {salon::model_layers::kBlush, kSoftBrush},
};

/// Children the spa tools add or the make-up stage no longer needs.
const char* const kSpaOnlyChildren[] = {"water",        "render_eye_brow", "eye_pouch",
                                        "render_acne",  "render_aestates", "black_head",
                                        "render_dirty", "render_mask",     "nasalpaste_use"};

} // namespace

// --- naming ---

std::string ModelRole::withModelNumber(const char* pattern) {
    // snprintf cuts longer results to 127 characters. The pattern must hold exactly one integer
    // placeholder, since one int is passed.
    char text[128];
    std::snprintf(text, sizeof text, pattern, modelNumber());
    return text;
}

std::string ModelRole::modelFolder() { return withModelNumber("model_%d/"); }

// --- creation ---

ModelRole* ModelRole::create() { return engine::create<ModelRole>(); }

bool ModelRole::init() {
    if (!ModelRoleBase::init()) return false;
    buildSpaStage();
    return true;
}

void ModelRole::addSprite(const std::string& name, const std::string& picture, float x, float y, int zOrder, int tag) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    // A missing picture is logged by the texture cache; the model goes on without that part.
    if (!sprite) return;
    sprite->setPosition(CFVec2(x, y, false, true));
    sprite->setName(name);
    if (tag != engine::Node::kInvalidTag) sprite->setTag(tag);
    addChild(sprite, zOrder);
}

void ModelRole::buildSpaStage() {
    const std::string folder = modelFolder();

    namespace layers = salon::model_layers;
    // Each scribble layer gets its targets and brush before it is named and added.
    auto addLayer = [this](KDScribbleNode* layer, const salon::LayerRect& rect) {
        if (!layer) return;
        layer->setPosition(CFVec2(rect.x, rect.y, false, true));
        layer->setName(rect.name);
        addChild(layer, rect.zOrder);
    };
    // A layer whose one target is drawn in at once and is what its tool erases.
    auto shownLayer = [](const std::string& target, const salon::LayerRect& rect, bool active) {
        KDScribbleNode* layer = scribbleLayer(rect);
        if (!layer) return layer;
        if (layer->addTarget(target)) {
            layer->showTarget(target);
            if (active) layer->useTarget(target);
        }
        layer->setBrush(kSolidBrush, Scribble::BrushPaint);
        return layer;
    };

    addSprite("model_main", folder + "face.png", 320, 527, kFaceZOrder, 0);
    addSprite("eye", folder + "eye_default.png", 234, 592.5f, 60);
    addSprite("eye", folder + "eye_default.png", 405.5f, 592.5f, 60);
    addLayer(shownLayer(folder + "eyebrow_default.png", layers::kEyebrow, false), layers::kEyebrow);
    addSprite("eyeframe", folder + "front_eye_white_default.png", 320, 593, 50);
    addSprite("eyelid", folder + "front_eyelid_default.png", 318.5f, 597, 62);
    addSprite("eyecorner", folder + "front_corner_default.png", 318.5f, 597, 50);
    addLayer(shownLayer(folder + "front_eyeliner_default.png", layers::kEyeliner, false), layers::kEyeliner);
    addSprite("mouth", folder + "front_lip_close_default.png", 320.5f, 436, 80);
    addSprite("hair", withModelNumber(kHairRestPattern), 370, 464, kHairZOrder);
    addLayer(shownLayer(withModelNumber("redundanthair_%d.png"), layers::kStrayHairs, true), layers::kStrayHairs);
    addLayer(shownLayer("pimple.png", layers::kAcne, true), layers::kAcne);
    addLayer(shownLayer("aestates.png", layers::kSpots, true), layers::kSpots);
    addSprite("eye_pouch", withModelNumber("eyepouch_%d.png"), 322.5f, 575, 62);
    addSprite("black_head", "blackhead.png", 318.5f, 499, kBlackheadZOrder);

    if (KDScribbleNode* dirty = scribbleLayer(layers::kDirt)) {
        if (dirty->addTarget("dirty.png")) dirty->showTarget("dirty.png");
        // The foam picture becomes the coverage reference; the shampoo makes it active when it paints.
        dirty->addTarget("bubble.png");
        dirty->setBrush(Scribble::BrushPaint);
        addLayer(dirty, layers::kDirt);
    }
    if (KDScribbleNode* mask = scribbleLayer(layers::kMask)) {
        for (const char* target : {"mask_use_3.png", "mask_use_2.png", "mask_use_1.png"}) mask->addTarget(target);
        mask->setBrush(kSolidBrush, Scribble::BrushPaint);
        addLayer(mask, layers::kMask);
    }
}

// --- stages ---

void ModelRole::changeToMakeUpModel() {
    for (const char* name : kSpaOnlyChildren) {
        if (engine::Node* child = getChildByName(name)) removeChild(child, true);
    }
    // The shampoo foam is spa-only too; the bubbles carry no name, the foam list knows them.
    engine::Vector<engine::Node*>& foam = GameController::getInstance()->foamBubbles;
    for (engine::Node* bubble : foam) {
        if (bubble->getParent() == this) removeChild(bubble, true);
    }
    foam.clear();
    for (const MakeUpLayer& entry : kMakeUpLayers) {
        const salon::LayerRect& rect = entry.rect;
        KDScribbleNode* layer = scribbleLayer(rect);
        if (!layer) continue;
        layer->setBrush(entry.brush, Scribble::BrushPaint);
        layer->setName(rect.name);
        layer->setPosition(CFVec2(rect.x, rect.y, false, true));
        addChild(layer, rect.zOrder);
    }
}

void ModelRole::changeToDressUpModel() {
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    if (renderer) renderer->render();

    for (const char* name : {"model_main", "hair", "bath_towel"}) {
        if (engine::Node* child = getChildByName(name)) removeChild(child, true);
    }

    // Kept across the removal of every other child.
    const engine::RefPtr<engine::RenderTexture> snapshot = engine::RenderTexture::create(
        static_cast<int>(CFValue(kids::SCREEN_SIZE.width)), static_cast<int>(CFValue(kids::SCREEN_SIZE.height)));
    if (snapshot) {
        snapshot->drawNode(this);
        if (renderer) renderer->render();
    } else {
        engine::log("ModelRole: the face snapshot could not be made");
    }

    removeAllChildren();

    if (snapshot) {
        snapshot->setScale(kSnapshotScale);
        snapshot->setPosition(CFVec2(318, 860, false, true));
        snapshot->setAntiAliasTexParameters();
        snapshot->setName("render_face");
        addChild(snapshot, kSnapshotZOrder);
    }

    addSprite("model_main", withModelNumber(kBodyPattern), 318, 557, kBodyZOrder);
    addSprite("hair", withModelNumber(kDressUpHairPattern), 317.5f, 841.5f, kHairZOrder);
    dressDefaultClothes();
    dressUp("shoes", "shoes_2");
    engine::log("***********changeToDressUpModel::init()**************");
}

void ModelRole::dressDefaultClothes() {
    const DefaultClothes* clothes = defaultClothes(GameController::getInstance()->getCurrentRoleID());
    if (!clothes) return;
    dressUp("top", clothes->top);
    dressUp("bottom", clothes->bottom);
    // What a collision takes off can be put back later; a type cached already keeps its item.
    for (const auto& item : {std::make_pair("top", clothes->top), std::make_pair("bottom", clothes->bottom)}) {
        InfoList infos = lookUp(item.first, item.second);
        // emplace does not overwrite an existing entry, and an item whose lookup finds nothing is
        // not cached.
        if (!infos.empty()) m_wornItemCache.emplace(item.first, std::move(infos));
    }
}

// --- resets ---

void ModelRole::resetMakeUp() {
    // The old children must go first, because the spa stage is built by adding and would otherwise
    // double every part.
    removeAllChildren();
    init();
}

void ModelRole::resetDressUp() {
    m_wornItemCache.clear();
    if (const engine::RefPtr<engine::Node> face = getChildByName("render_face")) {
        removeAllChildren();
        addChild(face, kSnapshotZOrder);
        addSprite("model_main", withModelNumber(kBodyPattern), 318, 557, kBodyZOrder);
    }
    addSprite("hair", withModelNumber(kDressUpHairPattern), 317.5f, 841.5f, kHairZOrder);
    dressDefaultClothes();
    dressUp("shoes", "shoes_4");
}

// --- hair ---

void ModelRole::showHairAnimation(bool on, const char* framePattern, bool fewStrandsChange) {
    auto* hair = getChildByName<engine::Sprite*>("hair");
    if (!hair) return;
    // The frames are whole-hair pictures (more than a megabyte each) that show only while the
    // tool is in use: they go with the animation and load again on its next use. The one the
    // hair rests on stays shared.
    const std::string prefix = withModelNumber(framePattern);
    std::vector<std::string> frames;
    for (const char* suffix : {"_1.png", "_2.png", "_3.png", "_4.png"}) frames.push_back(prefix + suffix);
    if (on) {
        // Frames that differ in a few strands (water running down) are written into one
        // texture in turn: a tenth of a megabyte of changes instead of a texture each. Hair
        // moving as a whole (wind) would keep as much in changes as in frames.
        if (fewStrandsChange) {
            if (engine::TextureFlipbook* flipbook = engine::TextureFlipbook::create(frames))
                hair->runAction(
                    engine::RepeatForever::create(engine::AnimateFlipbook::create(flipbook, kHairFrameSeconds)));
            return;
        }
        engine::Animation* animation = engine::Animation::create();
        for (const std::string& frame : frames) animation->addSpriteFrameWithFile(frame);
        animation->setDelayPerUnit(kHairFrameSeconds);
        hair->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        return;
    }
    hair->stopAllActions();
    const std::string restPicture = withModelNumber(kHairRestPattern);
    if (engine::Sprite* rest = engine::Sprite::create(restPicture)) hair->setSpriteFrame(rest->getSpriteFrame());
    if (fewStrandsChange) return; // the flipbook went with its action
    for (const std::string& frame : frames) {
        if (frame != restPicture) engine::TextureCache::getInstance().removeTextureForKey(frame);
    }
}

void ModelRole::showWaterFlowAnimOfHair(bool on) { showHairAnimation(on, kWetHairPattern, true); }

void ModelRole::showWindFlowAnimOfHair(bool on) { showHairAnimation(on, kWindHairPattern, false); }

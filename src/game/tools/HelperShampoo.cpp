/*
 * Grows foam on the hair while the sponge is rubbed over it. init reads the hair picture once into
 * a map of pixels that take foam, and a bottle's release sets shampooIndex and makes the sponge
 * touchable. Sponge moves then reach makeFoam, which tests the point under the sponge against that
 * map and adds a bubble to the game controller's foam list. Releasing the sponge passes that list
 * to the shower head as its targets. Call init before addBottle, which needs the sponge already
 * bound.
 */
#include "game/tools/HelperShampoo.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/app/GameController.h"
#include "game/model/ModelRole.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using kids::CFVec2;

HelperShampoo::~HelperShampoo() = default;

// The range test relies on the three bottle tags being consecutive.
bool HelperShampoo::isBottle(const kids::KDBaseSprite* sprite) {
    return sprite && sprite->getTag() >= TAG_SPA_SHAMPOO_1 && sprite->getTag() <= TAG_SPA_SHAMPOO_3;
}

void HelperShampoo::init(kids::KDTargetRectSprite* sponge, engine::Node* shadow, kids::KDTargetRectSprite* shower,
                         engine::Node* hairNode) {
    spongeShadow = shadow;
    bindTool(sponge);
    if (sponge) {
        sponge->addTargetRect(hairNode);
        // Nothing to lather with until a bottle is tapped.
        if (shampooIndex < 0) sponge->setTouchable(false);
    }
    showerHead = shower;
    readHairPixels(hairNode);
}

void HelperShampoo::addBottle(kids::KDBaseSprite* bottle) {
    if (!bottle) return;
    bindTapTool(bottle);
    showWhatComesFirst(toolSprite, bottle, "shampoo_pick.mp3");
}

// Draws the hair's frame into an off-screen canvas and reads that back. If any step fails,
// latherable stays as it was, empty on a first call, and an empty map means no foam.
void HelperShampoo::readHairPixels(engine::Node* hair) {
    auto* hairSprite = dynamic_cast<engine::Sprite*>(hair);
    engine::SpriteFrame* frame = hairSprite ? hairSprite->getSpriteFrame() : nullptr;
    if (!frame) {
        engine::log("HelperShampoo: no hair picture to lather");
        return;
    }
    const engine::Size size = hair->getContentSize();
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    const engine::RefPtr<engine::RenderTexture> target =
        engine::createOwned<engine::RenderTexture>(&engine::RenderTexture::initWithWidthAndHeight, width, height);
    // A separate sprite is drawn, so the flip and the new position never touch the hair on the
    // model.
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(frame);
    if (!target || !copy) {
        engine::log("HelperShampoo: the hair picture cannot be read");
        return;
    }
    copy->setPosition(engine::Vec2(width * 0.5f, height * 0.5f));
    // Read-back rows start at the top; drawn upside down, row r lies r above the bottom edge.
    copy->setFlippedY(true);
    target->clear(0, 0, 0, 0);
    target->drawNode(copy);
    engine::RefPtr<engine::Image> image = engine::adopt(target->newImage());
    if (!image || image->isEmpty()) {
        engine::log("HelperShampoo: the hair picture cannot be read");
        return;
    }
    hairWidth = image->getWidth();
    hairHeight = image->getHeight();
    const uint8_t* pixels = image->getData();
    latherable.assign(static_cast<size_t>(hairWidth) * hairHeight, false);
    // Each pixel takes four bytes, with alpha in the last. All four limits are exclusive: (31, 31,
    // 31, 181) takes foam, while (30, 200, 200, 255) does not because one colour is too dark.
    for (size_t i = 0; i < latherable.size(); ++i) {
        const uint8_t* p = pixels + i * 4;
        latherable[i] = p[3] > 180 && p[0] > 30 && p[1] > 30 && p[2] > 30;
    }
}

// --- protocol ---

void HelperShampoo::onItemDidMovedInTarget(kids::KDTargetRectSprite*, int, kids::KDTargetRectSpriteParam param) {
    engine::Node* liveHair = modelChild("hair");
    // A step of exactly 20 is still too short. The hair is looked up on each call because it may
    // have been removed since init.
    if (!liveHair || param.deltaDistance <= kMinRubDistance) return;
    startUseSound("shampoo_use.mp3");
    // The cap only stops new bubbles; the rubbing sound has already been started above.
    if (GameController::getInstance()->foamBubbles.size() >= static_cast<size_t>(kMaxBubbles) || latherable.empty())
        return;
    makeFoam(liveHair);
}

// Adds at most one bubble per call. The sponge's working point goes from its parent's space
// through world space into the hair's own space, where it can be compared with the pixel map.
void HelperShampoo::makeFoam(engine::Node* liveHair) {
    ModelRole* model = modelRole();
    if (!model || !toolSprite || !toolSprite->getParent() || shampooIndex < 0) return;
    const engine::Vec2 spot = toolSprite->getPosition() + CFVec2(28, 56);
    const engine::Vec2 world = toolSprite->getParent()->convertToWorldSpace(spot);
    const engine::Vec2 p = liveHair->convertToNodeSpace(world);
    const engine::Size box = liveHair->getBoundingBox().size;
    if (!engine::Rect(0, 0, box.width, box.height).containsPoint(p)) return;

    const long x = std::lround(p.x);
    const long y = std::lround(p.y);
    // The far edges round onto a column or row past the picture.
    if (x < 0 || y < 0 || x >= hairWidth || y >= hairHeight) return;
    // Rows are stored one after another from the bottom: with a width of 400, point (5, 2) is
    // entry 2 * 400 + 5 = 805. Points at a height of 970 or more get no foam.
    if (!latherable[static_cast<size_t>(y) * static_cast<size_t>(hairWidth) + static_cast<size_t>(x)] || !(p.y < 970))
        return;

    char picture[32];
    std::snprintf(picture, sizeof picture, "bubble_%d.png", shampooIndex);
    engine::Sprite* bubble = engine::Sprite::create(picture);
    if (!bubble) return;
    // The bubble sits on the hair point that was tested.
    const engine::Vec2 at = model->convertToNodeSpace(liveHair->convertToWorldSpace(p));
    bubble->setPosition(at);

    engine::Vector<engine::Node*>& foam = GameController::getInstance()->foamBubbles;
    // The spacing goes through CFVec2 like the sponge offset, so it is in layout units. A bubble
    // exactly this far from another is still accepted.
    const float spacing = CFVec2(kBubbleSpacing, 0).x;
    bool tooClose = false;
    for (engine::Node* other : foam) {
        const float distance = other->getPosition().distance(at);
        engine::logDetail("onItemDidMovedInTarget  distance = %f", distance);
        if (distance < spacing) tooClose = true;
    }
    if (tooClose) return;
    // As a child of the model the bubble shares its parent's space with the stored position, which
    // the distance test above depends on.
    model->addChild(bubble, kBubbleZOrder);
    bubble->setScale(0.0f);
    bubble->runAction(engine::ScaleTo::create(kBubbleGrowSeconds, kBubbleScale));
    foam.pushBack(bubble);
}

void HelperShampoo::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}

bool HelperShampoo::onItemDidEndedInTarget(kids::KDTargetRectSprite*, int) { return true; }

void HelperShampoo::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) {}

void HelperShampoo::itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch*) {
    if (!isBottle(sprite)) return;
    kids::KDAudioPlayer::getInstance()->playEffect("shampoo_pick.mp3");
    sprite->setScale(kPickedBottleScale);
}

void HelperShampoo::itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch*) {
    if (isBottle(sprite)) {
        sprite->setScale(1.0f);
        return;
    }
    // The visible shadow doubles as a flag for the first move of a drag: once it is hidden, later
    // moves skip the reordering.
    if (sprite && sprite == toolSprite && spongeShadow && spongeShadow->isVisible()) {
        if (engine::Node* parent = sprite->getParent()) parent->reorderChild(sprite, 1);
        spongeShadow->setVisible(false);
    }
}

void HelperShampoo::itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch*) {
    if (isBottle(sprite)) {
        sprite->setScale(1.0f);
        // This number goes straight into the bubble's file name, so the bottle tags must lie 1 to
        // 3 above TAG_SPA_TOOL.
        shampooIndex = sprite->getTag() - TAG_SPA_TOOL;
        if (toolSprite) {
            // A second tap during the hops would otherwise start from mid-air; stopping and
            // returning to the start location keeps the sponge from drifting.
            toolSprite->stopAllActions();
            toolSprite->setPosition(toolSprite->getStartLocation());
            // Three hops in place: the sponge is ready.
            toolSprite->runAction(
                engine::JumpBy::create(kHopSeconds, engine::Vec2(0, 0), CFVec2(kHopHeight, 0).x, kHops));
        }
    } else if (sprite && sprite == toolSprite) {
        if (spongeShadow) spongeShadow->setVisible(true);
        if (showerHead) {
            // The shower washes what is there now; foam made later waits for the next release.
            showerHead->removeAllTargetRects();
            // This is a copy of the list, so it stays the same while the targets are added, even
            // if the shared list changes.
            const engine::Vector<engine::Node*> foam = GameController::getInstance()->foamBubbles;
            showerHead->addTargetRects(foam.asStdVector());
        }
        stopUseSound();
    }
    // Lifts the block set in init once a bottle has been released.
    if (toolSprite) toolSprite->setTouchable(true);
}

// A cancelled sponge touch brings the shadow back and stops the sound but leaves the shower's
// targets as they were; only a release refreshes them.
void HelperShampoo::itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch*) {
    if (isBottle(sprite)) {
        sprite->setScale(1.0f);
        shampooIndex = sprite->getTag() - TAG_SPA_TOOL;
    } else if (sprite && sprite == toolSprite) {
        if (spongeShadow) spongeShadow->setVisible(true);
        stopUseSound();
    }
}

void HelperShampoo::onItemClicked(kids::KDSprite*) {}

#pragma once
#include "engine/base/RefPtr.h"
#include "framework/sprites/KDSprite.h"
#include "framework/sprites/KDTargetRectSpriteDelegate.h"

#include <string>
#include <vector>

namespace kids {

/// A draggable sprite that reports to its target delegate when its working spot (the
/// collision rectangle) meets, leaves or is released over one of its target rectangles.
class KDTargetRectSprite : public KDSprite {
public:
    /// Returns an autoreleased sprite, or null when the picture cannot be loaded.
    static KDTargetRectSprite* create(const std::string& fileName);

    // --- targets (world coordinates; the index is the place in the list) ---
    void addTargetRect(const engine::Rect& worldRect);
    /// The node's content box at its current place (not scaled); later movement is not followed.
    void addTargetRect(engine::Node* node);
    void addTargetRects(const std::vector<engine::Node*>& nodes);
    /// Later targets move down by one.
    void removeTargetRect(int index);
    void removeAllTargetRects();
    const std::vector<engine::Rect>& getTargetRects() const { return m_targetRects; }
    /// A copy of the totals of target `index` (zeroed for a bad index).
    KDTargetRectSpriteParam getTargetParam(int index) const;
    int getCurrentTargetIndex() const { return m_currentTargetIndex; }

    /// The working spot in the sprite's own coordinates; ignored when its width or height is 0.
    void setCollisionRect(const engine::Rect& rect);
    const engine::Rect& getCollisionRect() const { return m_collisionRect; }

    /// Also becomes the sprite delegate and a touch delegate. Not owned.
    void setKDTargetRectSpriteDelegate(KDTargetRectSpriteDelegate* delegate);
    KDTargetRectSpriteDelegate* getKDTargetRectSpriteDelegate() const { return m_targetDelegate; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    friend struct engine::Creation;
    KDTargetRectSprite() = default;
    void _onTouchEndedFunction() override;
    void _onApplicationWillEnterForeground(engine::Ref* sender) override;

private:
    /// The working spot in world coordinates: origin converted, size neither scaled nor rotated.
    engine::Rect _getActionRectWorld() const;
    /// The first target the working spot meets (edges included), or -1.
    int firstHitTarget() const;
    void reportEnd();

    std::vector<engine::Rect> m_targetRects;
    std::vector<KDTargetRectSpriteParam> m_targetParams;
    KDTargetRectSpriteDelegate* m_targetDelegate = nullptr;
    int m_currentTargetIndex = -1;
    int m_lastMoveTime = 0;
    engine::Rect m_collisionRect;
};

} // namespace kids

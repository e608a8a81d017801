/*
 * Each override appends one string to a shared list in call order, joined with the target index
 * where there is one, and the moved-in report also stores its parameter in a second list. Two
 * optional hooks run after their call is written down, so a test can act on the sprite from inside
 * the callback and any calls this sets off land behind the one that caused them. Nothing here
 * empties the lists; a test that wants a fresh start clears them itself.
 */
#pragma once
// A delegate of the sprite family that writes every call down as a short word, so a
// test can compare the whole conversation at once.
#include "engine/events/Touch.h"
#include "framework/sprites/KDTargetRectSprite.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class RecordingSpriteDelegate : public kids::KDTargetRectSpriteDelegate {
public:
    void itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) override { calls.push_back("began"); }
    void itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) override { calls.push_back("moved"); }
    void itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) override { calls.push_back("ended"); }
    void itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch* touch) override {
        // The pointer is not kept, so the separate word is the only trace of a cancel that came
        // without a touch.
        calls.push_back(touch ? "cancel" : "cancel(null)");
    }
    void onItemBackToStartLocation(kids::KDSprite*) override { calls.push_back("back"); }
    void onItemClicked(kids::KDSprite*) override { calls.push_back("clicked"); }
    void onItemBecomeActive(kids::KDSprite*) override { calls.push_back("active"); }
    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override {
        calls.push_back("in:" + std::to_string(index));
        // Grows only here, so entry n belongs to the n-th "in:" word, not to the n-th call.
        params.push_back(param);
        // Calling an empty std::function throws, hence the check first.
        if (onIn) onIn(sprite, index);
    }
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override {
        calls.push_back("out:" + std::to_string(index));
        if (onOut) onOut(sprite, index);
    }
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite*, int index) override {
        calls.push_back("endIn:" + std::to_string(index));
        return true;
    }
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) override { calls.push_back("endNone"); }

    /// The calls, leaving out the plain touch phases (began/moved/ended).
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const std::string& c : calls) {
            // Cancels stay in: began, in:0, cancel gives in:0, cancel.
            if (c != "began" && c != "moved" && c != "ended") out.push_back(c);
        }
        return out;
    }
    int count(const std::string& word) const {
        int n = 0;
        // Compares whole words: "cancel" does not count "cancel(null)".
        for (const std::string& c : calls) n += c == word ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<kids::KDTargetRectSpriteParam> params;
    std::function<void(kids::KDTargetRectSprite*, int)> onIn;
    std::function<void(kids::KDTargetRectSprite*, int)> onOut;
};

} // namespace testsupport

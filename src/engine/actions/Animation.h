#pragma once
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

/// The frames of a frame animation, the delay of each, and how often it plays.
class Animation : public Ref {
public:
    /// Autoreleased.
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    /// Adds the whole picture as a frame; a picture that doesn't load is skipped (one log line).
    void addSpriteFrameWithFile(const std::string& fileName);
    const std::vector<SpriteFrame*>& getFrames() const { return m_frames.asStdVector(); }

    /// Seconds each frame stays.
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    /// One loop's length: frames × delay.
    float getDuration() const { return m_delayPerUnit * static_cast<float>(m_frames.size()); }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    /// Show the sprite's original frame again when the animation stops.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

private:
    Animation() = default;
    friend struct Creation;
    Vector<SpriteFrame*> m_frames;
    float m_delayPerUnit = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine

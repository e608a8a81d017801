#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
// KDScribbleNode: the paintable layer the model wears. A canvas (child, centred in the
// node), a brush painter and named target pictures; tools paint in world points and ask
// how much of the last added target is covered.
//
//   --- creation ---  create(width, height); content size = that, anchor at the centre
//   --- brush ---     setBrush (picture + type, or type only)
//   --- targets ---   addTarget (measures the target's coloured pixels), useTarget, showTarget
//   --- painting ---  paint (world points)
//   --- coverage ---  calcutePixel, paintPercent, easePercent
#include "engine/scene/Node.h"
#include "framework/painting/Scribble.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class RenderTexture;
class Sprite;
} // namespace engine

namespace kids {

class KDScribbleNode : public engine::Node {
public:
    // --- creation ---
    /// Autoreleased; null when the canvas cannot be made.
    static KDScribbleNode* create(int width, int height);
    using engine::Node::init;
    virtual bool init(int width, int height);
    ~KDScribbleNode() override;

    /// The canvas; callers clear it to remove all painting.
    engine::RenderTexture* getRender() const { return m_canvas; }
    Scribble* getScribble() const { return m_scribble.get(); }

    // --- brush ---
    /// Logs a warning on every call. False for an empty name or a picture that does not
    /// load (the brush stays as it was).
    bool setBrush(const std::string& brushFile, Scribble::BrushType type);
    /// Only sets the type.
    bool setBrush(Scribble::BrushType type);
    /// Does nothing.
    bool useBrush();

    // --- targets (positions in canvas coordinates, origin at its bottom-left) ---
    /// Stores the picture under its name at the canvas centre (replacing a sprite of that
    /// name) and makes its coloured-pixel count the total coverage is measured against.
    /// False when the picture does not load (nothing changes).
    bool addTarget(const std::string& targetFile);
    bool addTarget(const std::string& targetFile, const engine::Vec2& position);
    /// Makes the stored picture the painter's target. False (one log line) for a name never added.
    bool useTarget(const std::string& targetFile);
    bool useTarget(const std::string& targetFile, const engine::Vec2& position);
    /// Draws the whole stored picture into the canvas at once.
    void showTarget(const std::string& targetFile);
    /// The stored sprite of that name, or null.
    engine::Sprite* getTargetSprite(const std::string& targetFile) const;

    // --- painting (world points) ---
    void paint(const engine::Vec2& point);
    void paint(const engine::Vec2& from, const engine::Vec2& to);
    void paint(const std::vector<engine::Vec2>& points);

    // --- coverage ---
    /// Counts pixels with alpha above 10 and some colour; logs both counts; releases `image`.
    int calcutePixel(engine::Image* image);
    /// Coloured canvas pixels ÷ the target total (0 when the total is 0).
    float paintPercent();
    /// 1 − paintPercent (1 when the target total is 0).
    float easePercent();
    int getTargetPixelTotal() const { return m_targetPixelTotal; }

protected:
    friend struct engine::Creation;
    KDScribbleNode();

private:
    void storeTarget(const std::string& targetFile, engine::Sprite* sprite);
    engine::Sprite* findTarget(const std::string& targetFile, const char* operation) const;
    int measureTarget(engine::Sprite* sprite);
    /// Coloured canvas pixels, or -1 when the canvas cannot be read.
    int countCanvas();
    int countAndReport(const uint8_t* rgba, size_t pixelCount) const;

    std::unique_ptr<Scribble> m_scribble;
    engine::RefPtr<engine::RenderTexture> m_canvas;
    std::map<std::string, engine::RefPtr<engine::Sprite>> m_targets;
    int m_targetPixelTotal = 1;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_readback;
};

namespace detail {
/// Pixels of tightly packed RGBA bytes whose alpha is above 10 and whose colour is not black.
long countColouredPixels(const uint8_t* rgba, size_t pixelCount);
} // namespace detail

} // namespace kids

// HelperMakeUpBrush: the one design behind the six make-up brush helpers. A brush
// paints, on every move of a drag, a stroke along its tip's path into the model's
// make-up layer of its kind; the layer shows the pattern picked for that kind where
// the stroke passed. Pick sound at touch began, use sound looping while dragged.
// No coverage is measured: no make-up step ever counts as finished. The first move
// of a drag paints the tip's spot only (see itemTouchDidMoved).
#pragma once
#include "engine/math/Vec2.h"
#include "game/tools/ToolHelper.h"

namespace kids {
class KDScribbleNode;
class KDTargetRectSprite;
} // namespace kids

class HelperMakeUpBrush : public ToolHelper {
public:
    /// What tells the six brushes apart.
    struct Traits {
        const char* kind;      ///< the make-up kind, also the model layer's name
        const char* pickSound; ///< played once when the brush is touched
        const char* useSound;  ///< looped while the brush is dragged
        engine::Vec2 tip;      ///< the painting point from the picture's centre, design units
    };

    /// Binds the brush and the layer it paints; the layer's rectangle becomes the
    /// brush's only target. A null layer leaves the brush painting nothing.
    void init(kids::KDTargetRectSprite* tool, kids::KDScribbleNode* layer);

    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    const Traits& getTraits() const { return m_traits; }
    kids::KDScribbleNode* getMakeUpLayer() const { return makeUpLayer; }
    /// The tip offset in the current layout (doubled with high-resolution resources).
    engine::Vec2 tipOffset() const;

protected:
    explicit HelperMakeUpBrush(const Traits& traits) : m_traits(traits) {}

    /// The one layer this brush paints. Not owned: the model owns it.
    kids::KDScribbleNode* makeUpLayer = nullptr;

private:
    Traits m_traits;
};

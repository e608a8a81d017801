#pragma once
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "framework/scenes/KDLayer.h"

namespace kids {

class KDStepLayer;

/// Shows a sequence of step layers one at a time. The steps array holds a
/// reference to every step; the current step is also a child.
class KDOperateLayer : public KDLayer {
public:
    static KDOperateLayer* create();

    void doFirstStep(KDStepLayer* step);
    void setNextStep(KDStepLayer* step);
    void oneStepEnd(KDStepLayer* step);
    void next(bool removeCurrent);
    void preLayer();

    virtual void doNextStep(bool removeCurrent);
    /// Hooks of a concrete step scene; nothing here.
    virtual void completeAllStep() {}
    virtual void completeOneStep(int stepIndex, int stepTag) {
        (void)stepIndex;
        (void)stepTag;
    }

    int getCurrentStepIndex() const { return m_currentStepIndex; }
    KDStepLayer* getCurrentStep() const { return m_currentStep; }
    KDStepLayer* getPendingStep() const { return m_nextStep; }
    const engine::Vector<KDStepLayer*>& getSteps() const { return m_steps; }

protected:
    friend struct engine::Creation;
    KDOperateLayer() = default;

    int m_currentStepIndex = -1;
    KDStepLayer* m_currentStep = nullptr;
    KDStepLayer* m_nextStep = nullptr;
    engine::Vector<KDStepLayer*> m_steps;
};

} // namespace kids

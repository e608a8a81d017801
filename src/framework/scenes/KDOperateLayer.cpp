#include "framework/scenes/KDOperateLayer.h"

#include "framework/scenes/KDStepLayer.h"

namespace kids {

KDOperateLayer* KDOperateLayer::create() { return engine::create<KDOperateLayer>(); }

void KDOperateLayer::doFirstStep(KDStepLayer* step) {
    if (!step) return;
    if (!m_steps.contains(step)) m_steps.pushBack(step);
    addChild(step);
    m_currentStep = step;
    m_currentStepIndex = 0;
}

void KDOperateLayer::setNextStep(KDStepLayer* step) {
    if (!step || m_steps.contains(step)) return;
    m_steps.pushBack(step);
    m_nextStep = step;
}

void KDOperateLayer::oneStepEnd(KDStepLayer* step) {
    const int index = m_currentStep ? static_cast<int>(m_steps.getIndex(m_currentStep)) : -1;
    const int tag = m_currentStep ? m_currentStep->getTag() : engine::Node::kInvalidTag;
    completeOneStep(index, tag);
    setNextStep(step);
}

void KDOperateLayer::doNextStep(bool removeCurrent) {
    if (m_currentStep) {
        // The array may hold the only other reference: keep the step alive until both are done.
        const engine::RefPtr<KDStepLayer> old = m_currentStep;
        old->removeFromParentAndCleanup(true);
        if (removeCurrent) m_steps.eraseObject(old);
        m_currentStep = nullptr;
    }
    m_currentStep = m_nextStep;
    m_nextStep = nullptr;
    if (!m_currentStep) return;
    m_currentStepIndex = static_cast<int>(m_steps.getIndex(m_currentStep));
    addChild(m_currentStep);
}

void KDOperateLayer::next(bool removeCurrent) {
    // A loop rather than the recursion "set the following step, then next again".
    for (;;) {
        if (m_nextStep) {
            doNextStep(removeCurrent);
            return;
        }
        const long index = m_currentStep ? m_steps.getIndex(m_currentStep) : -1;
        if (index + 1 >= static_cast<long>(m_steps.size())) {
            completeAllStep();
            return;
        }
        m_nextStep = m_steps.at(static_cast<size_t>(index + 1));
    }
}

void KDOperateLayer::preLayer() {
    const int previous = m_currentStepIndex - 1;
    if (previous < 0 || previous >= static_cast<int>(m_steps.size())) return;
    m_currentStepIndex = previous;
    m_nextStep = m_steps.at(static_cast<size_t>(previous));
    if (m_currentStep) {
        const engine::RefPtr<KDStepLayer> old = m_currentStep;
        old->removeFromParentAndCleanup(true);
        m_steps.eraseObject(old);
    }
    m_currentStep = m_nextStep;
    // The step is current now; leaving it pending too would make the next next() re-add it.
    m_nextStep = nullptr;
    addChild(m_currentStep);
}

} // namespace kids

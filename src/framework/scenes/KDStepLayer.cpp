/*
 * Creates a step tied to its owner and reports the step's end to that owner, which must still be
 * alive then; with a null owner the report is dropped.
 */
#include "framework/scenes/KDStepLayer.h"

#include "framework/scenes/KDOperateLayer.h"

namespace kids {

KDStepLayer* KDStepLayer::create(KDOperateLayer* owner) {
    KDStepLayer* step = new KDStepLayer(owner);
    if (!step->init()) {
        delete step;
        return nullptr;
    }
    step->autorelease();
    return step;
}

void KDStepLayer::OperateEnd(KDStepLayer* next) {
    if (m_operateLayer) m_operateLayer->oneStepEnd(next);
}

} // namespace kids

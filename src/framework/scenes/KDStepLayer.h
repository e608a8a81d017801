#pragma once
#include "framework/scenes/KDLayer.h"

namespace kids {

class KDOperateLayer;

/// One step of a KDOperateLayer; the owner is not retained.
class KDStepLayer : public KDLayer {
public:
    static KDStepLayer* create(KDOperateLayer* owner);
    /// Tells the owner this step is done and which step follows (null: the next in order).
    void OperateEnd(KDStepLayer* next);
    KDOperateLayer* getOperateLayer() const { return m_operateLayer; }

protected:
    explicit KDStepLayer(KDOperateLayer* owner) : m_operateLayer(owner) {}

    KDOperateLayer* m_operateLayer;
};

} // namespace kids

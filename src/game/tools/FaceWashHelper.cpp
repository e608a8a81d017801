/*
 * Looks up the two face layers and turns each "finished" notification into a flag that can be
 * queried later.
 */
#include "game/tools/FaceWashHelper.h"

#include "engine/base/NotificationCenter.h"
#include "game/tools/HelperMask.h"
#include "game/tools/HelperSoap.h"

void FaceWashHelper::watchFaceSteps() {
    dirtLayer = modelLayer("render_dirty");
    maskLayer = modelLayer("render_mask");
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // Both lambdas capture this, so the subscriptions must end before the helper does.
    centre->addObserver(
        this, [this](engine::Ref* sender) { _onSoapNotityed(sender); }, HelperSoap::kFinishedNotification, nullptr);
    centre->addObserver(
        this, [this](engine::Ref* sender) { _onMaskNotityed(sender); }, HelperMask::kFinishedNotification, nullptr);
}

void FaceWashHelper::_onSoapNotityed(engine::Ref*) { soapFinished = true; }

void FaceWashHelper::_onMaskNotityed(engine::Ref*) { maskFinished = true; }

// FaceWashHelper: what the shower head and the face towel share. Both take the soap
// foam ("render_dirty") and the face mask ("render_mask") off the face, and both learn
// from the soap and the mask when those steps are done.
#pragma once
#include "game/tools/ToolHelper.h"

class FaceWashHelper : public ToolHelper {
public:
    void _onSoapNotityed(engine::Ref* sender);
    void _onMaskNotityed(engine::Ref* sender);

    bool isSoapFinished() const { return soapFinished; }
    bool isMaskFinished() const { return maskFinished; }

protected:
    FaceWashHelper() = default;

    /// Finds the model's foam and mask layers and subscribes to the soap's and the mask's
    /// "finished" notifications (ToolHelper drops the subscriptions).
    void watchFaceSteps();

    kids::KDScribbleNode* dirtLayer = nullptr;
    kids::KDScribbleNode* maskLayer = nullptr;
    bool soapFinished = false;
    bool maskFinished = false;
};

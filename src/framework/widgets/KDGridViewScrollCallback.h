#pragma once

namespace kids {

/// Optional listener of a grid view's content offset.
class KDGridViewScrollCallback {
public:
    virtual ~KDGridViewScrollCallback() = default;
    /// Every scroll step of the grid's scroll view.
    virtual void onGridViewScroll(float offsetX, float offsetY) = 0;
    /// After each layout and after each snap or step has finished.
    virtual void onGridViewAdjusted(float offsetX, float offsetY) = 0;
};

} // namespace kids

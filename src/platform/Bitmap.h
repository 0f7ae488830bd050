#pragma once
// A display node that shows a BitmapData at its pixel size (one pixel per unit of its own space).
// Its whole rectangle counts for hit testing.

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"

namespace platform {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false);

    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr d);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);

    Rect contentBounds() const override;
    bool hitsContent(Point local) const override;
    void renderContent(Renderer& renderer) const override;

private:
    BitmapDataPtr data_;
    bool smoothing_;
};

}  // namespace platform

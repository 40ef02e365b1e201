#pragma once

#include "display/BitmapData.h"
#include "display/Image.h"

#include <memory>

namespace display {

// The picture element of the classic display: shows shared decoded pixels at their size
// (width and height set through the scale), with a smoothing flag kept for its users.
class Bitmap : public Image {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData);

    std::string_view kindName() const override { return "Bitmap"; }
    const MemberTable& members() const override;

    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing) { smoothing_ = smoothing; }

protected:
    // A lost drawing context is mended here, from the pixels kept on the CPU, before drawing.
    void paintContent(Painter& painter, const Matrix& toScreen, double alpha) const override;

private:
    std::shared_ptr<BitmapData> bitmapData_;
    bool smoothing_ = false;
};

} // namespace display

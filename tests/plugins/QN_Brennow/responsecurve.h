// The response view's curve as a recording holds it: its points in pixels and the level in
// dB that each point's row stands for.
#pragma once

#include "palette.h"

#include "vstgui/recordingdrawcontext.h"

#include <vector>

class ResponseCurve
{
public:
    // The polyline that view drew in the data colour over its y range of -40..5 dB.
    ResponseCurve(const RecordingDrawContext& drawn, const CView* view) : size(view->getViewSize())
    {
        for (const DrawOp& line : drawn.opsOf(view))
        {
            if (line.kind != DrawOp::Line || line.frameColor != kDataColor)
                continue;
            if (points.empty())
                points.push_back(line.points[0]);
            points.push_back(line.points[1]);
        }
    }

    // Within half a pixel's worth of dB (0.22 dB) of the level point q was drawn for.
    float dB(size_t q) const
    {
        return kTop - static_cast<float>(points.at(q).y - size.top) * (kTop - kBottom) /
                          static_cast<float>(size.getHeight() - 1);
    }

    std::vector<CPoint> points;

private:
    static constexpr float kTop = 5.f;
    static constexpr float kBottom = -40.f;
    CRect size;
};

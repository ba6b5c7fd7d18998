// CAnalogVuMeter: the needle of an analogue meter, swinging about a pivot below the view.
#include "analogvumeter.h"

#include "fastsine.h"
#include "minmax.h"
#include "settings.h"

#include <cmath>

namespace
{
const CColor kNeedleColor(0, 0, 0, 150);
} // namespace

CAnalogVuMeter::CAnalogVuMeter(const CRect& size, const int32_t& radius)
    : CView(size), radius(radius), needleValue(0.f)
{
    // The angle at which the tip reaches the view's edge. The sine is limited to -1..1,
    // so a needle too short to reach the edge still gets an angle.
    const float edgeSine =
        static_cast<float>(0.5 * size.getWidth()) / static_cast<float>(radius);
    halfAngle = std::asin(minFloat(maxFloat(edgeSine, -1.f), 1.f));
}

void CAnalogVuMeter::draw(CDrawContext* context)
{
    const float angle = halfAngle * 2.f * (needleValue - 0.5f);
    const float sine = fastSin(angle);
    const float cosine = fastCos(angle);
    const CCoord centre = (size.left + size.right) / 2;
    const float length = static_cast<float>(radius);
    const float inner = static_cast<float>(radius - getHeight());
    context->setDrawMode(kAntiAliasing);
    context->setLineWidth(1);
    context->setLineStyle(kLineSolid);
    context->setFrameColor(kNeedleColor);
    context->moveTo(CPoint(centre + sine * length, size.top + length - cosine * length));
    context->lineTo(CPoint(centre + sine * inner, size.bottom));
    setDirty(false);
}

void CAnalogVuMeter::setNeedleValue(float value)
{
    if (changeTo(needleValue, value))
        setDirty();
}

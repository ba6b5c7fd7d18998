// C3DPlot: base of a control showing a 3-D scene: view angles, perspective projection,
// background.
#include "3dplot.h"

#include "minmax.h"
#include "palette.h"
#include "settings.h"

#include <cmath>

namespace
{
// Far enough that the whole cube -1..1 projects: its depth never goes below -sqrt(3).
constexpr float kDefaultDistance = 2.f;
} // namespace

C3DPlot::C3DPlot(const CRect& size, CControlListener* listener, int32_t tag,
                 CBitmap* background)
    : CControl(size, listener, tag, background), plotColor0(kDataColor),
      plotColor1(kFillColor), plotColor2(kBackColor)
{
    // Inside the constructor, the viewChanged call reaches only the empty base version, not a
    // subclass's.
    C3DPlot::setViewAngles(0.f, 0.f, kDefaultDistance);
    setMouseEnabled(false);
    setTransparency(true);
}

void C3DPlot::draw(CDrawContext* context)
{
    // The colour is filled only when the control is opaque; a transparent plot shows what lies
    // behind it.
    if (!getTransparency())
    {
        context->setDrawMode(kAliasing);
        context->setFillColor(plotColor2);
        context->drawRect(size, kDrawFilled);
    }
    if (pBackground)
        pBackground->draw(context, size, CPoint(0, 0), 1.f);
    setDirty(false);
}

void C3DPlot::setPlotColor0(const CColor& color)
{
    if (changeTo(plotColor0, color))
        setDirty();
}

void C3DPlot::setPlotColor1(const CColor& color)
{
    if (changeTo(plotColor1, color))
        setDirty();
}

void C3DPlot::setPlotColor2(const CColor& color)
{
    if (changeTo(plotColor2, color))
        setDirty();
}

void C3DPlot::setViewAngles(float azimuth, float elevation, float distance)
{
    // Sines and cosines are cached once per view, so project, called for each point, does no
    // trigonometry.
    cosAzimuth = std::cos(azimuth);
    sinAzimuth = std::sin(azimuth);
    cosElevation = std::cos(elevation);
    sinElevation = std::sin(elevation);
    viewDistance = distance;
    viewChanged();
    setDirty();
}

CPoint C3DPlot::project(float x, float y, float z)
{
    // The point is first turned about the vertical axis by the azimuth, then tilted about the
    // horizontal axis by the elevation.
    const float turnedX = cosAzimuth * x + sinAzimuth * z;
    const float u = -sinAzimuth * x + cosAzimuth * z;
    const float tiltedY = u * sinElevation + cosElevation * y;
    const float depth = u * cosElevation - sinElevation * y;
    // Points at depth 0 keep scale 1, and a depth equal to the distance halves their size: with
    // distance 2, depth 2 gives a scale of 0.5.
    const float scale = viewDistance / (depth + viewDistance);
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    // In a 200 by 100 view, half is 50, so a point at x = 1 and depth 0 lands 50 pixels right of
    // the centre.
    const float half = minFloat(width, height) / 2.f;
    // The y offset is subtracted because pixel rows grow downward while scene y points up.
    return CPoint(size.left + getWidth() / 2 + std::trunc(turnedX * scale * half),
                  size.top + getHeight() / 2 - std::trunc(tiltedY * scale * half));
}

// CMyVSTEditor of QN_Ferravel: the stereo placement window.
#include "myvsteditor.h"

#include "myvstplugin.h"

#include "normalised.h"

namespace Ferravel
{
namespace
{
// Each source's marker and the parameters it edits.
struct SourceMarker
{
    int32_t azimuth;
    int32_t elevation;
    int32_t active;
    int32_t width;
};
constexpr SourceMarker kSourceMarkers[] = {
    {kAzimuthL, kElevationL, kActiveL, kWidthL},
    {kAzimuthR, kElevationR, kActiveR, kWidthR},
};
// A dragged source settles on the horizon when the pointer comes near it.
constexpr uint16_t kSourceMarkerFlags = kMarkerVisible | kMarkerSnapToZeroY;

// The plot covers the picture's degree grid: azimuth and elevation -60..60.
constexpr CCoord kPlotLeft = 27, kPlotTop = 21, kPlotRight = 392, kPlotBottom = 234;
constexpr float kMaxDegrees = 60.f;
// The circle of a source at full width, and the reach of a press that takes it.
constexpr int8_t kSourceRadius = 30;
} // namespace

CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}

void CMyVSTEditor::addControls(CFrame* frame)
{
    // Transparent and without grid, labels or frame: the picture shows through, and the plot
    // draws only the sources and the cross-hair.
    placementPlot = new CFerravelPlot(CRect(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom), this,
                                      -1, nullptr);
    placementPlot->setXRange(-kMaxDegrees, kMaxDegrees);
    placementPlot->setYRange(-kMaxDegrees, kMaxDegrees);
    placementPlot->setXGridStep(0);
    placementPlot->setYGridStep(0);
    placementPlot->setFrameVisible(false);
    for (const SourceMarker& source : kSourceMarkers)
        placementPlot->addMarker(source.azimuth, source.elevation, source.active, source.width,
                                 kSourceMarkerFlags);
    placementPlot->setMarkerRadius(kSourceRadius);
    placementPlot->setXLabelsVisible(false);
    placementPlot->setYLabels(false, false);
    placementPlot->setCursorEnabled(true);
    frame->addView(placementPlot);
}

void CMyVSTEditor::clearControls()
{
    placementPlot = nullptr;
}

void CMyVSTEditor::applyParameter(VstInt32 index, float value)
{
    // The processor places a source at most 60 degrees out and counts NaN as the minimum;
    // limited alike, a marker sits where its source is heard.
    placementPlot->setMarkerParameter(index, limitNormalised(value));
}
} // namespace Ferravel

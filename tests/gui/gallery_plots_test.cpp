// Gallery: the plot frame in its three modes, its markers and cross-hair, the bar meters,
// the gain meter and the history graph painted with cairo into PNG files in the build
// folder, to be looked at.
#include "palette.h"
#include "plotaxes.h"
#include "vudragmeter.h"
#include "vumeter.h"
#include "xygraph.h"

#include "galleryfixture.h"
#include "recordinglistener.h"
#include "sharedseries.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float kPi = 3.14159265f;

// The dark panel under the controls, as the plug-ins' pictures give it.
const CColor kPanelColor(38, 42, 36, 255);

// A plot whose content is a curve through values of a function, as the plug-ins' views
// draw theirs.
class CurvePlot : public CPlotAxes
{
public:
    CurvePlot(const CRect& size, float (*function)(float), bool closed)
        : CPlotAxes(size, nullptr, -1, nullptr), function(function), closed(closed)
    {
    }
    void drawData(CDrawContext* context) override
    {
        std::vector<CPoint> points;
        for (int i = 0; i <= 200; i++)
        {
            const float x = plotMode == kPlotModeLogX
                                ? xMin * std::pow(xMax / xMin, i / 200.f)
                                : xMin + (xMax - xMin) * i / 200.f;
            points.push_back(valueToPoint(x, function(x)));
        }
        context->setDrawMode(kAntiAliasing);
        context->setLineWidth(1);
        context->setLineStyle(kLineSolid);
        context->setFrameColor(dataColor);
        context->setFillColor(dataFillColor);
        if (closed)
        {
            context->drawPolygon(points.data(), int32_t(points.size()), kDrawFilledAndStroked);
            return;
        }
        context->moveTo(points.front());
        for (const CPoint& point : points)
            context->lineTo(point);
    }

private:
    float (*const function)(float);
    const bool closed;
};

float notchResponse(float hz)
{
    float db = 0;
    for (float notch = 50; notch < 400; notch += 100)
        db -= 30.f / (1.f + std::pow((hz - notch) / 4.f, 2.f));
    return db - 40.f / (1.f + std::pow(hz / 30.f, 2.f));
}

float cardioid(float angle)
{
    const float gain = 0.5f * (1.f + std::cos(angle - kPi / 2 + kPi / 4));
    return std::max(20.f * std::log10(std::max(gain, 1e-4f)), -24.f);
}

float tilt(float hz)
{
    return -3.f * std::log2(hz / 1000.f);
}

class PlotGalleryTest : public GalleryFixture
{
protected:
    void newPanel(CCoord width, CCoord height)
    {
        newFrame(width, height);
        frame->addView(new ColourPanel(CRect(0, 0, width, height), kPanelColor));
    }
    template <typename View> View* add(View* view)
    {
        frame->addView(view);
        return view;
    }
    CVUMeter* addLoudnessMeter(const CRect& rect, float level, float peak)
    {
        CVUMeter* meter = add(new CVUMeter(rect, -48, 0, nullptr, 4));
        meter->setPeakHold(true);
        const CColor colors[] = {CColor(0, 200, 0, 255), CColor(128, 255, 0, 255),
                                 CColor(255, 160, 0, 255), CColor(255, 0, 0, 255)};
        const float limits[] = {-26, -23, -20, 160};
        for (int8_t zone = 0; zone < 4; zone++)
        {
            meter->setZoneColor(colors[zone], zone);
            meter->setZoneLimit(limits[zone], zone);
        }
        meter->setAxisColor(kMidGreyColor);
        meter->setValue(peak);
        meter->setValue(level);
        return meter;
    }
    void hover(CPlotAxes* plot, CCoord x, CCoord y)
    {
        CPoint where(x, y);
        plot->onMouseEntered(where, 0);
    }
};
} // namespace

// A response curve on a linear grid, a polar pattern with its spokes and rings, and a
// logarithmic frequency axis with the cross-hair fading the grid near it.
TEST_F(PlotGalleryTest, PlotModes)
{
    newPanel(900, 260);
    CurvePlot* linear = add(new CurvePlot(CRect(20, 20, 320, 230), notchResponse, false));
    linear->setXRange(0, 500);
    linear->setYRange(-40, 5);
    linear->setXGridStep(100);
    linear->setYGridStep(10);
    linear->setTransparency(false);

    CurvePlot* polar = add(new CurvePlot(CRect(350, 20, 560, 230), cardioid, true));
    polar->setPlotMode(kPlotModePolar);
    polar->setXRange(0, 2 * kPi);
    polar->setYRange(-24, 0);
    polar->setXGridStep(kPi / 4);
    polar->setXLabelsVisible(false);
    polar->setYGridStep(6);
    polar->setYLabels(false, false);

    CurvePlot* logarithmic = add(new CurvePlot(CRect(590, 20, 880, 230), tilt, false));
    logarithmic->setPlotMode(kPlotModeLogX);
    logarithmic->setXRange(20, 20000);
    logarithmic->setXGridOrigin(1);
    logarithmic->setXGridStep(10);
    logarithmic->setYRange(-12, 12);
    logarithmic->setYGridStep(6);
    logarithmic->setYLabels(true, true);
    logarithmic->setCursorEnabled(true);
    logarithmic->setGridHighlight(true);
    logarithmic->setTransparency(false);
    hover(logarithmic, 700, 120);
    write("plots_modes.png");
}

// Two source markers as the placement plot binds them, and a row of numbered markers:
// selected, not selected and switched off, with the cross-hair on the selected one.
TEST_F(PlotGalleryTest, MarkersAndCrossHair)
{
    newPanel(420, 260);
    RecordingListener listener;
    CPlotAxes* plot = add(new CPlotAxes(CRect(27, 21, 392, 234), &listener, -1, nullptr));
    plot->setXRange(-60, 60);
    plot->setYRange(-60, 60);
    plot->setXGridStep(30);
    plot->setYGridStep(30);
    plot->setTransparency(false);
    plot->setCursorEnabled(true);
    plot->setGridHighlight(true);
    plot->addMarker(0, 1, 2, 3, kMarkerVisible | kMarkerNumbered | kMarkerSnapToZeroY);
    plot->addMarker(4, 5, 6, 7, kMarkerVisible | kMarkerNumbered | kMarkerSnapToZeroY);
    plot->addMarker(8, 9, 10, 11, kMarkerVisible | kMarkerNumbered);
    plot->setMarkerColor(2, kSeriesColors[5]);
    plot->setMarkerParameter(0, 0.25f);
    plot->setMarkerParameter(4, 0.75f);
    plot->setMarkerParameter(9, 0.8f);
    plot->setMarkerParameter(10, 0.f);
    plot->setMarkerParameter(0, 0.25f);
    const CPoint selected = plot->getMarkerPoint(0);
    hover(plot, selected.x, selected.y);
    write("plots_markers.png");
}

// The loudness meter's pair of bars with peak hold, a true-peak meter over its peak limit,
// an inverted gain-reduction bar and the compressor's gain meter shifted by its drag value.
TEST_F(PlotGalleryTest, Meters)
{
    newPanel(330, 300);
    addLoudnessMeter(CRect(20, 10, 60, 287), -21.f, -14.5f);
    addLoudnessMeter(CRect(66, 10, 106, 287), -24.f, -19.f);

    CVUMeter* truePeak = add(new CVUMeter(CRect(130, 10, 166, 287), -36, 6, nullptr, 3));
    truePeak->setPeakHold(true);
    truePeak->setYGridStep(6);
    truePeak->setZoneColor(CColor(0, 200, 0, 255), 0);
    truePeak->setZoneLimit(-6, 0);
    truePeak->setZoneColor(CColor(128, 255, 0, 255), 1);
    truePeak->setZoneLimit(-1, 1);
    truePeak->setZoneColor(CColor(255, 0, 0, 255), 2);
    truePeak->setZoneLimit(6, 2);
    truePeak->setAxisColor(kMidGreyColor);
    truePeak->setValue(-3);
    truePeak->setPeak(8);

    CVUMeter* reduction = add(new CVUMeter(CRect(190, 10, 229, 145), -20, 0, nullptr, 1));
    reduction->setInverted(true);
    reduction->setPeakHold(true);
    reduction->setValue(-9);
    reduction->setValue(-6);

    RecordingListener listener;
    CVUDragMeter* gain =
        add(new CVUDragMeter(CRect(260, 10, 299, 145), -20, 20, &listener, 1, nullptr, 1));
    gain->setYGridStep(10);
    gain->setScaleShift(40);
    gain->setPeakHold(true);
    gain->setDragValue(0.25f);
    gain->setValue(4);
    gain->setValue(2.5f);
    write("plots_meters.png");
}

// A loudness history filled from below, a short series as bars, and a zoom rectangle
// dragged over a curve filled from above in black, as the loudness meter covers its bands.
TEST_F(PlotGalleryTest, HistoryGraphs)
{
    newPanel(820, 380);
    std::vector<float> history(3000);
    for (size_t i = 0; i < history.size(); i++)
        history[i] = -23.f + 6.f * std::sin(i * 0.004f) + 3.f * std::sin(i * 0.037f) +
                     (i % 97 == 0 ? 5.f : 0.f);
    CXYGraph* curve = add(new CXYGraph(CRect(20, 20, 393, 347), nullptr, -1, nullptr, 328));
    curve->setGraphXRange(0, 300, true);
    curve->setGraphYRange(-41, -5, true);
    curve->setXGridStep(30);
    curve->setYGridStep(2);
    curve->setYLabelOffset(23);
    curve->setTransparency(false);
    curve->setCurveBaseLevel(-41);
    const SharedSeries sharedHistory = sharedSeries(history);
    curve->setData(0.1f, 300, int32_t(history.size()), sharedHistory.data(), nullptr);

    std::vector<float> bars(24);
    for (size_t i = 0; i < bars.size(); i++)
        bars[i] = 20.f + 60.f * std::fabs(std::sin(i * 0.4f));
    CXYGraph* barGraph = add(new CXYGraph(CRect(420, 20, 800, 180), nullptr, -1, nullptr, 64));
    barGraph->setGraphXRange(0, 23, true);
    barGraph->setGraphYRange(0, 100, true);
    barGraph->setXGridStep(0);
    barGraph->setCurveBarMode(true);
    const SharedSeries sharedBars = sharedSeries(bars);
    barGraph->setData(0, 23, int32_t(bars.size()), sharedBars.data(), nullptr);

    CXYGraph* zoomed = add(new CXYGraph(CRect(420, 200, 800, 347), nullptr, -1, nullptr, 200));
    zoomed->setGraphXRange(0, 300, true);
    zoomed->setGraphYRange(-41, -5, true);
    zoomed->setXGridStep(60);
    zoomed->setYGridStep(6);
    zoomed->setCurveBaseLevel(160);
    zoomed->setDataFillColor(CColor(0, 0, 0, 255));
    zoomed->setData(0.1f, 300, int32_t(history.size()), sharedHistory.data(), nullptr);
    zoomed->setMouseEnabled(true);
    CPoint start(500, 230);
    CPoint end(620, 320);
    zoomed->onMouseDown(start, kLButton);
    zoomed->onMouseMoved(end, kLButton);
    write("plots_graphs.png");
}

// CBrennowView: the hum remover's response in dB over a linear frequency axis, with the
// notches at the hum harmonics and the DC high-pass.
#include "brennowview.h"

#include "brennowparameters.h"
#include "fastlog.h"

#include "minmax.h"
#include "settings.h"

#include <cmath>

namespace
{
// The rate the view designs its filters at, as its reciprocal.
constexpr float kInverseRate = 1e-5f;
// The processor's high-pass Q, so the curve shows what it runs.
constexpr float kHighPassQ = 0.70710677f;
// The high-pass's response is shown down to this many dB below 0.
constexpr int kFloorDb = 40;
// The axis never ends below 500 Hz, nor has grid lines closer than 100 Hz.
constexpr float kSmallestXMax = 500.f;
constexpr float kSmallestGridStep = 100.f;

// A setting within its parameter's range.
float withinRange(Brennow::Parameter parameter, float value)
{
    // A hum of 70 Hz, for one, becomes 65, the top of its range.
    const ParameterInfo& range = Brennow::kParameters[parameter];
    return clampFloat(value, range.min, range.max);
}
} // namespace

// A negative numPoints gives no points, so nothing is drawn.
CBrennowView::CBrennowView(const CRect& size, int32_t numPoints, CControlListener* listener,
                           int32_t tag, CBitmap* background)
    : CPlotAxes(size, listener, tag, background),
      curvePoints(static_cast<size_t>(maxInt(numPoints, 0)))
{
    xGridStep = 100.f;
    yGridStep = 20.f;
    xLabelsVisible = true;
    yLabelsVisible = true;
    setXRange(0, 1200);
    setYRange(-40, 5);
}

template <typename T> void CBrennowView::change(T& setting, T value)
{
    // Only a real change marks the curve for recomputing and the view for drawing.
    if (!changeTo(setting, value))
        return;
    curveDirty = true;
    setDirty(true);
}

void CBrennowView::setHarmonics(int8_t count)
{
    change(harmonics, static_cast<int8_t>(minInt(maxInt(count, 0), CBrennow::kMaxHarmonics)));
}

void CBrennowView::setGain(float dB)
{
    change(gain, withinRange(Brennow::kHumGain, dB));
}

void CBrennowView::setOddOnly(bool on)
{
    change(oddOnly, on);
}

void CBrennowView::setQ(float q)
{
    change(filterQ, maxFloat(q, CBrennow::kMinimumQ));
}

void CBrennowView::setHumFreq(float hz)
{
    change(humFreq, withinRange(Brennow::kHumFreq, hz));
}

void CBrennowView::setDCFreq(float hz)
{
    change(dcFreq, maxFloat(hz, CBrennow::kMinimumDCFreq));
}

void CBrennowView::drawData(CDrawContext* context)
{
    // Recomputed lazily, once for all the setters called since the last drawing.
    if (curveDirty)
        updateCurve();
    if (numPoints() < 1)
        return;
    context->setFrameColor(dataColor);
    context->setDrawMode(kAntiAliasing);
    context->setLineWidth(1);
    context->setLineStyle(kLineSolid);
    context->moveTo(curvePoints[0]);
    for (int32_t q = 1; q < numPoints(); q++)
        context->lineTo(curvePoints[static_cast<size_t>(q)]);
}

float CBrennowView::pointFrequency(int32_t q) const
{
    // With 200 points on 0..500 Hz, point 10 is 25 Hz and the last 497.5 Hz.
    return static_cast<float>(q) * (xMax - xMin) / static_cast<float>(numPoints()) + xMin;
}

float CBrennowView::responseAt(float hz)
{
    // Hz times 1e-5 is the fraction of a 100000 Hz rate: 250 Hz gives 0.0025.
    return responseFilter.getPowerResponse(hz * kInverseRate);
}

void CBrennowView::updateCurve()
{
    // Filters in series multiply their powers, so their responses in dB add up here, point by
    // point.
    std::vector<float> work(static_cast<size_t>(numPoints()), 0.f);
    curveDirty = false;

    const int32_t spacing = oddOnly ? 2 : 1;
    // One harmonic past the highest notch: 3 odd harmonics of 50 Hz reach 250 Hz, so top is 7 × 50
    // = 350 Hz, rounded up to 400 and raised to 500, with a grid step of 100.
    const float top = static_cast<float>(harmonics * spacing + 1) * humFreq;
    const float axisMax = maxFloat(std::ceil(top * 0.01f) * 100.f, kSmallestXMax);
    const float gridStep = maxFloat(std::ceil(axisMax * 0.001f) * 100.f, kSmallestGridStep);
    setXRange(0, axisMax);
    setXGridStep(gridStep);

    for (int32_t j = 0; j < harmonics; j++)
    {
        // Numbered as the processor's notches: 1, 3, 5… or 1, 2, 3… times the hum.
        const float f = static_cast<float>(spacing * j + 1) * humFreq;
        responseFilter.setPeaking(f * kInverseRate, gain, filterQ, 0.f, false);
        for (int32_t q = 0; q < numPoints(); q++)
            work[static_cast<size_t>(q)] += 10.f * std::log10(responseAt(pointFrequency(q)));
        // A notch narrower than the points' spacing still shows its full depth at the point
        // nearest its centre.
        const float nearest =
            std::floor((f - xMin) * static_cast<float>(numPoints()) / (xMax - xMin) + 0.5f);
        // With 200 points on 0..500 Hz, a notch at 150 Hz gives 60.5, floored to point 60.
        if (nearest >= 0.f && nearest < static_cast<float>(numPoints()))
            work[static_cast<size_t>(nearest)] = gain;
    }

    responseFilter.setHighPass(dcFreq * kInverseRate, kHighPassQ, 0.f, false);
    for (int32_t q = 0; q < numPoints(); q++)
    {
        const float x = pointFrequency(q);
        float& dB = work[static_cast<size_t>(q)];
        // The floor holds the high-pass's share at -40 dB or above, as near 0 Hz, where it passes
        // almost nothing.
        dB += flooredPowerDb<kFloorDb>(responseAt(x));
        curvePoints[static_cast<size_t>(q)] = valueToPoint(x, dB);
    }
}

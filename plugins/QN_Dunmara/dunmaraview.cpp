// CDunmaraView: the polar pick-up pattern of each of the XY tool's virtual microphones.
#include "dunmaraview.h"

#include "fastsine.h"
#include "minmax.h"
#include "QN_Kalvetti/fastexp.h"

#include <cmath>

namespace
{
constexpr float kQuarterPi = 0.78539819f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// Levels below this many dB under full scale lie at the floor.
constexpr int kFloorDb = 80;
// The curves sit under the grid: one spoke every 45 degrees, rings every 10 dB until the
// owner sets its own range.
constexpr float kSpokeStep = kQuarterPi;
constexpr float kRingStep = 10.f;
constexpr float kLowestDb = -20.f;
constexpr float kHighestDb = 10.f;
// The capsules' letters: a box this wide beside the rim, reaching this high above and low
// below the point where the capsule's direction meets it.
constexpr CCoord kLetterWidth = 14;
constexpr CCoord kLetterRise = 8;
constexpr CCoord kLetterDrop = 3;
} // namespace

CDunmaraView::CDunmaraView(const CRect& size, int32_t numMics, CControlListener* listener,
                           int32_t tag, CBitmap* background)
    : CPlotAxes(size, listener, tag, background),
      micAngles(static_cast<size_t>(maxInt(numMics, 0)), 0.f),
      curves(micAngles.size() * kPointsPerCurve)
{
    xGridStep = kSpokeStep;
    xLabelsVisible = false;
    yGridStep = kRingStep;
    yLabelsVisible = false;
    setPlotMode(kPlotModePolar);
    setXRange(0.f, kTwoPi);
    setYRange(kLowestDb, kHighestDb);
}

void CDunmaraView::setMicAngle(float radians, int8_t index)
{
    if (!isMic(index) || radians == micAngles[static_cast<size_t>(index)])
        return;
    micAngles[static_cast<size_t>(index)] = radians;
    selectedMic = index;
    curvesDirty = true;
    setDirty(true);
}

void CDunmaraView::setSelectedMic(int8_t index)
{
    if (!isMic(index) || index == selectedMic)
        return;
    selectedMic = index;
    setDirty(true);
}

void CDunmaraView::drawData(CDrawContext* context)
{
    if (curvesDirty)
        updateCurves();
    context->setFrameColor(dataColor);
    context->setFillColor(dataFillColor);
    context->setDrawMode(kAntiAliasing);
    for (int32_t mic = 0; mic < numMics(); mic++)
    {
        context->setLineWidth(1);
        context->drawPolygon(&curves[static_cast<size_t>(mic * kPointsPerCurve)],
                             kPointsPerCurve,
                             mic == selectedMic ? kDrawFilledAndStroked : kDrawStroked);
    }
    context->setFont(kNormalFont);
    context->setFontColor(axisColor);
    drawLetter(context, "L", 3.f * kQuarterPi, -kLetterWidth, 0, kLeftText);
    drawLetter(context, "R", kQuarterPi, 0, kLetterWidth, kRightText);
}

void CDunmaraView::updateCurves()
{
    const float step = kTwoPi / static_cast<float>(kPointsPerCurve - 1);
    for (int32_t mic = 0; mic < numMics(); mic++)
    {
        // The processor's weights of the two capsules, as fast as the curve needs them.
        const float turned = micAngles[static_cast<size_t>(mic)] + kQuarterPi;
        const float weight0 = fastCos(turned);
        const float weight1 = fastSin(turned);
        CPoint* curve = &curves[static_cast<size_t>(mic * kPointsPerCurve)];
        for (int32_t j = 0; j < kPointsPerCurve; j++)
            curve[j] = patternPoint(weight0, weight1, static_cast<float>(j) * step);
    }
    curvesDirty = false;
}

// Capsule 0 is a cardioid aimed at -pi/4, capsule 1 one aimed at +pi/4. The level is drawn
// within the plot's range: what lies above it on the rim, what lies below it (down to
// the floor) at the centre.
CPoint CDunmaraView::patternPoint(float weight0, float weight1, float phi) const
{
    const float gain = 0.5f * (weight0 * (fastCos(phi + kQuarterPi) + 1.f) +
                               weight1 * (fastCos(phi - kQuarterPi) + 1.f));
    const float level = clampFloat(flooredAmplitudeDb<kFloorDb>(std::fabs(gain)), yMin, yMax);
    // Straight ahead at the top, clockwise to the right.
    return valueToPoint(kHalfPi - phi, level);
}

void CDunmaraView::drawLetter(CDrawContext* context, const char* letter, float direction,
                              CCoord left, CCoord right, CHoriTxtAlign align)
{
    const CPoint rim = valueToPoint(direction, yMax);
    context->drawString(letter,
                        CRect(rim.x + left, rim.y - kLetterRise, rim.x + right,
                              rim.y + kLetterDrop),
                        align, true);
}

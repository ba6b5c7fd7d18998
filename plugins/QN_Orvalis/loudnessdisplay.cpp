// What both loudness meters' windows show alike: bar meters set up for a scale, read-out
// labels and menus, the integrated loudness coloured against the target, time texts.
#include "loudnessdisplay.h"

#include "loudnessmeter.h"

#include "clampedtrunc.h"
#include "normalised.h"
#include "palette.h"

#include "boundedtext.h"

#include "vstgui/bitmap.h"

#include <cmath>
#include <iterator>

namespace LoudnessMeter
{
namespace
{
constexpr CColor kGreen(0, 200, 0, 255);
constexpr CColor kYellowGreen(128, 255, 0, 255);
constexpr CColor kOrange(255, 160, 0, 255);

// The loudness zones' limits until the scale replaces them; the last reaches past any level.
constexpr MeterZone kLoudnessZones[] = {
    {kGreen, -26.f}, {kYellowGreen, -23.f}, {kOrange, -20.f}, {kOverColor, 160.f}};
// The middle limit becomes the scale's true-peak limit.
constexpr MeterZone kTruePeakZones[] = {
    {kGreen, -6.f}, {kYellowGreen, -1.f}, {kOverColor, 160.f}};

// The integrated loudness below the target window.
constexpr CColor kBelowTargetColor(220, 250, 147, 255);

// The formats of the time styles, in the order of TimeStyle.
constexpr const char* kTimeFormats[] = {" %02d:%02d:%02d.%1d", " %02dh : %02dm : %02d.%1ds",
                                        " %02dh:%02dm:%02d.%1ds"};
// A TimeStyle added without a format stops the build here, because formatTime indexes kTimeFormats
// by style.
static_assert(std::size(kTimeFormats) == kNarrowTime + 1, "one format per time style");

constexpr float kSecondsPerHour = 3600.f;
constexpr float kSecondsPerMinute = 60.f;
} // namespace

// Loudness runs from -48 to 0 and keeps the meter's own grid (step 0). True peak runs from -36 to
// 6 on a 6 dB grid.
const MeterStyle kLoudnessMeter = {-48.f, 0.f, kLoudnessZones, std::size(kLoudnessZones), 0.f};
const MeterStyle kTruePeakMeter = {-36.f, 6.f, kTruePeakZones, std::size(kTruePeakZones), 6.f};

const LoudnessScale& scaleOf(float mode)
{
    // choiceIndex keeps the index inside the table, the same way the plug-in limits "Mode".
    return kLoudnessScales[choiceIndex(mode, kNumLoudnessScales)];
}

CVUMeter* createMeter(const CRect& size, const MeterStyle& style)
{
    CVUMeter* meter = new CVUMeter(size, style.min, style.max, nullptr, style.numZones);
    // Peak hold enables the mouse; switched off after it, a click keeps the peak.
    meter->setPeakHold(true);
    if (style.gridStep > 0.f)
        meter->setYGridStep(style.gridStep);
    meter->setMouseEnabled(false);
    // The meter is built with numZones zones, so the zone table's length and the meter's zone
    // count agree.
    setZones(meter, style.zones, style.numZones);
    meter->setAxisColor(kMidGreyColor);
    return meter;
}

CTextLabel* createReadout(const ReadoutLayout& layout)
{
    CTextLabel* label = new CTextLabel(layout.size, layout.text, nullptr, 0);
    label->setAntialias(true);
    label->setTransparency(true);
    label->setFont(layout.font);
    label->setHoriAlign(layout.align);
    label->setFontColor(layout.color);
    return label;
}

CMyOptionMenu* createMenu(const CRect& size, CControlListener* listener, int32_t tag,
                          const char* const* entries, int32_t count, CHoriTxtAlign align,
                          const CColor& color)
{
    CMyOptionMenu* menu = new CMyOptionMenu(size, listener, tag, nullptr, nullptr, kCheckStyle);
    // Entries are added in array order, so menu entry i stands for entries[i].
    for (int32_t i = 0; i < count; i++)
        menu->addEntry(entries[i]);
    menu->setHoriAlign(align);
    menu->setFontColor(color);
    menu->setTransparency(true);
    return menu;
}

CMyOptionMenu* createScaleMenu(const CRect& size, CControlListener* listener,
                               CHoriTxtAlign align)
{
    // Only the pointers are gathered here; the names stay in kLoudnessScales.
    const char* names[kNumLoudnessScales];
    for (int32_t i = 0; i < kNumLoudnessScales; i++)
        names[i] = kLoudnessScales[i].menuName;
    return createMenu(size, listener, kMode, names, kNumLoudnessScales, align, kDataColor);
}

CRect buttonRect(CCoord left, CCoord top, CBitmap* picture)
{
    // The bottom edge uses half the picture's height. A 40 x 60 picture at (10, 20) gives the rect
    // (10, 20, 50, 50).
    return CRect(left, top, left + picture->getWidth(), top + picture->getHeight() / 2);
}

void showScaleGrid(CPlotAxes* view, const LoudnessScale& scale)
{
    view->setYGridStep(scale.gridStep);
    view->setYLabelOffset(scale.labelOffset);
    view->setYGridOrigin(scale.gridOrigin);
}

void showScale(CVUMeter* meter, const LoudnessScale& scale)
{
    meter->setYRange(scale.axisMin, scale.axisMax);
    showScaleGrid(meter, scale);
    showZoneLimits(meter, scale);
}

float meterLevel(float level)
{
    // Infinite and NaN levels become kNoValue. Finite levels pass through unchanged, even below
    // the meter's range.
    return std::isfinite(level) ? level : COrvalis::kNoValue;
}

float amplitudeToDb(float amplitude)
{
    // The negated test also catches NaN, since every comparison with NaN is false. Zero and
    // negative amplitudes give kNoValue instead of -inf or NaN; 0.5 gives about -6.02 dB.
    if (!(amplitude > 0.f) || !std::isfinite(amplitude))
        return COrvalis::kNoValue;
    return 20.f * std::log10(amplitude);
}

void showLoudness(CVUMeter* meter, float level, float peak)
{
    meter->setValue(meterLevel(level));
    meter->setPeak(meterLevel(peak));
}

void showTruePeak(CVUMeter* meter, COrvalis& engine, int32_t channel)
{
    meter->setValue(amplitudeToDb(engine.getTruePeakLevel(channel)));
    meter->setPeak(amplitudeToDb(engine.getTruePeakHold(channel)));
}

void formatLevel(char* text, float value)
{
    // The "+" flag always writes a sign, so -23 reads "-23.0" and 1 reads "+1.0".
    boundedFormat(text, kLevelTextLength, "%+2.1f", value);
}

bool showOptionalLevel(CTextLabel* label, float value, float offset)
{
    // The test is negated so that NaN also hides the label. A value equal to kNoValue counts as
    // absent.
    if (!(value > COrvalis::kNoValue))
    {
        label->setVisible(false);
        return false;
    }
    char text[kLevelTextLength + 1];
    // The offset is added only after the absence test, so it cannot turn the no-value mark into
    // visible text.
    formatLevel(text, value + offset);
    label->setText(text);
    label->setVisible(true);
    return true;
}

CColor integratedColor(float integrated, const LoudnessScale& scale)
{
    // The bounds are inclusive. With a target of -23 and a tolerance of 1, both -24 and -22 lie
    // within, and -24.1 lies below.
    if (integrated < scale.targetLoudness - scale.tolerance)
        return kBelowTargetColor;
    if (integrated > scale.targetLoudness + scale.tolerance)
        return kOverColor;
    return kWithinColor;
}

void showIntegrated(CTextLabel* label, float integrated, const LoudnessScale& scale)
{
    // The colour changes only while the label shows, and it is judged on the value before the
    // offset is added.
    if (showOptionalLevel(label, integrated, scale.labelOffset))
        label->setFontColor(integratedColor(integrated, scale));
}

ElapsedTime splitTime(float seconds)
{
    const float t = seconds;
    // For 3725.5 s, hours = trunc(1.03) = 1, minutes = trunc(62.09 - 60) = 2, seconds =
    // trunc(3725.5 - 3600 - 120) = 5, and tenths = trunc(0.5 * 10) = 5.
    const int32_t hours = clampedTrunc(t / kSecondsPerHour);
    const int32_t minutes = clampedTrunc(t / kSecondsPerMinute - float(hours) * 60.f);
    const int32_t wholeSeconds =
        clampedTrunc(t - float(hours) * kSecondsPerHour - float(minutes) * kSecondsPerMinute);
    const int32_t tenths = clampedTrunc((t - float(clampedTrunc(t))) * 10.f);
    return {hours, minutes, wholeSeconds, tenths};
}

void formatTime(char* text, float seconds, TimeStyle style)
{
    const ElapsedTime time = splitTime(seconds);
    // Each format takes all four fields in the same order: hours, minutes, seconds, tenths.
    boundedFormat(text, kTimeTextLength, kTimeFormats[style], time.hours, time.minutes,
                  time.seconds, time.tenths);
}

void formatClockTime(char* text, float seconds)
{
    const ElapsedTime time = splitTime(seconds);
    // Tenths are dropped here. 3725.5 s gives "1:02:05" and 59.9 s gives "0:59".
    if (time.hours > 0)
        boundedFormat(text, kTimeTextLength, "%d:%02d:%02d", time.hours, time.minutes,
                      time.seconds);
    else
        boundedFormat(text, kTimeTextLength, "%d:%02d", time.minutes, time.seconds);
}
} // namespace LoudnessMeter

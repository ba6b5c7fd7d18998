// What both loudness meters' windows show alike: bar meters set up for a scale, read-out
// labels and menus, the integrated loudness coloured against the target, time texts.
#pragma once

#include "loudnessscales.h"

#include "myoptionmenu.h"
#include "vumeter.h"

#include "orvalis.h"

#include "vstgui/paramdisplay.h"

#include <cstdint>

namespace LoudnessMeter
{
// Red for what lies above its target or limit, green for what lies on target or within it.
constexpr CColor kOverColor(255, 0, 0, 255);
constexpr CColor kWithinColor(0, 255, 0, 255);

// One colour zone of a bar meter: its colour up to its limit.
struct MeterZone
{
    CColor color;
    float limit;
};

// A bar meter's scale and zones as it is built; a grid step of 0 keeps the meter's own.
struct MeterStyle
{
    float min;
    float max;
    const MeterZone* zones;
    int8_t numZones;
    float gridStep;
};

// Momentary and short-term loudness (the zone limits follow the scale) and true peak per
// channel (the middle limit follows the scale's true-peak limit).
extern const MeterStyle kLoudnessMeter;
extern const MeterStyle kTruePeakMeter;

// The scale that runs for a normalised "Mode", limited as the plug-in limits it.
const LoudnessScale& scaleOf(float mode);

// A meter with peak hold, whose clicks do not reset the peak.
CVUMeter* createMeter(const CRect& size, const MeterStyle& style);

// A read-out label: where it lies, how it reads, and its fixed text if any.
struct ReadoutLayout
{
    CRect size;
    CFontRef font;
    CHoriTxtAlign align;
    CColor color;
    const char* text;
};
// A transparent, antialiased text label, without text unless the layout gives one.
CTextLabel* createReadout(const ReadoutLayout& layout);
// A transparent menu with a check mark at the chosen entry.
CMyOptionMenu* createMenu(const CRect& size, CControlListener* listener, int32_t tag,
                          const char* const* entries, int32_t count, CHoriTxtAlign align,
                          const CColor& color);
// The "Mode" menu: the scales' names, in the lime of the read-outs (the palette's data colour).
CMyOptionMenu* createScaleMenu(const CRect& size, CControlListener* listener,
                               CHoriTxtAlign align);
// A button one frame of its two-frame picture high, its top left corner at (left, top).
CRect buttonRect(CCoord left, CCoord top, CBitmap* picture);

// Colours and limits of a bar meter's or the history's zones from a table, zone 0 first.
template <class View> void setZones(View* view, const MeterZone* zones, int8_t count)
{
    for (int8_t z = 0; z < count; z++)
    {
        view->setZoneColor(zones[z].color, z);
        view->setZoneLimit(zones[z].limit, z);
    }
}
// The scale's zone limits on a loudness meter's or the history's zones.
template <class View> void showZoneLimits(View* view, const LoudnessScale& scale)
{
    for (int8_t z = 0; z < kNumScaleZones; z++)
        view->setZoneLimit(scale.zoneLimits[z], z);
}

// Range, grid, labels and zones of the loudness meters.
void showScale(CVUMeter* meter, const LoudnessScale& scale);
// Grid and labels of a loudness plot for a scale, without its range.
void showScaleGrid(CPlotAxes* view, const LoudnessScale& scale);

// A meter's input: what is not a finite number reaches it as the engine's mark for no value,
// its floor, never as a full bar.
float meterLevel(float level);
// A linear amplitude in dB, single precision; nothing positive and finite gives the floor.
float amplitudeToDb(float amplitude);
// The level and peak of a loudness meter.
void showLoudness(CVUMeter* meter, float level, float peak);
// The true-peak level and hold of one channel.
void showTruePeak(CVUMeter* meter, COrvalis& engine, int32_t channel);

constexpr size_t kLevelTextLength = 8;
// "%+2.1f" into text of kLevelTextLength + 1 bytes.
void formatLevel(char* text, float value);
// Shows value + offset, or hides the label while the engine has no value; true when shown.
bool showOptionalLevel(CTextLabel* label, float value, float offset);
// The integrated loudness with the scale's offset, coloured by where it lies against the
// target: lighter below the window, red above, green inside it (bounds included).
void showIntegrated(CTextLabel* label, float integrated, const LoudnessScale& scale);
CColor integratedColor(float integrated, const LoudnessScale& scale);

// Whole hours, minutes, seconds and tenths of a time in seconds, split in single precision.
struct ElapsedTime
{
    int32_t hours;
    int32_t minutes;
    int32_t seconds;
    int32_t tenths;
};
ElapsedTime splitTime(float seconds);
// How a time reads: " 00:12:05.5" in the compact window, " 00h : 12m : 05.5s" in the loudness
// meter's, " 00h:12m:05.5s" under the history's pointer.
enum TimeStyle
{
    kClockTime,
    kSpacedTime,
    kNarrowTime
};
constexpr size_t kTimeTextLength = 63;
// The time into text of kTimeTextLength + 1 bytes; hours take as many digits as they need.
void formatTime(char* text, float seconds, TimeStyle style);
// Whole seconds as a clock reads them, into text of kTimeTextLength + 1 bytes: "16:40" below
// an hour, "1:00:00" from an hour on.
void formatClockTime(char* text, float seconds);
} // namespace LoudnessMeter

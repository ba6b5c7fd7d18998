// kLoudnessScales: the twelve measurement scales of the loudness meters, and the row of "Mode".
#pragma once

#include <cstdint>

constexpr int8_t kNumScaleZones = 4;

// One scale: whether the engine gates, what counts as on target, and how meters and the
// history graph are ranged, gridded, labelled and coloured. Loudness in LUFS, spans in LU.
struct LoudnessScale
{
    char menuName[24];
    bool gated;
    float truePeakLimit; // dBTP
    float targetLoudness;
    float tolerance;     // half width of the on-target window
    float axisMin;
    float axisMax;
    float gridStep;
    float gridOrigin;    // a shown value through which a grid line passes
    float labelOffset;   // added to a loudness before it is shown
    float zoneLimits[kNumScaleZones]; // upper limits of the meter zones and graph bands, zone 0 first
};

constexpr int kNumLoudnessScales = 12;
extern const LoudnessScale kLoudnessScales[kNumLoudnessScales];

// The row for a "Mode" unit value: halves round up, anything beyond the table gives its
// last row, and anything below it (or not a number) the first.
int32_t loudnessScaleIndex(float modeValue);

// Knob film strips: one frame per knob position, top to bottom, over a fixed dial arc.
#pragma once

#include "canvas.h"

namespace artwork
{
enum class KnobStyle
{
    Pointer, // a turned cap with a pointer line, its value text in a band below
    Ring     // a lit ring around a plain dark centre that carries the value text
};

struct KnobStrip
{
    const char* name;
    int size;   // width and height of one frame
    int frames;
    KnobStyle style;
    double centreY;     // centre of the dial within the frame
    double trackRadius; // radius of the value arc
    double clearFrom;   // nothing is drawn from this row of each frame down (0: no band)
};

// The dial sweeps from -150 to +150 degrees, straight up in the middle.
constexpr double kDialStart = -150.0;
constexpr double kDialSweep = 300.0;

extern const KnobStrip kSmallKnob;
extern const KnobStrip kLargeKnob;

void drawKnobStrip(const Canvas& canvas, const KnobStrip& strip);
} // namespace artwork

// Backgrounds: the editors' "gui.png" pictures, drawn from tables of elements.
#pragma once

#include "canvas.h"

#include <vector>

namespace artwork
{
enum class Part
{
    Panel,     // raised panel; with a text, a title strip along its top
    Screen,    // recessed dark display under a control that draws on it
    Slot,      // a meter's track on a screen
    Field,     // the well of a drop-down menu, with its arrow
    KnobPlate, // the well under a small knob's value text; the box is the knob's
    Rule,      // a hairline groove; a box of no height or no width
    Title,     // texts, in rising order of emphasis from Legend
    Caption,
    Note,
    Legend,
    SideLegend, // a legend read from below, up the box
    Footer,    // the bottom bar with the maker's name and the text
    AngleGrid, // degree grid of a plot whose box is the control's
    PolarDisc  // round display of a polar plot whose box is the control's
};

// Value range and line spacing of a grid drawn under a control.
struct Scale
{
    double min;
    double max;
    double step;
    double labelStep;
};

struct Element
{
    Part part;
    Box box;
    const char* text = nullptr;
    Align align = Align::Centre;
    Scale scale = {};
};

struct Background
{
    const char* folder;
    int width;
    int height;
    std::vector<Element> elements;
};

void drawBackground(const Canvas& canvas, const Background& background);
} // namespace artwork

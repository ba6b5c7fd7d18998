// Theme: the colours and fonts that give all pictures of the artwork one look.
#pragma once

#include "canvas.h"

namespace artwork
{
namespace theme
{
// The editors' own palette, which the pictures are drawn to match.
constexpr Colour kLime = Colour::rgb(194, 250, 5);
constexpr Colour kOliveGrid = Colour::rgb(70, 90, 0);
constexpr Colour kOliveFrame = Colour::rgb(100, 120, 0);
constexpr Colour kOliveAxis = Colour::rgb(120, 140, 0);
constexpr Colour kMidGrey = Colour::rgb(140, 140, 140);

// Surfaces, from the window down into the displays.
constexpr Colour kBackTop = Colour::rgb(40, 43, 38);
constexpr Colour kBackBottom = Colour::rgb(27, 29, 25);
constexpr Colour kPanelTop = Colour::rgb(50, 54, 47);
constexpr Colour kPanelBottom = Colour::rgb(36, 39, 34);
constexpr Colour kPanelEdge = Colour::rgb(66, 72, 60);
constexpr Colour kStripTop = Colour::rgb(58, 63, 54);
constexpr Colour kStripBottom = Colour::rgb(46, 50, 43);
constexpr Colour kScreenTop = Colour::rgb(9, 10, 8);
constexpr Colour kScreenBottom = Colour::rgb(16, 18, 14);
constexpr Colour kSlotTop = Colour::rgb(20, 22, 18);
constexpr Colour kSlotBottom = Colour::rgb(25, 28, 22);
constexpr Colour kFooterTop = Colour::rgb(22, 24, 20);
constexpr Colour kFooterBottom = Colour::rgb(16, 17, 15);
constexpr Colour kHighlight = Colour::rgb(255, 255, 255, 0.07);
constexpr Colour kHairline = Colour::rgb(0, 0, 0, 0.5);

// Text.
constexpr Colour kTitleText = Colour::rgb(176, 214, 40);
constexpr Colour kCaptionText = Colour::rgb(186, 192, 176);
constexpr Colour kNoteText = Colour::rgb(130, 138, 120);
constexpr Colour kBrandText = Colour::rgb(118, 126, 108);

constexpr Font kTitleFont = {10, true, 1.2};
constexpr Font kCaptionFont = {11, false, 0};
constexpr Font kNoteFont = {10, false, 0};
constexpr Font kLegendFont = {9, false, 0};
constexpr Font kBrandFont = {9, true, 1.8};
constexpr Font kProductFont = {11, false, 0};

// Knob and button bodies.
constexpr Colour kCapTop = Colour::rgb(86, 92, 80);
constexpr Colour kCapBottom = Colour::rgb(30, 33, 28);
constexpr Colour kFaceCentre = Colour::rgb(60, 65, 56);
constexpr Colour kFaceEdge = Colour::rgb(40, 43, 37);
constexpr Colour kTrack = Colour::rgb(6, 7, 5);
constexpr Colour kTick = Colour::rgb(104, 112, 96);
constexpr Colour kGlyphOff = Colour::rgb(150, 156, 142);
} // namespace theme
} // namespace artwork

// The colours every editor shares: lime curves and text on translucent black, olive frames
// and grids. Controls copy the ones they need.
#pragma once

#include "vstgui/color.h"

constexpr CColor kBackColor(0, 0, 0, 160);
constexpr CColor kFillColor(160, 250, 5, 64);
constexpr CColor kDataColor(194, 250, 5, 255);
constexpr CColor kGridColor(70, 90, 0, 255);
constexpr CColor kFrameColor(100, 120, 0, 255);
constexpr CColor kTextColor(192, 250, 5, 255);
constexpr CColor kAxisColor(120, 140, 0, 255);
constexpr CColor kMidGreyColor(140, 140, 140, 255);
constexpr CColor kLightGreyColor(170, 170, 170, 255);
constexpr CColor kDarkLimeColor(180, 220, 30, 255);

constexpr int kNumSeriesColors = 6;
// Orange, amber, yellow-green, green, aqua, sky blue.
constexpr CColor kSeriesColors[kNumSeriesColors] = {
    CColor(255, 100, 0, 255),  CColor(255, 190, 20, 255), CColor(220, 255, 30, 255),
    CColor(50, 255, 40, 255),  CColor(100, 240, 180, 255), CColor(60, 200, 255, 255),
};

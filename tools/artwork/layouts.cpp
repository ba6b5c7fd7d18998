// Layouts: where each editor's background puts its panels, displays and captions.
// The boxes follow the controls that each editor places over its background.
#include "layouts.h"

namespace artwork
{
namespace
{
// Short names for the three alignments, given as the last field of caption, note and legend rows.
constexpr Align L = Align::Left;
constexpr Align C = Align::Centre;
constexpr Align R = Align::Right;
} // namespace

// Each background gives its name, its width and height in pixels, then its parts. Each part has a
// kind, a box and, where it has one, a text and an alignment. A box is left, top, right, bottom,
// so a horizontal rule has equal top and bottom, and the footer {0, 372, 600, 398} runs along the
// bottom of the 600 by 398 picture. Every caption under a slot has the same left and right as its
// slot, so a label stays centred under its meter. The two loudness slots are 40 wide and the eight
// true-peak slots are 36 wide with 4-pixel gaps: 335, 375 and so on up to 535.
const Background kOrvalisBackground = {
    "QN_Orvalis",
    600,
    398,
    {
        // Integrated analysis, left.
        {Part::Panel, {8, 4, 200, 362}, "INTEGRATED"},
        {Part::Caption, {27, 33, 187, 45}, "Loudness scale", L},
        {Part::Field, {27, 48, 187, 66}},
        {Part::Caption, {27, 71, 187, 83}, "Channels", L},
        {Part::Field, {27, 86, 187, 104}},
        {Part::Screen, {18, 109, 190, 250}},
        {Part::Caption, {26, 123, 95, 133}, "Integrated", L},
        {Part::Note, {26, 140, 92, 151}, "Gates", L},
        {Part::Rule, {26, 156, 182, 156}},
        {Part::Caption, {26, 170, 95, 180}, "Range", L},
        {Part::Note, {26, 187, 92, 198}, "10 - 95 %", L},
        {Part::Note, {128, 187, 149, 198}, "to", C},
        {Part::Rule, {26, 203, 182, 203}},
        {Part::Caption, {26, 218, 95, 228}, "True peak", L},
        {Part::Note, {26, 234, 92, 245}, "PLR", L},
        {Part::Caption, {27, 257, 187, 268}, "Integration time", C},
        {Part::Screen, {27, 272, 187, 292}},
        {Part::Rule, {18, 302, 190, 302}},
        {Part::Caption, {31, 310, 81, 321}, "Start", C},
        {Part::Caption, {81, 310, 131, 321}, "Sync", C},
        {Part::Caption, {131, 310, 181, 321}, "Reset", C},
        // Realtime analysis, right: bar meters or the history graph.
        {Part::Panel, {206, 4, 592, 362}, "REALTIME"},
        {Part::Field, {462, 8, 586, 23}},
        {Part::Screen, {213, 26, 586, 353}},
        {Part::Note, {228, 32, 314, 44}, "Loudness", C},
        {Part::Note, {335, 32, 571, 44}, "True peak dB", C},
        {Part::Slot, {228, 48, 268, 325}},
        {Part::Slot, {274, 48, 314, 325}},
        {Part::Slot, {335, 48, 371, 325}},
        {Part::Slot, {375, 48, 411, 325}},
        {Part::Slot, {415, 48, 451, 325}},
        {Part::Slot, {455, 48, 491, 325}},
        {Part::Slot, {495, 48, 531, 325}},
        {Part::Slot, {535, 48, 571, 325}},
        {Part::Caption, {228, 329, 268, 341}, "M", C},
        {Part::Caption, {274, 329, 314, 341}, "S", C},
        {Part::Caption, {335, 329, 371, 341}, "L", C},
        {Part::Caption, {375, 329, 411, 341}, "R", C},
        {Part::Caption, {415, 329, 451, 341}, "C", C},
        {Part::Caption, {455, 329, 491, 341}, "Lfe", C},
        {Part::Caption, {495, 329, 531, 341}, "Ls", C},
        {Part::Caption, {535, 329, 571, 341}, "Rs", C},
        {Part::Footer, {0, 372, 600, 398}, "Loudness Meter"},
    },
};

// The four slots are 36 wide with 4-pixel gaps, and each pair's captions share its slot boxes. The
// Time and Scale captions are right aligned to end at 76, four pixels left of the field at 80 that
// follows them. The three button captions are 50 wide and start 60 apart, at 46, 106 and 166.
const Background kTessalyBackground = {
    "QN_Tessaly",
    260,
    412,
    {
        {Part::Panel, {8, 4, 252, 380}, "LOUDNESS"},
        {Part::Screen, {22, 28, 238, 298}},
        {Part::Note, {33, 31, 103, 41}, "Short-term", L},
        {Part::Note, {108, 31, 158, 41}, "Integrated", C},
        {Part::Note, {173, 31, 223, 41}, "Range", R},
        {Part::Rule, {30, 65, 230, 65}},
        {Part::Note, {36, 68, 112, 78}, "Loudness", C},
        {Part::Note, {146, 68, 222, 78}, "True peak dB", C},
        {Part::Slot, {36, 80, 72, 278}},
        {Part::Slot, {76, 80, 112, 278}},
        {Part::Slot, {146, 80, 182, 278}},
        {Part::Slot, {186, 80, 222, 278}},
        {Part::Caption, {36, 282, 72, 294}, "M", C},
        {Part::Caption, {76, 282, 112, 294}, "S", C},
        {Part::Caption, {146, 282, 182, 294}, "L", C},
        {Part::Caption, {186, 282, 222, 294}, "R", C},
        {Part::Caption, {22, 307, 76, 318}, "Time", R},
        {Part::Caption, {22, 321, 76, 334}, "Scale", R},
        {Part::Field, {80, 319, 238, 336}},
        {Part::Caption, {46, 338, 96, 349}, "Start", C},
        {Part::Caption, {106, 338, 156, 349}, "Sync", C},
        {Part::Caption, {166, 338, 216, 349}, "Reset", C},
        {Part::Footer, {0, 386, 260, 412}, "Tessaly"},
    },
};

// The five knob plates are 80 by 80 and tile 24..424 in steps of 80. Each caption above a plate
// has the same left and right as that plate, so moving a knob means moving both. The vertical rule
// at x = 104 runs from 152 to 258, down the edge between the first and second plates. The "Odd
// only" note sits under the fourth plate, Harmonics.
const Background kBrennowBackground = {
    "QN_Brennow",
    448,
    296,
    {
        {Part::Panel, {8, 4, 440, 136}},
        {Part::Screen, {18, 15, 430, 120}},
        {Part::Note, {20, 123, 220, 134}, "Response in dB", L},
        {Part::Note, {228, 123, 428, 134}, "Frequency in Hz", R},
        {Part::Panel, {8, 142, 440, 266}},
        {Part::Caption, {24, 146, 104, 158}, "DC cutoff", C},
        {Part::Caption, {104, 146, 184, 158}, "Hum freq", C},
        {Part::Caption, {184, 146, 264, 158}, "Hum gain", C},
        {Part::Caption, {264, 146, 344, 158}, "Harmonics", C},
        {Part::Caption, {344, 146, 424, 158}, "Filter Q", C},
        {Part::Rule, {104, 152, 104, 258}},
        {Part::KnobPlate, {24, 158, 104, 238}},
        {Part::KnobPlate, {104, 158, 184, 238}},
        {Part::KnobPlate, {184, 158, 264, 238}},
        {Part::KnobPlate, {264, 158, 344, 238}},
        {Part::KnobPlate, {344, 158, 424, 238}},
        {Part::Note, {301, 244, 350, 256}, "Odd only", L},
        {Part::Footer, {0, 272, 448, 296}, "Hum Remover"},
    },
};

// The three panels are 126, 152 and 126 wide. Each level screen is 51 wide and centred on its
// panel: INPUT spans 14..140 around 77, and its screen spans 52..103 around 77.5. The AMOUNT
// legends mark the two ends of a range. "0" is right aligned so it ends at 189, and "40 dB" is
// left aligned so it starts at 260.
const Background kKalvettiBackground = {
    "QN_Kalvetti",
    448,
    229,
    {
        {Part::Panel, {14, 6, 140, 199}, "INPUT"},
        {Part::Screen, {52, 36, 103, 183}},
        {Part::Note, {20, 186, 134, 197}, "Level dB", C},
        {Part::Panel, {148, 6, 300, 199}, "AMOUNT"},
        {Part::Legend, {170, 148, 189, 158}, "0", R},
        {Part::Legend, {260, 148, 296, 158}, "40 dB", L},
        {Part::Field, {158, 166, 290, 183}},
        {Part::Panel, {308, 6, 434, 199}, "GAIN"},
        {Part::Screen, {346, 36, 397, 183}},
        {Part::Note, {314, 186, 428, 197}, "Drag for output gain", C},
        {Part::Footer, {0, 205, 448, 229}, "Compressor"},
    },
};

// The disc is 180 by 180, so its centre x is (48 + 228) / 2 = 138. The top and bottom legends span
// 118..158, centred on that same 138. The side legends are right and left aligned so that they end
// and start next to the disc. Both knob plates are 80 by 80 at the same x, one for each mic.
const Background kDunmaraBackground = {
    "QN_Dunmara",
    376,
    296,
    {
        {Part::Panel, {8, 4, 256, 266}, "POLAR PATTERN"},
        {Part::PolarDisc, {48, 45, 228, 225}, nullptr, C, {-24, 0, 6, 6}},
        {Part::Legend, {118, 29, 158, 40}, "0\xC2\xB0", C},
        {Part::Legend, {118, 230, 158, 241}, "180\xC2\xB0", C},
        {Part::Legend, {12, 130, 42, 140}, "-90\xC2\xB0", R},
        {Part::Legend, {234, 130, 254, 140}, "+90\xC2\xB0", L},
        {Part::Panel, {262, 4, 368, 266}},
        {Part::Caption, {262, 16, 368, 28}, "Mic 1", C},
        {Part::KnobPlate, {269, 36, 349, 116}},
        {Part::Note, {306, 124, 356, 136}, "Solo", L},
        {Part::Note, {306, 143, 356, 155}, "Link", L},
        {Part::Caption, {262, 163, 368, 175}, "Mic 2", C},
        {Part::KnobPlate, {269, 180, 349, 260}},
        {Part::Footer, {0, 272, 376, 296}, "XY Stereo"},
    },
};

// The Left, Azimuth and Right notes share the row 249..260. Azimuth spans the full grid width,
// 27..392, so centring puts it mid-grid, while Left and Right align to the grid's outer edges. The
// 12-wide side legend sits just right of the grid and matches its height, 21..234.
const Background kFerravelBackground = {
    "QN_Ferravel",
    414,
    289,
    {
        {Part::Panel, {6, 4, 408, 262}},
        {Part::Note, {27, 6, 392, 18}, "Drag to place, wheel for width, right click to switch off", R},
        {Part::AngleGrid, {27, 21, 392, 234}, nullptr, C, {-60, 60, 15, 30}},
        {Part::Note, {27, 249, 140, 260}, "Left", L},
        {Part::Note, {27, 249, 392, 260}, "Azimuth", C},
        {Part::Note, {280, 249, 392, 260}, "Right", R},
        {Part::SideLegend, {394, 21, 406, 234}, "Elevation", C},
        {Part::Footer, {0, 265, 414, 289}, "Stereo Placer"},
    },
};
} // namespace artwork

// kLoudnessScales: the twelve measurement scales of the loudness meters, and the row of "Mode".
#include "loudnessscales.h"

#include "normalised.h"

const LoudnessScale kLoudnessScales[kNumLoudnessScales] = {
    // menu name, gated, true-peak limit, target, tolerance, axis min, axis max, grid step,
    // grid origin, label offset, zone limits
    {"LUFS EBU R128", true, -1, -23, 1, -59, -5, 6, -23, 0, {-29, -23, -17, -5}},
    {"LU EBU +9", true, -1, -23, 1, -41, -14, 3, 0, 23, {-26, -23, -20, -14}},
    {"LU EBU +18", true, -1, -23, 1, -59, -5, 6, 0, 23, {-29, -23, -17, -5}},
    {"LU EBU +27", true, -1, -23, 1, -77, 1, 6, 0, 23, {-29, -23, -17, 1}},
    {"LKFS ATSC A/85", false, -2, -24, 2, -45, -12, 3, -24, 0, {-27, -24, -21, -12}},
    {"LKFS ITU-R BS.1770-0", false, -1, -23, 1, -59, 1, 6, -23, 0, {-29, -23, -17, 1}},
    {"LKFS ITU-R BS.1770-2/3", true, -1, -23, 1, -59, 1, 6, -23, 0, {-29, -23, -17, 1}},
    {"LU K20v2 (-20 LUFS)", true, -1, -20, 1, -38, -11, 3, 0, 20, {-23, -20, -17, -11}},
    {"LU K16v2 (-16 LUFS)", true, -1, -16, 1, -34, -7, 3, 0, 16, {-19, -16, -13, -7}},
    {"LU K14v2 (-14 LUFS)", true, -1, -14, 1, -32, -5, 3, 0, 14, {-17, -14, -11, -5}},
    {"LU K12v2 (-12 LUFS)", true, -1, -12, 1, -30, -3, 3, 0, 12, {-15, -12, -9, -3}},
    {"LU K16v2d(-16 LUFS)", true, -1, -16, 1, -34, -7, 3, 0, 16, {-22, -16, -13, -7}},
};

int32_t loudnessScaleIndex(float modeValue)
{
    constexpr float kLastRow = kNumLoudnessScales - 1;
    return choiceIndex(modeValue / kLastRow, kNumLoudnessScales);
}

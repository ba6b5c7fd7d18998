// OffscreenCanvas: pixels a host hands to the editor in place of a window, to get the
// editor's picture without a display (qnhost's snapshots), and the call that hands them over.
#pragma once

#include "aeffect.h"

#include <cstdint>

// The host opens the editor on a canvas with effVendorSpecific, index and value these two
// codes and ptr the OffscreenCanvas*, in place of effEditOpen; it answers 1 when the editor
// opened. No other host makes this call, so a window handed to effEditOpen is never taken
// for a canvas. Idle and close are the usual effEditIdle and effEditClose.
constexpr VstInt32 kOffscreenEditorIndex = vstFourCC('Q', 'N', 'o', 'f');
constexpr VstIntPtr kOffscreenEditorValue = vstFourCC('C', 'n', 'v', 's');

inline bool isOffscreenEditorRequest(VstInt32 index, VstIntPtr value)
{
    return index == kOffscreenEditorIndex && value == kOffscreenEditorValue;
}

// 32-bit pixels, premultiplied alpha in the top byte, then red, green, blue, in the
// machine's byte order; stride bytes from one row to the next. The host makes it as large
// as effEditGetRect says and keeps it until effEditClose; the editor paints into it at
// every idle.
struct OffscreenCanvas
{
    int32_t width;
    int32_t height;
    int32_t stride;
    unsigned char* pixels;
};

// OffscreenCanvas: pixels a host hands to effEditOpen in place of a window, to get the
// editor's picture without a display (qnhost's snapshots).
#pragma once

#include <cstdint>

// A host that answers this canDo with 1 passes an OffscreenCanvas* to effEditOpen.
constexpr const char* kCanDoOffscreenEditorCanvas = "offscreenEditorCanvas";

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

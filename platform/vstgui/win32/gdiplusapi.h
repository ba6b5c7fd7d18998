// GDI+'s flat interface, with owners that release its objects, and text as Windows takes it.
#pragma once

#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <string>

namespace gdiplus
{
using namespace Gdiplus;
using namespace Gdiplus::DllExports;

struct GraphicsDeleter
{
    void operator()(GpGraphics* graphics) const { GdipDeleteGraphics(graphics); }
};
struct ImageDeleter
{
    void operator()(GpImage* image) const { GdipDisposeImage(image); }
};
struct PenDeleter
{
    void operator()(GpPen* pen) const { GdipDeletePen(pen); }
};
struct BrushDeleter
{
    void operator()(GpBrush* brush) const { GdipDeleteBrush(brush); }
};
struct PathDeleter
{
    void operator()(GpPath* path) const { GdipDeletePath(path); }
};
struct FontDeleter
{
    void operator()(GpFont* font) const { GdipDeleteFont(font); }
};
struct StringFormatDeleter
{
    void operator()(GpStringFormat* format) const { GdipDeleteStringFormat(format); }
};

using GraphicsPtr = std::unique_ptr<GpGraphics, GraphicsDeleter>;
using ImagePtr = std::unique_ptr<GpImage, ImageDeleter>;
using PenPtr = std::unique_ptr<GpPen, PenDeleter>;
using BrushPtr = std::unique_ptr<GpBrush, BrushDeleter>;
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;
using FontPtr = std::unique_ptr<GpFont, FontDeleter>;
using StringFormatPtr = std::unique_ptr<GpStringFormat, StringFormatDeleter>;
} // namespace gdiplus

// UTF-8 text as Windows' wide characters.
std::wstring widen(const char* text);

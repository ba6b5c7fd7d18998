// GDI+'s flat interface, with owners that release its objects.
#pragma once

#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <string>

namespace gdiplus
{
using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// Owns a GDI+ object and releases it with Release.
template <auto Release> struct Releaser
{
    template <class Object> void operator()(Object* object) const { Release(object); }
};

using GraphicsPtr = std::unique_ptr<GpGraphics, Releaser<GdipDeleteGraphics>>;
using ImagePtr = std::unique_ptr<GpImage, Releaser<GdipDisposeImage>>;
using PenPtr = std::unique_ptr<GpPen, Releaser<GdipDeletePen>>;
using BrushPtr = std::unique_ptr<GpBrush, Releaser<GdipDeleteBrush>>;
using PathPtr = std::unique_ptr<GpPath, Releaser<GdipDeletePath>>;
using FontPtr = std::unique_ptr<GpFont, Releaser<GdipDeleteFont>>;
using FontFamilyPtr = std::unique_ptr<GpFontFamily, Releaser<GdipDeleteFontFamily>>;
using StringFormatPtr = std::unique_ptr<GpStringFormat, Releaser<GdipDeleteStringFormat>>;
} // namespace gdiplus

// GdiplusPainter: turns the recorded drawing of a frame into pixels with GDI+.
#include "vstgui/win32/gdipluspainter.h"

#include "vstgui/framepainting.h"

#include "os/windowsapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace gdiplus;

namespace
{
ARGB argb(const CColor& color, float globalAlpha)
{
    const float alpha = std::min(std::max(color.alpha * globalAlpha, 0.f), 255.f);
    return (ARGB(std::lround(alpha)) << 24) | (ARGB(color.red) << 16) | (ARGB(color.green) << 8) |
           ARGB(color.blue);
}

REAL real(CCoord value)
{
    return static_cast<REAL>(value);
}

// If GDI+ cannot create the fill, the owner is empty and callers pass null on to GDI+.
BrushPtr solidBrush(const CColor& color, float globalAlpha)
{
    GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(argb(color, globalAlpha), &brush);
    return BrushPtr(brush);
}

// Butt caps and miter joins; the dash of one pixel on and one off restarts with every call.
PenPtr strokePen(const DrawOp& op)
{
    GpPen* pen = nullptr;
    GdipCreatePen1(argb(op.frameColor, op.globalAlpha), real(op.lineWidth), UnitPixel, &pen);
    if (!pen)
        return PenPtr();
    // Flat caps on both ends and on every dash, so a stroke ends exactly at its end points.
    GdipSetPenLineCap197819(pen, LineCapFlat, LineCapFlat, DashCapFlat);
    GdipSetPenLineJoin(pen, LineJoinMiter);
    if (op.dashed && op.lineWidth > 0)
    {
        // GDI+ counts dashes in line widths, cairo in pixels.
        const REAL length = real(1 / op.lineWidth);
        // For lineWidth 2 each entry is 0.5 line widths, one pixel on and one pixel off.
        const REAL onOff[] = {length, length};
        GdipSetPenDashArray(pen, onOff, 2);
    }
    return PenPtr(pen);
}

void clipTo(GpGraphics* graphics, CRect rect, CombineMode mode)
{
    // rect is taken by value, so normalizing it leaves the caller's copy alone and gives GDI+ a
    // positive width and height.
    rect.normalize();
    GdipSetClipRect(graphics, real(rect.left), real(rect.top), real(rect.getWidth()),
                    real(rect.getHeight()), mode);
}

void fillRect(GpGraphics* graphics, GpBrush* brush, const CRect& r)
{
    GdipFillRectangle(graphics, brush, real(r.left), real(r.top), real(r.getWidth()),
                      real(r.getHeight()));
}

// The end point is not drawn, as with cairo, whose rasteriser leaves a pixel whose centre
// lies on the line's end out; others take it in, so the line stops a little short of it.
void drawLine(GpGraphics* graphics, const DrawOp& op)
{
    constexpr double kShortOfTheEnd = 1.0 / 64;
    const CPoint& from = op.points[0];
    CPoint to = op.points[1];
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // A line shorter than the step keeps its end, which also avoids dividing by a zero length.
    if (length > kShortOfTheEnd)
    {
        // From (0,0) to (10,0) the length is 10, so to.x becomes 10 - 1/64 and to.y stays 0.
        to.x -= (to.x - from.x) / length * kShortOfTheEnd;
        to.y -= (to.y - from.y) / length * kShortOfTheEnd;
    }
    PenPtr pen = strokePen(op);
    // Adding 0.5 puts the line on pixel centres under the half-pixel shift set by prepare, so a
    // one-pixel line at y 3 covers row 3 alone.
    GdipDrawLine(graphics, pen.get(), real(from.x + 0.5), real(from.y + 0.5), real(to.x + 0.5),
                 real(to.y + 0.5));
}

void drawRect(GpGraphics* graphics, const DrawOp& op)
{
    CRect r = op.rect;
    r.normalize();
    if (styleFills(op.style))
        fillRect(graphics, solidBrush(op.fillColor, op.globalAlpha).get(), r);
    if (styleStrokes(op.style))
    {
        PenPtr pen = strokePen(op);
        // The outline runs through pixel centres with width and height less one, so a one-pixel
        // outline of (0,0,10,10) covers columns 0 to 9, the same pixels a fill of that rect
        // covers.
        GdipDrawRectangle(graphics, pen.get(), real(r.left + 0.5), real(r.top + 0.5),
                          real(r.getWidth() - 1), real(r.getHeight() - 1));
    }
}

// The box (l, t, w - 1, h - 1) that ellipses and arcs of a rectangle are drawn in.
RectF ellipseBox(const CRect& rect)
{
    CRect r = rect;
    r.normalize();
    return RectF(real(r.left), real(r.top), real(std::max(r.getWidth() - 1, 0.0)),
                 real(std::max(r.getHeight() - 1, 0.0)));
}

// Clockwise from start, as cairo goes from the start angle up to the end angle.
REAL sweepDegrees(float startDegrees, float endDegrees)
{
    double sweep = double(endDegrees) - startDegrees;
    // Start 350 and end 10 give -340, which becomes 20; start 0 and end 720 give 720, which is
    // clamped to a full 360.
    if (sweep < 0)
        sweep += 360 * std::ceil(-sweep / 360);
    return real(std::min(sweep, 360.0));
}

void drawEllipseOrArc(GpGraphics* graphics, const DrawOp& op)
{
    const RectF box = ellipseBox(op.rect);
    const bool arc = op.kind == DrawOp::Arc;
    const REAL start = arc ? op.startDegrees : 0;
    // An ellipse is drawn as a full 360-degree sweep from 0.
    const REAL sweep = arc ? sweepDegrees(op.startDegrees, op.endDegrees) : 360;
    if (styleFills(op.style))
    {
        BrushPtr brush = solidBrush(op.fillColor, op.globalAlpha);
        if (arc)
            GdipFillPie(graphics, brush.get(), box.X, box.Y, box.Width, box.Height, start, sweep);
        else
            GdipFillEllipse(graphics, brush.get(), box.X, box.Y, box.Width, box.Height);
    }
    if (styleStrokes(op.style))
    {
        PenPtr pen = strokePen(op);
        if (arc)
            GdipDrawArc(graphics, pen.get(), box.X, box.Y, box.Width, box.Height, start, sweep);
        else
            GdipDrawEllipse(graphics, pen.get(), box.X, box.Y, box.Width, box.Height);
    }
}

std::vector<PointF> polygonPoints(const std::vector<CPoint>& points, CCoord shift)
{
    std::vector<PointF> result;
    for (const CPoint& point : points)
        result.emplace_back(real(point.x + shift), real(point.y + shift));
    return result;
}

void drawPolygon(GpGraphics* graphics, const DrawOp& op)
{
    if (op.points.empty())
        return;
    const INT count = static_cast<INT>(op.points.size());
    if (styleFills(op.style))
    {
        const std::vector<PointF> corners = polygonPoints(op.points, 0);
        GdipFillPolygon(graphics, solidBrush(op.fillColor, op.globalAlpha).get(), corners.data(),
                        count, FillModeWinding);
    }
    if (styleStrokes(op.style))
    {
        const std::vector<PointF> corners = polygonPoints(op.points, 0.5);
        GdipDrawPolygon(graphics, strokePen(op).get(), corners.data(), count);
    }
}

void drawPoint(GpGraphics* graphics, const DrawOp& op)
{
    // A point is the one-pixel square at its position, filled with the frame colour.
    fillRect(graphics, solidBrush(op.frameColor, op.globalAlpha).get(),
             CRect(op.points[0].x, op.points[0].y, op.points[0].x + 1, op.points[0].y + 1));
}

void clearRect(GpGraphics* graphics, const DrawOp& op)
{
    CRect r = op.rect;
    r.normalize();
    // SourceCopy writes the transparent colour in place of blending it, which would leave the
    // pixels unchanged; blending is restored after the fill for the ops that follow.
    GdipSetCompositingMode(graphics, CompositingModeSourceCopy);
    fillRect(graphics, solidBrush(CColor(0, 0, 0, 0), 1.f).get(), r);
    GdipSetCompositingMode(graphics, CompositingModeSourceOver);
}

void addRoundRect(GpPath* path, const CGraphicsPath::Element& element)
{
    CRect r = element.rect;
    r.normalize();
    // The radius is capped at half the shorter side: radius 20 in a 30 x 100 rect becomes 15.
    const double radius = std::min({element.radius, r.getWidth() / 2, r.getHeight() / 2});
    // A radius of 0 or less adds a plain rectangle.
    if (radius <= 0)
    {
        GdipAddPathRectangle(path, real(r.left), real(r.top), real(r.getWidth()),
                             real(r.getHeight()));
        return;
    }
    const REAL d = real(2 * radius);
    // Four quarter arcs, clockwise from the top-right corner; GDI+ joins them with straight edges
    // and the figure is closed.
    GdipStartPathFigure(path);
    GdipAddPathArc(path, real(r.right) - d, real(r.top), d, d, 270, 90);
    GdipAddPathArc(path, real(r.right) - d, real(r.bottom) - d, d, d, 0, 90);
    GdipAddPathArc(path, real(r.left), real(r.bottom) - d, d, d, 90, 90);
    GdipAddPathArc(path, real(r.left), real(r.top), d, d, 180, 90);
    GdipClosePathFigure(path);
}

// A linear gradient brush keeps the end colours beyond its stops, as cairo's does: GDI+
// repeats a gradient past the ends of its line, so the line is stretched over the whole
// path and the colours are held constant outside the stops.
BrushPtr gradientBrush(const DrawOp& op, const CRect& bounds)
{
    const DrawOp::Gradient& g = op.gradient;
    const double dx = g.end.x - g.start.x;
    const double dy = g.end.y - g.start.y;
    const double lengthSquared = dx * dx + dy * dy;
    // Only the first two stops are read.
    const ARGB first = argb(g.stops[0].color, op.globalAlpha);
    const ARGB last = argb(g.stops[1].color, op.globalAlpha);
    // A gradient line of zero length fills with the last colour alone.
    if (lengthSquared <= 0)
    {
        GpSolidFill* fill = nullptr;
        GdipCreateSolidFill(last, &fill);
        return BrushPtr(fill);
    }
    // The path's corners and the stops, as positions along the gradient's line.
    double low = std::min({0.0, g.stops[0].position, g.stops[1].position});
    double high = std::max({1.0, g.stops[0].position, g.stops[1].position});
    const CPoint corners[] = {{bounds.left, bounds.top},
                              {bounds.right, bounds.top},
                              {bounds.left, bounds.bottom},
                              {bounds.right, bounds.bottom}};
    for (const CPoint& corner : corners)
    {
        // t is the corner's projection onto the gradient line: 0 at start, 1 at end. The 0.01
        // margin keeps every corner strictly inside the stretched line.
        const double t = ((corner.x - g.start.x) * dx + (corner.y - g.start.y) * dy) /
                         lengthSquared;
        low = std::min(low, t - 0.01);
        high = std::max(high, t + 0.01);
    }
    // With start (0,0), end (100,0), bounds 200 wide and stops at 0 and 1, the corners give t of 0
    // and 2, so low is -0.01, high is 2.01 and the line runs from x -1 to x 201.
    const PointF from(real(g.start.x + low * dx), real(g.start.y + low * dy));
    const PointF to(real(g.start.x + high * dx), real(g.start.y + high * dy));
    GpLineGradient* brush = nullptr;
    GdipCreateLineBrush(&from, &to, first, last, WrapModeTile, &brush);
    if (!brush)
        return BrushPtr();
    // Maps a position on the original line onto the stretched one: in that example position 1
    // becomes 1.01 / 2.02 = 0.5.
    auto along = [low, high](double position) {
        return real((position - low) / (high - low));
    };
    const double p0 = std::min(g.stops[0].position, g.stops[1].position);
    const double p1 = std::max(g.stops[0].position, g.stops[1].position);
    const ARGB colours[] = {first, first, last, last};
    const REAL positions[] = {0, along(p0), along(p1), 1};
    // The first colour is held from 0 to p0, then blends to the last colour by p1, which is held
    // up to 1; the tiling past the ends lies outside the path.
    GdipSetLinePresetBlend(brush, colours, positions, 4);
    return BrushPtr(brush);
}

void drawPath(GpGraphics* graphics, const DrawOp& op)
{
    GpPath* made = nullptr;
    // The even-odd mode gives alternate filling; every other mode fills by winding.
    GdipCreatePath(op.pathMode == CDrawContext::kPathFilledEvenOdd ? FillModeAlternate
                                                                    : FillModeWinding,
                   &made);
    PathPtr path(made);
    if (!path)
        return;
    // Each element is added as its own figure, so overlapping elements combine by the path's fill
    // mode.
    for (const CGraphicsPath::Element& element : op.path)
        addRoundRect(path.get(), element);
    // The gradient is stretched over the bounding box of the whole path.
    if (op.kind == DrawOp::GradientFill)
        GdipFillPath(graphics, gradientBrush(op, boundingBox(op.path)).get(), path.get());
    else if (op.pathMode == CDrawContext::kPathStroked)
        GdipDrawPath(graphics, strokePen(op).get(), path.get());
    else
        GdipFillPath(graphics, solidBrush(op.fillColor, op.globalAlpha).get(), path.get());
}

GpBitmap* decodePng(const unsigned char* data, size_t size)
{
    // GDI+ reads a stream lazily for as long as the picture lives: the picture is copied
    // into memory of its own, so that the stream can go at once.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return nullptr;
    void* bytes = GlobalLock(memory);
    std::memcpy(bytes, data, size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // TRUE hands the memory to the stream, which frees it on its last Release; only a failed
    // creation frees it here.
    if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK)
    {
        GlobalFree(memory);
        return nullptr;
    }
    GpBitmap* decoded = nullptr;
    GpBitmap* copy = nullptr;
    UINT width = 0;
    UINT height = 0;
    // The PARGB copy does not depend on the stream, so both the decoded bitmap and the stream can
    // be released; on any failure copy stays null.
    if (GdipCreateBitmapFromStream(stream, &decoded) == Ok &&
        GdipGetImageWidth(decoded, &width) == Ok && GdipGetImageHeight(decoded, &height) == Ok)
        GdipCloneBitmapAreaI(0, 0, static_cast<INT>(width), static_cast<INT>(height),
                             PixelFormat32bppPARGB, decoded, &copy);
    if (decoded)
        GdipDisposeImage(decoded);
    stream->Release();
    return copy;
}
} // namespace

GdiplusPainter::~GdiplusPainter() = default;

void GdiplusPainter::prepare(GpGraphics* graphics)
{
    // With GDI+'s default offset pixel centres lie at whole coordinates; moving everything
    // by half a pixel puts them at half coordinates for shapes, text and pictures alike.
    GdipSetPixelOffsetMode(graphics, PixelOffsetModeNone);
    GdipResetWorldTransform(graphics);
    GdipTranslateWorldTransform(graphics, -0.5f, -0.5f, MatrixOrderPrepend);
    GdipSetInterpolationMode(graphics, InterpolationModeNearestNeighbor);
    GdipSetCompositingMode(graphics, CompositingModeSourceOver);
}

GpBitmap* GdiplusPainter::picture(const DrawOp& op)
{
    if (!op.bitmapPng)
        return nullptr;
    // Pictures are cached by data address, not content; a failed decode is cached as null and is
    // not retried.
    auto found = pictures.find(op.bitmapPng);
    if (found != pictures.end())
        return static_cast<GpBitmap*>(found->second.get());
    GpBitmap* decoded = decodePng(op.bitmapPng, op.bitmapPngSize);
    pictures[op.bitmapPng].reset(decoded);
    return decoded;
}

void GdiplusPainter::drawBitmap(GpGraphics* graphics, const DrawOp& op)
{
    GpBitmap* bitmap = picture(op);
    if (!bitmap)
        return;
    UINT width = 0;
    UINT height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    // The picture lies with its origin at dest's corner less the offset; what shows of it
    // is the part inside dest.
    CRect dest = op.rect;
    dest.normalize();
    const CPoint origin(dest.left - op.bitmapOffset.x, dest.top - op.bitmapOffset.y);
    CRect shown = dest;
    // dest (10,10,60,40) with offset (5,0) puts the origin at (5,10); a 30 x 20 picture covers
    // (5,10,35,30), so shown is (10,10,35,30), read from source (5,0).
    shown.bound(CRect(origin.x, origin.y, origin.x + width, origin.y + height));
    if (shown.isEmpty())
        return;
    GpImageAttributes* attributes = nullptr;
    const float alpha = op.alpha * op.globalAlpha;
    // A colour matrix is built only below full opacity; otherwise attributes stays null and the
    // picture is drawn unchanged.
    if (alpha < 1.f)
    {
        ColorMatrix matrix = {};
        for (int i = 0; i < 5; i++)
            matrix.m[i][i] = 1;
        // The identity matrix with its alpha entry scaled; a negative product is clamped to 0.
        matrix.m[3][3] = std::max(alpha, 0.f);
        GdipCreateImageAttributes(&attributes);
        GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, &matrix,
                                          nullptr, ColorMatrixFlagsDefault);
    }
    GdipDrawImageRectRect(graphics, bitmap, real(shown.left), real(shown.top),
                          real(shown.getWidth()), real(shown.getHeight()),
                          real(shown.left - origin.x), real(shown.top - origin.y),
                          real(shown.getWidth()), real(shown.getHeight()), UnitPixel, attributes,
                          nullptr, nullptr);
    if (attributes)
        GdipDisposeImageAttributes(attributes);
}

void GdiplusPainter::drawText(GpGraphics* graphics, const DrawOp& op)
{
    const GdiplusFontMetrics::Face* face =
        fonts.face(op.font.name.c_str(), op.font.size, op.font.style);
    const std::wstring text = widen(op.text.c_str());
    if (!face || text.empty())
        return;
    GdipSetTextRenderingHint(graphics, GdiplusFontMetrics::renderingHint(op.antialias));
    // The recorded origin is on the baseline; GDI+ places the top of the text line.
    const RectF box(real(op.points[0].x), real(op.points[0].y - face->ascent), 0, 0);
    GdipDrawString(graphics, text.c_str(), static_cast<INT>(text.size()), face->font.get(),
                   &box, fonts.layout(), solidBrush(op.fontColor, op.globalAlpha).get());
}

void GdiplusPainter::replayOne(GpGraphics* graphics, const DrawOp& op)
{
    // Each op's clip replaces the previous one, so no op's clipping carries over to the next.
    clipTo(graphics, op.clip, CombineModeReplace);
    GdipSetSmoothingMode(graphics, op.drawMode == kAntiAliasing ? SmoothingModeAntiAlias
                                                                : SmoothingModeNone);
    // Kinds with no case here draw nothing.
    switch (op.kind)
    {
    case DrawOp::Line:
        drawLine(graphics, op);
        break;
    case DrawOp::Rect:
        drawRect(graphics, op);
        break;
    case DrawOp::Ellipse:
    case DrawOp::Arc:
        drawEllipseOrArc(graphics, op);
        break;
    case DrawOp::Polygon:
        drawPolygon(graphics, op);
        break;
    case DrawOp::Point:
        drawPoint(graphics, op);
        break;
    case DrawOp::Text:
        drawText(graphics, op);
        break;
    case DrawOp::Bitmap:
        drawBitmap(graphics, op);
        break;
    case DrawOp::Clear:
        clearRect(graphics, op);
        break;
    case DrawOp::PathFill:
    case DrawOp::GradientFill:
        drawPath(graphics, op);
        break;
    }
}

void GdiplusPainter::replay(GpGraphics* graphics, const std::vector<DrawOp>& ops)
{
    for (const DrawOp& op : ops)
        replayOne(graphics, op);
    // The clip is reset so drawing after replay is not limited to the last op's clip.
    GdipResetClip(graphics);
}

void GdiplusPainter::paintRegion(GpGraphics* graphics, CFrame* frame, const CRect& region)
{
    const CRect area = frameArea(frame, region);
    // An empty area paints nothing, not even black.
    if (area.isEmpty())
        return;
    clipTo(graphics, area, CombineModeReplace);
    // Black is filled opaque, at globalAlpha 1, over the whole area before any view is replayed.
    fillRect(graphics, solidBrush(kBlackCColor, 1.f).get(), area);
    replay(graphics, recordFrameArea(frame, area));
}


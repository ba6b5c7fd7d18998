// GdiplusPainter: turns the recorded drawing of a frame into pixels with GDI+.
#pragma once

#include "vstgui/frame.h"
#include "vstgui/recordingdrawcontext.h"
#include "vstgui/win32/gdiplusapi.h"
#include "vstgui/win32/gdiplusfontmetrics.h"

#include <map>
#include <vector>

class GdiplusPainter
{
public:
    explicit GdiplusPainter(GdiplusFontMetrics& fonts) : fonts(fonts) {}
    ~GdiplusPainter();
    GdiplusPainter(const GdiplusPainter&) = delete;
    GdiplusPainter& operator=(const GdiplusPainter&) = delete;

    // Sets graphics up for replay: pixel centres at half coordinates, as cairo's (and the
    // ops') are, and pictures copied pixel for pixel.
    static void prepare(gdiplus::GpGraphics* graphics);
    // Draws each op with the rules of the cairo painter, so that both show the same.
    void replay(gdiplus::GpGraphics* graphics, const std::vector<DrawOp>& ops);
    // Paints region of the frame: cleared to opaque black, then every view over it redrawn,
    // so that a partial repaint gives the same pixels as a full one.
    void paintRegion(gdiplus::GpGraphics* graphics, CFrame* frame, const CRect& region);

private:
    void replayOne(gdiplus::GpGraphics* graphics, const DrawOp& op);
    void drawText(gdiplus::GpGraphics* graphics, const DrawOp& op);
    void drawBitmap(gdiplus::GpGraphics* graphics, const DrawOp& op);
    // The decoded picture, kept for later paints; null when the data is no PNG.
    gdiplus::GpBitmap* picture(const DrawOp& op);

    GdiplusFontMetrics& fonts;
    std::map<const unsigned char*, gdiplus::ImagePtr> pictures;
};

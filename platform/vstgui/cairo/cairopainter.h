// CairoPainter: turns the recorded drawing of a frame into pixels with cairo.
#pragma once

#include "vstgui/frame.h"
#include "vstgui/recordingdrawcontext.h"

#include <cairo.h>

#include <map>
#include <vector>

class CairoPainter
{
public:
    CairoPainter() = default;
    ~CairoPainter();
    CairoPainter(const CairoPainter&) = delete;
    CairoPainter& operator=(const CairoPainter&) = delete;

    // Draws each op as the toolkit's Windows back end would, whose pixel centres lie at half
    // coordinates like cairo's, so coordinates carry over 1:1.
    void replay(cairo_t* cr, const std::vector<DrawOp>& ops);
    // Paints region of the frame: cleared to opaque black, then every view over it redrawn,
    // so that a partial repaint gives the same pixels as a full one.
    void paintRegion(cairo_t* cr, CFrame* frame, const CRect& region);

private:
    void replayOne(cairo_t* cr, const DrawOp& op);
    void drawBitmap(cairo_t* cr, const DrawOp& op);
    // The decoded picture, kept for later paints; null when the data is no PNG.
    cairo_surface_t* picture(const DrawOp& op);

    std::map<const unsigned char*, cairo_surface_t*> pictures;
};

// A new image of the whole frame, drawn from scratch; the caller destroys it.
cairo_surface_t* renderFrame(CFrame* frame);
// Writes the whole frame as a PNG file; false when the file cannot be written.
bool writeFramePng(CFrame* frame, const char* path);

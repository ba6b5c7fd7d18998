// Knob film strips: one frame per knob position, top to bottom, over a fixed dial arc.
#include "knobs.h"

#include "theme.h"

namespace artwork
{
// Rows 63 to 72 of the small knob's frames carry the knob's value text.
const KnobStrip kSmallKnob = {"knob.png", 80, 65, KnobStyle::Pointer, 33, 25, 61};
// The large knob writes its text across rows 50 to 80, inside the ring.
const KnobStrip kLargeKnob = {"knob_large.png", 130, 81, KnobStyle::Ring, 65, 52, 0};

namespace
{
void drawScaleTicks(const Canvas& canvas, double cx, double cy, double inner, double outer,
                    int count, double width)
{
    for (int i = 0; i < count; ++i)
    {
        const double angle = kDialStart + kDialSweep * i / (count - 1);
        canvas.line(dialX(cx, inner, angle), dialY(cy, inner, angle), dialX(cx, outer, angle),
                    dialY(cy, outer, angle), theme::kTick, width);
    }
}

// The dark groove of the dial and the lit part of it up to the knob's angle.
void drawValueArc(const Canvas& canvas, double cx, double cy, double radius, double width,
                  double angle)
{
    cairo_t* cr = canvas.context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    canvas.dialArc(cx, cy, radius, kDialStart, kDialStart + kDialSweep);
    canvas.stroke(theme::kTrack, width + 1.5);
    if (angle > kDialStart + 0.01)
    {
        canvas.dialArc(cx, cy, radius, kDialStart, angle);
        canvas.stroke(theme::kLime.withAlpha(0.16), width + 5);
        canvas.dialArc(cx, cy, radius, kDialStart, angle);
        canvas.stroke(theme::kLime, width - 0.5);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// A raised round body lit from above: shadow, rim and a slightly dished face.
void drawCap(const Canvas& canvas, double cx, double cy, double radius, double faceRadius)
{
    canvas.circle(cx, cy + 2, radius + 1);
    canvas.fill(Colour::rgb(0, 0, 0, 0.35));
    canvas.circle(cx, cy + 1, radius + 2.5);
    canvas.fill(Colour::rgb(0, 0, 0, 0.18));
    canvas.circle(cx, cy, radius);
    canvas.fillVertical(cy - radius, cy + radius, theme::kCapTop, theme::kCapBottom);
    canvas.circle(cx, cy, faceRadius);
    canvas.fillRadial(cx, cy - faceRadius * 0.4, faceRadius * 1.4, theme::kFaceCentre,
                      theme::kFaceEdge);
    canvas.circle(cx, cy, faceRadius);
    canvas.fillVertical(cy - faceRadius, cy + faceRadius, Colour::rgb(0, 0, 0, 0.22),
                        Colour::rgb(255, 255, 255, 0.05));
}

void drawPointerKnob(const Canvas& canvas, const KnobStrip& strip, double angle)
{
    const double cx = strip.size * 0.5;
    const double cy = strip.centreY;
    drawScaleTicks(canvas, cx, cy, strip.trackRadius + 4, strip.trackRadius + 6.5, 11, 1.2);
    drawValueArc(canvas, cx, cy, strip.trackRadius, 3.5, angle);
    drawCap(canvas, cx, cy, 19, 15.5);
    cairo_set_line_cap(canvas.context(), CAIRO_LINE_CAP_ROUND);
    canvas.line(dialX(cx, 6, angle), dialY(cy, 6, angle), dialX(cx, 14, angle),
                dialY(cy, 14, angle), theme::kLime, 2.4);
    cairo_set_line_cap(canvas.context(), CAIRO_LINE_CAP_BUTT);
}

void drawRingKnob(const Canvas& canvas, const KnobStrip& strip, double angle)
{
    const double cx = strip.size * 0.5;
    const double cy = strip.centreY;
    drawScaleTicks(canvas, cx, cy, strip.trackRadius + 6, strip.trackRadius + 9, 31, 1.2);
    drawScaleTicks(canvas, cx, cy, strip.trackRadius + 6, strip.trackRadius + 11, 5, 1.6);
    drawValueArc(canvas, cx, cy, strip.trackRadius, 5, angle);
    drawCap(canvas, cx, cy, 45, 40);
    // The centre stays plain for the value text; only the rim shows the position.
    canvas.circle(cx, cy, 40);
    canvas.fill(Colour::rgb(17, 19, 15));
    cairo_set_line_cap(canvas.context(), CAIRO_LINE_CAP_ROUND);
    canvas.line(dialX(cx, 41.5, angle), dialY(cy, 41.5, angle), dialX(cx, 44, angle),
                dialY(cy, 44, angle), theme::kLime, 2.4);
    cairo_set_line_cap(canvas.context(), CAIRO_LINE_CAP_BUTT);
    canvas.circle(dialX(cx, strip.trackRadius, angle), dialY(cy, strip.trackRadius, angle), 3.2);
    canvas.fill(Colour::rgb(236, 255, 170));
}
} // namespace

void drawKnobStrip(const Canvas& canvas, const KnobStrip& strip)
{
    cairo_t* cr = canvas.context();
    for (int i = 0; i < strip.frames; ++i)
    {
        const double angle = kDialStart + kDialSweep * i / (strip.frames - 1);
        cairo_save(cr);
        cairo_translate(cr, 0, static_cast<double>(i) * strip.size);
        const double drawnHeight = strip.clearFrom > 0 ? strip.clearFrom : strip.size;
        cairo_rectangle(cr, 0, 0, strip.size, drawnHeight);
        cairo_clip(cr);
        if (strip.style == KnobStyle::Pointer)
            drawPointerKnob(canvas, strip, angle);
        else
            drawRingKnob(canvas, strip, angle);
        cairo_restore(cr);
    }
}
} // namespace artwork

// Backgrounds: the editors' "gui.png" pictures, drawn from tables of elements.
#include "backgrounds.h"

#include "knobs.h"
#include "theme.h"

#include <cmath>
#include <cstdio>

namespace artwork
{
namespace
{
constexpr double kPanelRadius = 6;
constexpr double kTitleStrip = 21;

// Draws, in order: a shadow 2 pixels down, a 60% black outline half a pixel outside the box, the
// gradient body, and a top edge line that ends kPanelRadius short of each side so it stays off the
// rounded corners. A panel with text also gets a title strip, a dark-over-light line pair beneath
// it, a small square in theme::kLime and the title from 20 pixels in.
void drawPanel(const Canvas& canvas, const Element& element)
{
    const Box& box = element.box;
    canvas.shadow(box.moved(0, 2), kPanelRadius, 5, 0.45);
    canvas.roundedPath(box.inset(-0.5), kPanelRadius + 0.5);
    canvas.fill(Colour::rgb(0, 0, 0, 0.6));
    canvas.fillRounded(box, kPanelRadius, theme::kPanelTop, theme::kPanelBottom);
    canvas.line(box.left + kPanelRadius, box.top + 0.5, box.right - kPanelRadius, box.top + 0.5,
                theme::kPanelEdge, 1);
    if (element.text == nullptr)
        return;
    cairo_t* cr = canvas.context();
    // The save and restore keep the clip to the panel's rounded shape for the strip alone, so the
    // strip's top corners follow the panel's.
    cairo_save(cr);
    canvas.roundedPath(box, kPanelRadius);
    cairo_clip(cr);
    // The strip starts one pixel down, so the panel's top edge line stays visible above it.
    cairo_rectangle(cr, box.left, box.top + 1, box.width(), kTitleStrip - 1);
    canvas.fillVertical(box.top, box.top + kTitleStrip, theme::kStripTop, theme::kStripBottom);
    cairo_restore(cr);
    const double y = box.top + kTitleStrip;
    canvas.line(box.left, y + 0.5, box.right, y + 0.5, theme::kHairline, 1);
    canvas.line(box.left, y + 1.5, box.right, y + 1.5, theme::kHighlight, 1);
    // A square 5 pixels on a side, 9 pixels in from the left and 8 down from the top.
    canvas.roundedPath({box.left + 9, box.top + 8, box.left + 14, box.top + 13}, 1.2);
    canvas.fill(theme::kLime);
    canvas.text(element.text, {box.left + 20, box.top, box.right, box.top + kTitleStrip},
                theme::kTitleFont, theme::kTitleText, Align::Left);
}

void drawScreen(const Canvas& canvas, const Box& box)
{
    canvas.well(box, 3, theme::kScreenTop, theme::kScreenBottom);
}

void drawSlot(const Canvas& canvas, const Box& box)
{
    canvas.roundedPath(box.inset(-1), 2);
    canvas.fill(Colour::rgb(0, 0, 0, 0.6));
    // The outline is drawn one pixel outside with radius 2 before the body with radius 1.5, so a
    // dark ring shows around the slot.
    canvas.fillRounded(box, 1.5, theme::kSlotTop, theme::kSlotBottom);
}

void drawField(const Canvas& canvas, const Box& box)
{
    canvas.well(box, 3, Colour::rgb(14, 16, 12), Colour::rgb(22, 24, 19));
    cairo_t* cr = canvas.context();
    // The triangle's centre is 9 pixels in from the right edge, on the rounded vertical centre.
    // For a centreY of 20.5, y is 21 and the triangle spans 19.5 to 23.5, 7 pixels wide and
    // pointing down.
    const double x = box.right - 9;
    const double y = std::round(box.centreY());
    cairo_move_to(cr, x - 3.5, y - 1.5);
    cairo_line_to(cr, x + 3.5, y - 1.5);
    cairo_line_to(cr, x, y + 2.5);
    cairo_close_path(cr);
    canvas.fill(theme::kNoteText);
}

// The well sits behind the text band that the small knob leaves clear.
void drawKnobPlate(const Canvas& canvas, const Box& knob)
{
    // The well starts one pixel above kSmallKnob.clearFrom, is 15 pixels tall and is inset 13
    // pixels on each side.
    const double top = knob.top + kSmallKnob.clearFrom - 1;
    drawScreen(canvas, {knob.left + 13, top, knob.right - 13, top + 15});
}

void drawRule(const Canvas& canvas, const Box& box)
{
    // A box of zero height is drawn as a horizontal rule at its top; any other box is drawn as a
    // vertical rule at its left edge, whatever its width. The half-pixel offsets make each line
    // cover exactly one pixel row or column.
    if (box.height() == 0)
    {
        canvas.line(box.left, box.top + 0.5, box.right, box.top + 0.5, theme::kHairline, 1);
        canvas.line(box.left, box.top + 1.5, box.right, box.top + 1.5, theme::kHighlight, 1);
        return;
    }
    canvas.line(box.left + 0.5, box.top, box.left + 0.5, box.bottom, theme::kHairline, 1);
    canvas.line(box.left + 1.5, box.top, box.left + 1.5, box.bottom, theme::kHighlight, 1);
}

void drawText(const Canvas& canvas, const Element& element, const Font& font,
              const Colour& colour)
{
    canvas.text(element.text, element.box, font, colour, element.align);
}

void drawSideLegend(const Canvas& canvas, const Element& element)
{
    const Box& box = element.box;
    cairo_t* cr = canvas.context();
    cairo_save(cr);
    // Rotating by -90 degrees about the centre makes the text read from bottom to top. The text
    // box swaps the box's sides: it is as long as the box is tall.
    cairo_translate(cr, box.centreX(), box.centreY());
    cairo_rotate(cr, -kPi / 2);
    const double halfLength = box.height() * 0.5;
    const double halfWidth = box.width() * 0.5;
    canvas.text(element.text, {-halfLength, -halfWidth, halfLength, halfWidth},
                theme::kLegendFont, theme::kOliveAxis, element.align);
    cairo_restore(cr);
}

void drawFooter(const Canvas& canvas, const Element& element)
{
    const Box& box = element.box;
    cairo_rectangle(canvas.context(), box.left, box.top, box.width(), box.height());
    canvas.fillVertical(box.top, box.bottom, theme::kFooterTop, theme::kFooterBottom);
    canvas.line(box.left, box.top + 0.5, box.right, box.top + 0.5, Colour::rgb(0, 0, 0, 0.7), 1);
    canvas.line(box.left, box.top + 1.5, box.right, box.top + 1.5, theme::kHighlight, 1);
    // On the version label's line, which the editor draws at the right.
    const Box line = {box.left + 12, box.bottom - 18, box.right, box.bottom};
    const char* brand = "QUENBRIGHT";
    canvas.text(brand, line, theme::kBrandFont, theme::kBrandText, Align::Left);
    // The separator sits 8 pixels past the brand's measured width, and the product text starts 8
    // pixels past the separator.
    const double x = line.left + canvas.textWidth(brand, theme::kBrandFont) + 8;
    canvas.line(x + 0.5, line.top + 5, x + 0.5, line.bottom - 5, theme::kBrandText, 1);
    canvas.text(element.text, {x + 8, line.top, line.right, line.bottom}, theme::kProductFont,
                theme::kCaptionText, Align::Left);
}

// The plot frame's own mapping: the range's ends fall on the first and last pixel.
double gridX(const Box& box, const Scale& scale, double v)
{
    // Scaling by width minus 1 puts max on the last pixel inside the box. For a box at left 0 that
    // is 201 wide and a range of -90..90: -90 maps to 0, 0 to 100 and 90 to 200.
    return std::round(box.left + (box.width() - 1) * (v - scale.min) / (scale.max - scale.min));
}

double gridY(const Box& box, const Scale& scale, double v)
{
    // Inverted, so max is at the top.
    return std::round(box.top + (box.height() - 1) * (scale.max - v) / (scale.max - scale.min));
}

bool isMultiple(double v, double step)
{
    // remainder gives the signed distance to the nearest multiple, so a value that summed steps
    // left slightly above or below a multiple still counts as one.
    return std::fabs(std::remainder(v, step)) < 1e-6;
}

Colour gridLineColour(double v, const Scale& scale)
{
    // The zero line uses the frame colour, labelled multiples the full grid colour, and other
    // lines the grid colour at 45% alpha.
    if (std::fabs(v) < 1e-6)
        return theme::kOliveFrame;
    return isMultiple(v, scale.labelStep) ? theme::kOliveGrid : theme::kOliveGrid.withAlpha(0.45);
}

void dashed(const Canvas& canvas, double x0, double y0, double x1, double y1,
            const Colour& colour, bool dash)
{
    cairo_t* cr = canvas.context();
    const double pattern[] = {1.0, 1.0};
    // Dashes are 1 pixel on, 1 off; a count of 0 turns dashing off. Resetting afterwards keeps
    // later strokes solid.
    cairo_set_dash(cr, pattern, dash ? 2 : 0, 0);
    canvas.line(x0, y0, x1, y1, colour, 1);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void formatDegrees(char* text, size_t size, double v)
{
    // Zero is printed without a sign and every other value with one: "+30", "-30", "0".
    std::snprintf(text, size, v == 0 ? "%.0f" : "%+.0f", v);
}

void drawAngleGrid(const Canvas& canvas, const Element& element)
{
    const Box& box = element.box;
    const Scale& scale = element.scale;
    drawScreen(canvas, box);
    // Only interior lines are drawn, i from 1 to lines-1, so the well's edges get none. With
    // -90..90 and step 15, lines is 12, which gives 11 dotted lines each way with the zero line
    // solid. Both axes use the same scale.
    const int lines = static_cast<int>(std::lround((scale.max - scale.min) / scale.step));
    for (int i = 1; i < lines; ++i)
    {
        const double v = scale.min + i * scale.step;
        const bool axis = std::fabs(v) < 1e-6;
        const Colour colour = gridLineColour(v, scale);
        const double x = gridX(box, scale, v) + 0.5;
        dashed(canvas, x, box.top, x, box.bottom, colour, !axis);
        const double y = gridY(box, scale, v) + 0.5;
        dashed(canvas, box.left, y, box.right, y, colour, !axis);
    }
    char text[16];
    // The 1e-6 slack keeps max itself labelled even when the summed labelSteps land just past it.
    for (double v = scale.min; v <= scale.max + 1e-6; v += scale.labelStep)
    {
        formatDegrees(text, sizeof text, v);
        const double x = gridX(box, scale, v);
        canvas.text(text, {x - 20, box.bottom + 3, x + 20, box.bottom + 12}, theme::kLegendFont,
                    theme::kOliveAxis, Align::Centre);
        const double y = gridY(box, scale, v);
        canvas.text(text, {box.left - 26, y - 5, box.left - 4, y + 4}, theme::kLegendFont,
                    theme::kOliveAxis, Align::Right);
    }
    // A mark where both angles are zero: straight ahead.
    canvas.circle(gridX(box, scale, 0) + 0.5, gridY(box, scale, 0) + 0.5, 4.5);
    canvas.stroke(theme::kOliveFrame, 1);
}

void drawPolarDisc(const Canvas& canvas, const Element& element)
{
    const Box& box = element.box;
    const Scale& scale = element.scale;
    const double cx = box.centreX();
    const double cy = box.centreY();
    // The well's corner radius equals its half-size, which makes it a circle. Ring levels run from
    // min at the centre to max at the rim, down the vertical line through the centre.
    const double rim = (box.width() - 1) * 0.5;
    const double outer = rim + 3;
    canvas.well({cx - outer, cy - outer, cx + outer, cy + outer}, outer, theme::kScreenTop,
                theme::kScreenBottom);
    // Ring levels along the backward spoke, where the patterns rarely reach.
    char text[16];
    // Labels start one step above min, so the centre has no label; only the max label gets " dB".
    // With -30..0, a step of 10, cy 150 and rim 100, the labels sit at y 183, 217 and 250 ("0
    // dB"), each drawn just above its y.
    for (double v = scale.min + scale.labelStep; v <= scale.max + 1e-6; v += scale.labelStep)
    {
        std::snprintf(text, sizeof text, v < scale.max ? "%.0f" : "%.0f dB", v);
        const double y = std::round(cy + rim * (v - scale.min) / (scale.max - scale.min));
        canvas.text(text, {cx + 4, y - 10, cx + 40, y - 1}, theme::kLegendFont,
                    theme::kOliveAxis, Align::Left);
    }
}

void drawElement(const Canvas& canvas, const Element& element)
{
    // A part value not listed here draws nothing.
    switch (element.part)
    {
    case Part::Panel:
        return drawPanel(canvas, element);
    case Part::Screen:
        return drawScreen(canvas, element.box);
    case Part::Slot:
        return drawSlot(canvas, element.box);
    case Part::Field:
        return drawField(canvas, element.box);
    case Part::KnobPlate:
        return drawKnobPlate(canvas, element.box);
    case Part::Rule:
        return drawRule(canvas, element.box);
    case Part::Title:
        return drawText(canvas, element, theme::kTitleFont, theme::kTitleText);
    case Part::Caption:
        return drawText(canvas, element, theme::kCaptionFont, theme::kCaptionText);
    case Part::Note:
        return drawText(canvas, element, theme::kNoteFont, theme::kNoteText);
    case Part::Legend:
        return drawText(canvas, element, theme::kLegendFont, theme::kOliveAxis);
    case Part::SideLegend:
        return drawSideLegend(canvas, element);
    case Part::Footer:
        return drawFooter(canvas, element);
    case Part::AngleGrid:
        return drawAngleGrid(canvas, element);
    case Part::PolarDisc:
        return drawPolarDisc(canvas, element);
    }
}
} // namespace

void drawBackground(const Canvas& canvas, const Background& background)
{
    // The whole picture gets the background gradient first. The elements follow in table order, so
    // later ones paint over earlier ones.
    cairo_rectangle(canvas.context(), 0, 0, background.width, background.height);
    canvas.fillVertical(0, background.height, theme::kBackTop, theme::kBackBottom);
    for (const Element& element : background.elements)
        drawElement(canvas, element);
}
} // namespace artwork

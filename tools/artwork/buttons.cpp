// Two-state pictures: switches and buttons, the released or off state on top.
#include "buttons.h"

#include "theme.h"

namespace artwork
{
// Each entry gives the file name, the width, the height of one frame, the shape and the glyph. The
// written picture is two frames tall, so the switch comes out 20 by 40 pixels.
const ButtonPicture kSwitch = {"switch.png", 20, 20, ButtonShape::Square, Glyph::Lamp};
const ButtonPicture kInfoButton = {"info.png", 18, 18, ButtonShape::Round, Glyph::Info};
const ButtonPicture kStartButton = {"knob_start.png", 30, 19, ButtonShape::Wide, Glyph::Play};
const ButtonPicture kResetButton = {"knob_reset.png", 30, 19, ButtonShape::Wide, Glyph::Reset};
const ButtonPicture kSyncButton = {"knob_sync.png", 30, 19, ButtonShape::Wide, Glyph::Link};

namespace
{
// This only adds a path, which the caller fills or strokes. A round body takes half the box's
// width as its radius and ignores the height, so its box must be square. Square bodies get 3-pixel
// corners and wide ones 3.5.
void bodyPath(const Canvas& canvas, const ButtonPicture& picture, const Box& box)
{
    if (picture.shape == ButtonShape::Round)
        canvas.circle(box.centreX(), box.centreY(), box.width() * 0.5);
    else
        canvas.roundedPath(box, picture.shape == ButtonShape::Square ? 3 : 3.5);
}

// Raised when off, pressed in and faintly lit when on.
void drawBody(const Canvas& canvas, const ButtonPicture& picture, bool on)
{
    // The box sits half a pixel in from the frame, e.g. 0.5 to 19.5 for the switch. Its 70% black
    // fill stays visible only as the one-pixel rim around the face drawn next.
    const Box outer = {0.5, 0.5, picture.width - 0.5, picture.frameHeight - 0.5};
    bodyPath(canvas, picture, outer);
    canvas.fill(Colour::rgb(0, 0, 0, 0.7));
    const Box face = outer.inset(1);
    bodyPath(canvas, picture, face);
    if (on)
        canvas.fillVertical(face.top, face.bottom, Colour::rgb(24, 27, 20),
                            Colour::rgb(44, 50, 34));
    else
        canvas.fillVertical(face.top, face.bottom, Colour::rgb(82, 88, 76),
                            Colour::rgb(42, 45, 39));
    // A one-pixel stroke on a path half a pixel inside the face covers exactly the face's
    // outermost ring, so the edge light stays off the dark rim.
    bodyPath(canvas, picture, face.inset(0.5));
    canvas.stroke(on ? theme::kLime.withAlpha(0.22) : Colour::rgb(255, 255, 255, 0.10), 1);
}

void drawLamp(const Canvas& canvas, double cx, double cy, bool on)
{
    // The glow goes first so that the bezel and lens cover its centre.
    if (on)
    {
        canvas.circle(cx, cy, 7);
        canvas.fillRadial(cx, cy, 7, theme::kLime.withAlpha(0.45), theme::kLime.withAlpha(0));
    }
    canvas.circle(cx, cy, 3.5);
    canvas.fill(Colour::rgb(0, 0, 0, 0.6));
    canvas.circle(cx, cy, 2.8);
    if (on)
        canvas.fillRadial(cx - 0.8, cy - 0.8, 3.5, Colour::rgb(240, 255, 180), theme::kLime);
    else
        canvas.fillRadial(cx - 0.8, cy - 0.8, 3.5, Colour::rgb(72, 84, 30),
                          Colour::rgb(38, 46, 14));
}

void drawGlyph(const Canvas& canvas, Glyph glyph, double cx, double cy, const Colour& colour)
{
    cairo_t* cr = canvas.context();
    // Each case finishes its path with a fill or stroke, so no path is left for later drawing. The
    // lamp glyph draws nothing here because drawState sends it to drawLamp.
    switch (glyph)
    {
    case Glyph::Lamp:
        break;
    case Glyph::Info:
        canvas.circle(cx, cy - 3.6, 1.25);
        canvas.fill(colour);
        cairo_rectangle(cr, cx - 1, cy - 1.2, 2, 5.4);
        canvas.fill(colour);
        break;
    case Glyph::Play:
        cairo_move_to(cr, cx - 3, cy - 4.5);
        cairo_line_to(cr, cx + 4.5, cy);
        cairo_line_to(cr, cx - 3, cy + 4.5);
        cairo_close_path(cr);
        canvas.fill(colour);
        break;
    case Glyph::Reset:
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 4.2, -0.2 * kPi, 1.45 * kPi);
        canvas.stroke(colour, 1.6);
        cairo_move_to(cr, cx + 4.8, cy - 5.4);
        cairo_line_to(cr, cx + 5.2, cy - 0.6);
        cairo_line_to(cr, cx + 0.6, cy - 1.6);
        cairo_close_path(cr);
        canvas.fill(colour);
        break;
    case Glyph::Link:
        // Two 8 by 5 links that overlap by 2 pixels around the centre.
        canvas.roundedPath({cx - 7, cy - 2.5, cx + 1, cy + 2.5}, 2.5);
        canvas.stroke(colour, 1.5);
        canvas.roundedPath({cx - 1, cy - 2.5, cx + 7, cy + 2.5}, 2.5);
        canvas.stroke(colour, 1.5);
        break;
    }
}

void drawState(const Canvas& canvas, const ButtonPicture& picture, bool on)
{
    drawBody(canvas, picture, on);
    const double cx = picture.width * 0.5;
    const double cy = picture.frameHeight * 0.5;
    if (picture.glyph == Glyph::Lamp)
        drawLamp(canvas, cx, cy, on);
    else
        drawGlyph(canvas, picture.glyph, cx, cy, on ? theme::kLime : theme::kGlyphOff);
}
} // namespace

void drawButtonPicture(const Canvas& canvas, const ButtonPicture& picture)
{
    cairo_t* cr = canvas.context();
    for (int state = 0; state < 2; ++state)
    {
        cairo_save(cr);
        // Frame 0, the off state, is on top and frame 1, the on state, is below it. The clip keeps
        // each state inside its own frame. Restore drops the translation and the clip before the
        // next frame.
        cairo_translate(cr, 0, static_cast<double>(state) * picture.frameHeight);
        cairo_rectangle(cr, 0, 0, picture.width, picture.frameHeight);
        cairo_clip(cr);
        drawState(canvas, picture, state == 1);
        cairo_restore(cr);
    }
}
} // namespace artwork

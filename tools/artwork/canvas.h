// Canvas: a cairo image with the drawing helpers every picture of the artwork shares.
#pragma once

#include <cairo.h>

#include <string>

namespace artwork
{
constexpr double kPi = 3.14159265358979323846;

struct Colour
{
    double red;
    double green;
    double blue;
    double alpha;

    // From 8-bit components, as the editors' palette writes colours.
    static constexpr Colour rgb(int r, int g, int b, double a = 1.0)
    {
        return {r / 255.0, g / 255.0, b / 255.0, a};
    }
    constexpr Colour withAlpha(double a) const { return {red, green, blue, a}; }
};

struct Box
{
    double left;
    double top;
    double right;
    double bottom;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    double centreX() const { return (left + right) * 0.5; }
    double centreY() const { return (top + bottom) * 0.5; }
    Box inset(double d) const { return {left + d, top + d, right - d, bottom - d}; }
    Box moved(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

enum class Align
{
    Left,
    Centre,
    Right
};

struct Font
{
    double size;
    bool bold;
    double tracking; // extra advance after each character, in pixels
};

class Canvas
{
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* context() const { return cr; }
    int width() const { return surfaceWidth; }
    int height() const { return surfaceHeight; }
    bool writePng(const std::string& path) const;

    void roundedPath(const Box& box, double radius) const;
    void fill(const Colour& colour) const;
    void fillVertical(double top, double bottom, const Colour& upper, const Colour& lower) const;
    void fillRadial(double cx, double cy, double radius, const Colour& inner,
                    const Colour& outer) const;
    void stroke(const Colour& colour, double width) const;
    void fillRounded(const Box& box, double radius, const Colour& upper,
                     const Colour& lower) const;
    // A soft drop shadow: stacked translucent rounded boxes growing outwards.
    void shadow(const Box& box, double radius, double spread, double strength) const;
    // A recessed area: dark fill, shadow along its upper inner edge, light lower lip.
    void well(const Box& box, double radius, const Colour& upper, const Colour& lower) const;
    void line(double x0, double y0, double x1, double y1, const Colour& colour,
              double width) const;
    void circle(double cx, double cy, double radius) const;
    // The arc of a dial, clockwise from start to end, in degrees from straight up.
    void dialArc(double cx, double cy, double radius, double startDegrees,
                 double endDegrees) const;

    double textWidth(const char* text, const Font& font) const;
    // Text set on a whole-pixel baseline, its capitals centred in the box's height.
    void text(const char* text, const Box& box, const Font& font, const Colour& colour,
              Align align) const;

private:
    int surfaceWidth;
    int surfaceHeight;
    cairo_surface_t* surface;
    cairo_t* cr;

    void selectFont(const Font& font) const;
};

// The point on a dial at an angle in degrees clockwise from straight up.
double dialX(double cx, double radius, double degrees);
double dialY(double cy, double radius, double degrees);
} // namespace artwork

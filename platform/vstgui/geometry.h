// CPoint and CRect: the editors' coordinates, in pixels as doubles.
#pragma once

#include <cstdint>

typedef double CCoord;

struct CRect;

struct CPoint
{
    CPoint(CCoord x = 0, CCoord y = 0) : x(x), y(y) {}

    CPoint& offset(CCoord dx, CCoord dy);
    CPoint operator+(const CPoint& other) const { return CPoint(x + other.x, y + other.y); }
    CPoint operator-(const CPoint& other) const { return CPoint(x - other.x, y - other.y); }
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }
    // Inclusive on all four edges, as a pointer on a view's border belongs to it.
    bool isInside(const CRect& rect) const;

    union
    {
        CCoord x;
        CCoord h;
    };
    union
    {
        CCoord y;
        CCoord v;
    };
};

struct CRect
{
    CRect(CCoord left = 0, CCoord top = 0, CCoord right = 0, CCoord bottom = 0)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }
    CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    CCoord getWidth() const { return right - left; }
    CCoord getHeight() const { return bottom - top; }
    CCoord width() const { return getWidth(); }
    CCoord height() const { return getHeight(); }
    CPoint getTopLeft() const { return CPoint(left, top); }
    CRect& setWidth(CCoord width);
    CRect& setHeight(CCoord height);
    CRect& offset(CCoord dx, CCoord dy);
    CRect& moveTo(CCoord x, CCoord y);
    CRect& moveTo(const CPoint& where) { return moveTo(where.x, where.y); }
    CRect& inset(CCoord dx, CCoord dy);
    // Shrinks to the intersection with other; an empty intersection leaves an empty rectangle.
    CRect& bound(const CRect& other);
    // Grows to the smallest rectangle that holds both.
    CRect& unite(const CRect& other);
    // Swaps the edges of a rectangle given in reverse order.
    CRect& normalize();
    bool isEmpty() const { return right <= left || bottom <= top; }
    // Left and top edges inside, right and bottom edges outside.
    bool pointInside(const CPoint& where) const;
    // True when the two share an area; rectangles that only touch do not overlap.
    bool rectOverlap(const CRect& other) const;
    bool operator==(const CRect& other) const;
    bool operator!=(const CRect& other) const { return !(*this == other); }

    CCoord left;
    CCoord top;
    CCoord right;
    CCoord bottom;
};

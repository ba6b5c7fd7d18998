// CPoint and CRect: the editors' coordinates, in pixels as doubles.
#include "vstgui/geometry.h"

#include <algorithm>

CPoint& CPoint::offset(CCoord dx, CCoord dy)
{
    x += dx;
    y += dy;
    return *this;
}

bool CPoint::isInside(const CRect& rect) const
{
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

CRect& CRect::setWidth(CCoord width)
{
    right = left + width;
    return *this;
}

CRect& CRect::setHeight(CCoord height)
{
    bottom = top + height;
    return *this;
}

CRect& CRect::offset(CCoord dx, CCoord dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
}

CRect& CRect::moveTo(CCoord x, CCoord y)
{
    // Moves by the difference from the top-left: 5,5,15,25 moved to 0,0 becomes 0,0,10,20.
    return offset(x - left, y - top);
}

CRect& CRect::inset(CCoord dx, CCoord dy)
{
    left += dx;
    // An inset over half the width or height leaves right below left or bottom above top, which
    // isEmpty reports as empty.
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
}

CRect& CRect::bound(const CRect& other)
{
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    // Right and bottom never fall below the new left and top: 0,0,10,10 bounded by 20,0,30,10
    // gives 20,0,20,10, zero wide.
    right = std::max(left, std::min(right, other.right));
    bottom = std::max(top, std::min(bottom, other.bottom));
    return *this;
}

CRect& CRect::unite(const CRect& other)
{
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
    return *this;
}

CRect& CRect::normalize()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return *this;
}

bool CRect::pointInside(const CPoint& where) const
{
    // Unlike CPoint::isInside, a point on the right or bottom edge is outside: x of 10 in 0..10
    // fails here.
    return where.x >= left && where.x < right && where.y >= top && where.y < bottom;
}

bool CRect::rectOverlap(const CRect& other) const
{
    // An empty rectangle never overlaps anything, even when it lies inside the other.
    return !isEmpty() && !other.isEmpty() && left < other.right && other.left < right &&
           top < other.bottom && other.top < bottom;
}

bool CRect::operator==(const CRect& other) const
{
    return left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
}

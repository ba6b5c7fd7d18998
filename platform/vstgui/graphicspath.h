// CGraphicsPath and CGradient: rectangle paths and two-colour gradients to fill them with.
#pragma once

#include "vstgui/baseobject.h"
#include "vstgui/color.h"
#include "vstgui/geometry.h"

#include <vector>

class CGradient : public CBaseObject
{
public:
    struct Stop
    {
        double position;
        CColor color;
    };

    CGradient(double position1, double position2, const CColor& color1, const CColor& color2)
        : stops{{position1, color1}, {position2, color2}}
    {
    }

    const Stop& getStop(int index) const { return stops[index]; }

    CLASS_METHODS(CGradient, CBaseObject)

private:
    Stop stops[2];
};

// A transform of path coordinates; the system draws only untransformed paths.
class CGraphicsTransform
{
};

class CGraphicsPath : public CBaseObject
{
public:
    struct Element
    {
        CRect rect;
        CCoord radius;
    };

    void addRect(const CRect& rect) { elements.push_back({rect, 0}); }
    void addRoundRect(const CRect& rect, CCoord radius) { elements.push_back({rect, radius}); }
    // The smallest rectangle around every element; empty without elements.
    CRect getBoundingBox() const;
    const std::vector<Element>& getElements() const { return elements; }

    CGradient* createGradient(double position1, double position2, const CColor& color1,
                              const CColor& color2) const
    {
        return new CGradient(position1, position2, color1, color2);
    }

    CLASS_METHODS(CGraphicsPath, CBaseObject)

private:
    std::vector<Element> elements;
};

// The same for the elements alone, as a recorded drawing keeps them.
CRect boundingBox(const std::vector<CGraphicsPath::Element>& elements);

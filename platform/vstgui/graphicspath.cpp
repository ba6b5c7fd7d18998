// CGraphicsPath and CGradient: rectangle paths and two-colour gradients to fill them with.
#include "vstgui/graphicspath.h"

CRect CGraphicsPath::getBoundingBox() const
{
    if (elements.empty())
        return CRect();
    CRect box = elements.front().rect;
    box.normalize();
    for (const Element& element : elements)
    {
        CRect rect = element.rect;
        rect.normalize();
        box.unite(rect);
    }
    return box;
}

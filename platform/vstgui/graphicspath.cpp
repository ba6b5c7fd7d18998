// CGraphicsPath and CGradient: rectangle paths and two-colour gradients to fill them with.
#include "vstgui/graphicspath.h"

CRect CGraphicsPath::getBoundingBox() const
{
    return boundingBox(elements);
}

CRect boundingBox(const std::vector<CGraphicsPath::Element>& elements)
{
    if (elements.empty())
        return CRect();
    CRect box = elements.front().rect;
    box.normalize();
    for (const CGraphicsPath::Element& element : elements)
    {
        CRect rect = element.rect;
        rect.normalize();
        box.unite(rect);
    }
    return box;
}

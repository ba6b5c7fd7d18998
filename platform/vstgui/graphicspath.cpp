// CGraphicsPath and CGradient: rectangle paths and two-colour gradients to fill them with.
#include "vstgui/graphicspath.h"

#include <algorithm>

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
        box.left = std::min(box.left, rect.left);
        box.top = std::min(box.top, rect.top);
        box.right = std::max(box.right, rect.right);
        box.bottom = std::max(box.bottom, rect.bottom);
    }
    return box;
}

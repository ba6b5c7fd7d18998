// CDrawContext: what views draw with, and the drawing state it keeps between primitives.
#include "vstgui/drawcontext.h"

CDrawContext::CDrawContext(const CRect& surface) : surface(surface)
{
    // The clip starts as the whole surface, the same as after resetClipRect.
    state.clip = surface;
}

void CDrawContext::drawLines(const CPoint* points, const int32_t& numberOfLines)
{
    for (int32_t i = 0; i < numberOfLines; i++)
    {
        // Each line takes two points, so points must hold 2 * numberOfLines entries.
        moveTo(points[2 * i]);
        lineTo(points[2 * i + 1]);
    }
}

CCoord CDrawContext::getStringWidth(const char* string)
{
    return getFontMetrics().stringWidth(state.font->getName(), state.fontSize, state.fontStyle,
                                        string);
}

CGraphicsPath* CDrawContext::createRoundRectGraphicsPath(const CRect& rect, CCoord radius)
{
    CGraphicsPath* path = createGraphicsPath();
    path->addRoundRect(rect, radius);
    return path;
}

void CDrawContext::setClipRect(const CRect& clip)
{
    state.clip = clip;
    // The stored clip is normalized, so the rest of the context always sees it in normalized form.
    state.clip.normalize();
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    clip = state.clip;
    return clip;
}

void CDrawContext::setFont(const CFontRef font, const CCoord& size, const int32_t& style)
{
    if (!font)
        return;
    state.font = font;
    // A size of zero or less, or any negative style, falls back to the font's own.
    state.fontSize = size > 0 ? size : font->getSize();
    state.fontStyle = style >= 0 ? style : font->getStyle();
}

void CDrawContext::saveGlobalState()
{
    savedStates.push_back(state);
}

void CDrawContext::restoreGlobalState()
{
    // A restore with no matching save does nothing and leaves the state as it is.
    if (savedStates.empty())
        return;
    state = savedStates.back();
    savedStates.pop_back();
}

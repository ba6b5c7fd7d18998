// CDrawingSampler: one of each thing a view can draw, in both draw modes, so that a painter
// can be checked against another on every primitive.
#pragma once

#include "vstgui/vstgui.h"

class CDrawingSampler : public CView
{
public:
    // The picture is drawn half transparent; the view keeps its own reference.
    CDrawingSampler(const CRect& size, CBitmap* picture);
    ~CDrawingSampler() override;

    void draw(CDrawContext* context) override;

private:
    void drawShapes(CDrawContext* context, const CPoint& origin, CDrawMode mode);
    void drawTexts(CDrawContext* context, const CPoint& origin);
    void drawFills(CDrawContext* context, const CPoint& origin);

    CBitmap* picture;
};

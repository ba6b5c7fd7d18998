// C3DPlot: base of a control showing a 3-D scene: view angles, perspective projection,
// background.
#pragma once

#include "vstgui/vstgui.h"

// In the default view (both angles 0) scene x points right, y up and z away from the
// viewer; one scene unit spans half the smaller side of the view at depth 0. A subclass
// draws its scene with project and recomputes what depends on the view in viewChanged.
class C3DPlot : public CControl
{
public:
    // The mouse is off and the view transparent until the owner says otherwise.
    C3DPlot(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background);

    // The background colour when not transparent, then the background picture.
    void draw(CDrawContext* context) override;

    virtual void setPlotColor0(const CColor& color);
    virtual void setPlotColor1(const CColor& color);
    // The background colour.
    virtual void setPlotColor2(const CColor& color);
    // Angles in radians, the distance in scene units; always redraws, also when unchanged.
    virtual void setViewAngles(float azimuth, float elevation, float distance);
    // The pixel of a scene point; depth + distance must stay positive.
    virtual CPoint project(float x, float y, float z);
    virtual void viewChanged() {}

    const CColor& getPlotColor0() const { return plotColor0; }
    const CColor& getPlotColor1() const { return plotColor1; }
    const CColor& getPlotColor2() const { return plotColor2; }

    CLASS_METHODS(C3DPlot, CControl)

private:
    CColor plotColor0;
    CColor plotColor1;
    CColor plotColor2;
    float cosAzimuth;
    float cosElevation;
    float sinAzimuth;
    float sinElevation;
    float viewDistance;
};

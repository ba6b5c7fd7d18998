// COrvalisView: the loudness history over a sliding time window, on coloured level bands,
// with the loudness and time under the pointer.
#pragma once

#include "levelzones.h"
#include "xygraph.h"

#include <cstdint>

// Beneath the curve the bands show how loud it got; above it the view is opaque black.
// Zoomed, the view holds still and ignores new data until a click returns it home, or until
// the history, cleared, is shorter than the one bound.
class COrvalisView : public CXYGraph
{
public:
    // numZones level bands, each in the data colour up to the y maximum until set.
    COrvalisView(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                 int32_t maxPoints, int8_t numZones);

    // Bands, then the curve.
    void drawData(CDrawContext* context) override;
    // A dashed line from the curve to a box with the loudness and the time at the pointer.
    void drawCursor(CDrawContext* context) override;
    // A time label: whole seconds while the range shown ends before 1000 s, from there on
    // as a clock reads them. Left of its line, or right of it near the left edge unless it
    // would run into the next label, then none.
    void drawXLabel(CDrawContext* context, float value, const char* format) override;
    // Binds the history and follows its newest value, unless the user has zoomed in and the
    // history has not shrunk.
    void setData(float xFirst, float xLast, int32_t count, const std::atomic<float>* y,
                 float (*transform)(float)) override;

    // The longest span shown, in seconds.
    virtual void setTimeWindow(float seconds);
    // The x range ending at the newest value and never before the first, with a grid step
    // to suit it whose labels keep apart; the y range back home.
    virtual void updateTimeAxis();
    virtual void setZoneColor(const CColor& color, int8_t index);
    // The upper level of a band, in the graph's y unit.
    virtual void setZoneLimit(float level, int8_t index);
    // A zoom rectangle is being dragged or the view's ranges differ from home.
    bool isZoomed() const;

protected:
    float timeWindow = 30.f;
    CLevelZones zones;

private:
    void drawBands(CDrawContext* context);
    // The step from the span's own on, or the first round step of a clock after it, whose
    // labels keep apart.
    float fittingTimeStep(float step) const;
    // One format for all labels of the range shown, chosen by where it ends.
    void formatTimeLabel(char* text, float seconds) const;
    // Where the label of the line after value's begins; nowhere when there is none.
    CCoord nextLabelLeft(float value) const;
    // The width of a label's text, in the font of the grid.
    static CCoord labelWidth(const char* text);
};

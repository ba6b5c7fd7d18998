// CVUMeter: a vertical bar meter on a plot frame, coloured by level zones, with a scale of
// ticks and an optional peak-hold line with its read-out.
#pragma once

#include "levelzones.h"
#include "plotaxes.h"

class CVUMeter : public CPlotAxes
{
public:
    // min..max is the scale; numZones (at least 1) zones, each up to its limit.
    CVUMeter(const CRect& size, float min, float max, CBitmap* background, int8_t numZones);
    CVUMeter(const CVUMeter&) = delete;
    CVUMeter& operator=(const CVUMeter&) = delete;

    // Background, frame, scale, bar, peak line.
    void draw(CDrawContext* context) override;
    // A click resets the peak.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    // The meter's input: the level, limited to floor..ceiling; the peak follows it.
    void setValue(float value) override;

    virtual void resetPeak();
    // Inverted, the bar hangs from the top and the peak is the lowest level.
    virtual void setInverted(bool inverted);
    virtual void setZoneColor(const CColor& color, int8_t index);
    virtual void setZoneLimit(float limit, int8_t index);
    virtual void setValueFloor(float floor);
    virtual void setValueCeiling(float ceiling);
    // Peak hold draws the peak and lets a click reset it.
    virtual void setPeakHold(bool hold);
    // 0 while peak hold is off.
    virtual float getPeak() const;
    virtual void setPeak(float value);
    // The row of a level, not limited to the view.
    virtual CCoord levelToPixelY(float value) const;
    // The number of zones whose limit lies below value.
    virtual int8_t getZoneIndex(float value) const;

protected:
    float level = 0.f;
    bool inverted = false;
    float peak = -160.f;
    bool peakHold = false;
    float valueCeiling = 160.f;
    float valueFloor = -160.f;
    CLevelZones zones;

private:
    void drawScale(CDrawContext* context, CCoord peakY);
    void drawBar(CDrawContext* context);
    void drawZoneSegment(CDrawContext* context, CRect& segment, float upTo, int8_t zone);
    void drawPeak(CDrawContext* context, CCoord peakY);
    // The colour of a zone; levels above every limit take the last zone's.
    const CColor& zoneColor(float value) const;
};

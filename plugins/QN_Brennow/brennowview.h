// CBrennowView: the hum remover's response in dB over a linear frequency axis, with the
// notches at the hum harmonics and the DC high-pass.
#pragma once

#include "plotaxes.h"

#include "biquad.h"

#include <cstdint>
#include <vector>

// The view keeps its own copy of the settings and computes the curve with a biquad of its
// own at a fixed rate, so that the drawing does not depend on the host's sample rate. The
// frequency axis reaches one harmonic beyond the highest notch. Setters only mark the
// curve; the next drawing recomputes it.
class CBrennowView : public CPlotAxes
{
public:
    // numPoints points of the curve across the frequency axis.
    CBrennowView(const CRect& size, int32_t numPoints, CControlListener* listener, int32_t tag,
                 CBitmap* background);

    CLASS_METHODS(CBrennowView, CPlotAxes)

    // The curve, under the grid.
    void drawData(CDrawContext* context) override;

    // Each setter limits its value as the processor does, or to the parameter's range where
    // the processor relies on it, so that every design is defined and no point is NaN.
    virtual void setHarmonics(int8_t count);
    virtual void setGain(float dB);
    virtual void setOddOnly(bool on);
    virtual void setQ(float q);
    virtual void setHumFreq(float hz);
    virtual void setDCFreq(float hz);

protected:
    // The axis span, then the notches' and the high-pass's responses in pixels.
    void updateCurve();

    int8_t harmonics = 3;
    float gain = -10.f;
    bool oddOnly = true;
    float filterQ = 100.f;
    float humFreq = 50.f;
    float dcFreq = 30.f;
    std::vector<CPoint> curvePoints;
    CBiQuad responseFilter;
    bool curveDirty = true;

private:
    int32_t numPoints() const { return static_cast<int32_t>(curvePoints.size()); }
    // The frequency of point q, from the axis's minimum to one spacing short of its maximum.
    float pointFrequency(int32_t q) const;
    // The power response of the current design at a frequency in Hz.
    float responseAt(float hz);
    // Marks the curve and the view when a setting changed.
    template <typename T> void change(T& setting, T value);
};

// CDunmaraView: the polar pick-up pattern of each of the XY tool's virtual microphones.
#pragma once

#include "plotaxes.h"

#include <cstdint>
#include <vector>

// Each virtual microphone is a closed curve: its level in dB along the radius, straight
// ahead at the top, negative angles to the left, "L" and "R" beside the capsules'
// directions. The capsules are taken as two cardioids aimed 45 degrees to either side and
// mixed with the processor's weights; the selected microphone's curve is filled.
class CDunmaraView : public CPlotAxes
{
public:
    CDunmaraView(const CRect& size, int32_t numMics, CControlListener* listener, int32_t tag,
                 CBitmap* background);

    // The curves (recomputed when an angle changed), then the capsules' letters.
    void drawData(CDrawContext* context) override;
    // Radians, 0 straight ahead, negative to the left. A new angle also selects its
    // microphone. An index outside the microphones does nothing.
    virtual void setMicAngle(float radians, int8_t index);
    // Moves the filling to another curve; an index outside the microphones does nothing.
    virtual void setSelectedMic(int8_t index);

    // Point j of a curve looks j / (kPointsPerCurve - 1) of a turn clockwise from straight
    // ahead; the last point closes the curve on the first.
    static constexpr int32_t kPointsPerCurve = 65;

private:
    int32_t numMics() const { return static_cast<int32_t>(micAngles.size()); }
    bool isMic(int8_t index) const { return index >= 0 && index < numMics(); }
    void updateCurves();
    // Where the pattern of a microphone with these capsule weights lies in direction phi.
    CPoint patternPoint(float weight0, float weight1, float phi) const;
    void drawLetter(CDrawContext* context, const char* letter, float direction, CCoord left,
                    CCoord right, CHoriTxtAlign align);

    std::vector<float> micAngles;
    // kPointsPerCurve points per microphone, one curve after the other.
    std::vector<CPoint> curves;
    int8_t selectedMic = -1;
    bool curvesDirty = true;
};

// CCCPanner: places a mono source by azimuth and elevation, cancelling crosstalk beyond 30 deg.
#pragma once

#include "1lpf.h"
#include "biquad.h"
#include "delay.h"

// Inside +-30 degrees a sine/cosine pan law; from 30 to 60 degrees a crosstalk-cancelling
// structure fades in (the near channel gets the direct signal minus a shadowed, delayed
// copy of the far-ear crosstalk), so the source sounds outside the loudspeakers. Elevation
// colours the direct signal with a peak and a high shelf. Negative azimuth is left.
class CCCPanner
{
public:
    CCCPanner();
    virtual ~CCCPanner();
    CCCPanner(const CCCPanner&) = delete;
    CCCPanner& operator=(const CCCPanner&) = delete;

    // One sample; the input is only read.
    virtual void process(float* input, float* outLeft, float* outRight);
    // Clears every filter and delay; the smoothed azimuth starts again from 0.
    virtual void reset();
    // Clamps to 22050..192000 Hz; a changed rate clears, then redesigns.
    virtual void setSampleRate(float rate);
    // Degrees, clamped to -60..60; reaches the sound through a 25-ms smoother.
    virtual void setAzimuth(float degrees);
    // Degrees, clamped to -60..60; retunes the elevation filters at once.
    virtual void setElevation(float degrees);
    // Designs every filter and delay for the sample rate.
    virtual void update();

protected:
    float sampleRate;
    float azimuth;
    float elevation;
    C1LPF azimuthSmoother;
    CBiQuad bassShelf;
    CDelay crossDelay;
    CBiQuad crossShelf;
    CDelay directShadowDelay;
    CDelay crossShadowDelay;
    CBiQuad directShadowShelf;
    CBiQuad crossShadowShelf;
    CBiQuad elevationPeak;
    CBiQuad elevationShelf;
};

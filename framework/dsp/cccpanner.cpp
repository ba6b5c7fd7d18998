// CCCPanner: places a mono source by azimuth and elevation, cancelling crosstalk beyond 30 deg.
#include "cccpanner.h"

#include "blocknoise.h"
#include "fastsine.h"
#include "minmax.h"
#include "settings.h"

#include <cmath>

namespace
{
// The ring maxima are the delays at 192000 Hz.
constexpr int32_t kMaxCrossDelay = 120;
constexpr int32_t kMaxShadowDelay = 47;

// A raised source gets a presence peak at 7200 Hz and a dip above 10 kHz; a lowered one a
// dip at 5500 Hz and a lift above 1300 Hz. A new sample rate redesigns with the same gains
// as a new elevation, so that the sound does not depend on which of the two came last (every
// host sets the rate after restoring the parameters).
void designElevation(CBiQuad& peak, CBiQuad& shelf, float fs, float e)
{
    if (e > 0.f)
    {
        peak.setPeaking(7200.f / fs, 0.07f * e, 2.f, 0.f, false);
        shelf.setHighShelf(10000.f / fs, -6.f * e / 60.f, 2.f, 0.f, false);
    }
    else
    {
        peak.setPeaking(5500.f / fs, 0.25f * e, 3.f, 0.f, false);
        shelf.setHighShelf(1300.f / fs, -4.f * e / 60.f, 1.f, 0.f, false);
    }
}

float clampAngle(float degrees)
{
    return clampFloat(degrees, -60.f, 60.f);
}

int32_t delayFor(float seconds, float rate)
{
    return static_cast<int32_t>(rate * seconds);
}
} // namespace

CCCPanner::CCCPanner()
    : sampleRate(44100.f), azimuth(1e-8f), elevation(1e-8f), crossDelay(kMaxCrossDelay),
      directShadowDelay(kMaxShadowDelay), crossShadowDelay(kMaxShadowDelay)
{
    CCCPanner::reset();
    CCCPanner::update();
}

CCCPanner::~CCCPanner() = default;

void CCCPanner::process(float* input, float* outLeft, float* outRight)
{
    const float noise = BlockNoise::denormalNoise();
    const float x = *input + noise;
    float a = azimuth + noise;
    azimuthSmoother.process(&a);
    const float w = minFloat(maxFloat(std::fabs(a) - 30.f, 0.f) / 30.f, 1.f);

    float bass = x;
    bassShelf.process(&bass);
    float direct = (1.f - w) * x + w * bass;
    elevationPeak.process(&direct);
    elevationShelf.process(&direct);

    float cross = direct;
    crossDelay.process(&cross);
    crossShelf.process(&cross);
    float directShadow = direct;
    directShadowShelf.process(&directShadow);
    directShadowDelay.process(&directShadow);
    float crossShadow = cross;
    crossShadowShelf.process(&crossShadow);
    crossShadowDelay.process(&crossShadow);

    float near, far;
    if (a <= -30.f || a >= 30.f)
    {
        near = direct - w * crossShadow;
        far = w * cross - w * directShadow;
    }
    else
    {
        const float theta = (a / 30.f + 1.f) * 0.7853982f;
        near = fastCos(theta) * direct; // left
        far = fastSin(theta) * direct;  // right
    }
    const bool right = a >= 30.f;
    *outLeft = right ? far : near;
    *outRight = right ? near : far;
}

void CCCPanner::reset()
{
    bassShelf.reset();
    crossDelay.clear();
    crossShelf.reset();
    directShadowDelay.clear();
    crossShadowDelay.clear();
    directShadowShelf.reset();
    crossShadowShelf.reset();
    azimuthSmoother.reset();
    elevationPeak.reset();
    elevationShelf.reset();
}

void CCCPanner::setSampleRate(float rate)
{
    const float clamped = clampSampleRate(rate);
    if (clamped == sampleRate)
        return;
    sampleRate = clamped;
    reset();
    update();
}

void CCCPanner::setAzimuth(float degrees)
{
    azimuth = clampAngle(degrees);
}

void CCCPanner::setElevation(float degrees)
{
    const float clamped = clampAngle(degrees);
    if (clamped == elevation)
        return;
    elevation = clamped;
    designElevation(elevationPeak, elevationShelf, sampleRate, elevation);
}

void CCCPanner::update()
{
    const float fs = sampleRate;
    bassShelf.setLowShelf(180.f / fs, 5.f, 2.f, 0.f, false);
    azimuthSmoother.setTimeConstant(0.025f, fs);
    crossDelay.setDelay(delayFor(0.000628f, fs));
    crossShelf.setHighShelf(2700.f / fs, -25.f, 0.5f, -2.f, false);
    directShadowDelay.setDelay(delayFor(0.000246f, fs));
    crossShadowDelay.setDelay(delayFor(0.000246f, fs));
    directShadowShelf.setHighShelf(2000.f / fs, -11.f, 0.4f, -2.5f, false);
    crossShadowShelf.setHighShelf(2000.f / fs, -11.f, 0.4f, -2.5f, false);
    designElevation(elevationPeak, elevationShelf, fs, elevation);
}

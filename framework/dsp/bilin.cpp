// CBiLin: a first-order shelving filter (b0 + b1 z^-1) / (1 + a1 z^-1), transposed direct form.
#include "bilin.h"

#include "1lpf.h"
#include "minmax.h"

#include <cmath>

namespace
{
struct ShelfTerms
{
    float corner;
    float ratio;
    float gain;
};

ShelfTerms shelfTerms(float f, float shelfDb, float gainDb)
{
    // ratio is 10^(shelfDb/40), the square root of the shelf's linear gain, so the zero and the
    // pole sit that factor above and below the corner; the corner is floored at 1e-8.
    return {maxFloat(1e-8f, f), std::pow(10.f, shelfDb / 40.f), std::pow(10.f, gainDb / 20.f)};
}
} // namespace

void CBiLin::process(float* sample)
{
    float x = *sample;
    float y = b0 * x + state;
    // state carries b1 x - a1 y into the next sample's output.
    state = b1 * x - a1 * y;
    *sample = y;
}

void CBiLin::reset()
{
    state = 0.f;
}

void CBiLin::setLowShelf(float f, float shelfDb, float gainDb, bool invert)
{
    ShelfTerms t = shelfTerms(f, shelfDb, gainDb);
    float zero = onePoleRadius(t.corner * t.ratio);
    float pole = onePoleRadius(t.corner / t.ratio);
    // With z = -1, (1 + zero) / (1 + pole) is the raw response, so this scale makes the gain at
    // Nyquist exactly t.gain.
    setZeroAndPole(zero, pole, t.gain * (1.f + pole) / (1.f + zero), invert);
}

void CBiLin::setHighShelf(float f, float shelfDb, float gainDb, bool invert)
{
    ShelfTerms t = shelfTerms(f, shelfDb, gainDb);
    float zero = onePoleRadius(t.corner / t.ratio);
    float pole = onePoleRadius(t.corner * t.ratio);
    // At DC (z = 1) the raw response is (1 - zero) / (1 - pole), so this scale pins the DC gain to
    // t.gain.
    setZeroAndPole(zero, pole, t.gain * (1.f - pole) / (1.f - zero), invert);
}

// H(z) = gain (1 - zero z^-1) / (1 - pole z^-1)
void CBiLin::setZeroAndPole(float zero, float pole, float gain, bool invert)
{
    b0 = invert ? -gain : gain;
    b1 = -zero * b0;
    // Negated because the denominator is written 1 + a1 z^-1.
    a1 = -pole;
}

// CBiQuad: second-order IIR filter with the cookbook designs, K-weighting and power response.
#include "biquad.h"

#include "minmax.h"
#include "settings.h"

#include <cmath>

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;

// Terms shared by the cookbook designs. The angular frequency is formed in single
// precision, so f is effectively clamped to 0..0.5.
struct CookbookTerms
{
    double c;
    double alpha;
    double g;
};

double gainFactor(float gainDb, bool invert)
{
    double g = std::pow(10.0, gainDb / 20.0);
    return invert ? -g : g;
}

CookbookTerms cookbookTerms(float f, float q, float gainDb, bool invert)
{
    // The angle is clamped to 0..pi, so f = 0.6 acts as 0.5.
    double w = maxDouble(minFloat(kTwoPi * f, kPi), 0.0);
    return {std::cos(w), std::sin(w) / (2.0 * q), gainFactor(gainDb, invert)};
}

double shelfAmplitude(float dB)
{
    // The cookbook A, the square root of the linear shelf or peak gain.
    return std::pow(10.0, dB / 40.0);
}

// tan(pi f0 / rate) of the bilinear transform, with pi rounded to single precision.
double prewarp(double f0, float rate)
{
    return std::tan(static_cast<double>(kPi) * f0 / clampSampleRate(rate));
}
// One side (numerator or denominator) of |H|^2, with phi = (2 sin(pi f))^2.
double powerTerm(double c0, double c1, double c2, double phi)
{
    // Equals |c0 + c1 z^-1 + c2 z^-2|^2 on the unit circle: phi = 0 (DC) gives (c0 + c1 + c2)^2
    // and phi = 4 (Nyquist) gives (c0 - c1 + c2)^2.
    return squareDouble(c0 + c1 + c2) + phi * (c0 * c2 * phi - ((c0 + c2) * c1 + 4.0 * c0 * c2));
}
} // namespace

CBiQuad::CBiQuad()
{
    CBiQuad::setIdentity();
    CBiQuad::reset();
}

void CBiQuad::reset()
{
    s1 = 0.f;
    s2 = 0.f;
}

void CBiQuad::process(float* x)
{
    float in = *x;
    float y = fb0 * in + s1;
    s1 = fb1 * in - fa1 * y + s2;
    // Transposed direct form II: s1 and s2 hold the partial sums for the next two samples.
    s2 = fb2 * in - fa2 * y;
    *x = y;
}

void CBiQuad::setDesign(double nb0, double nb1, double nb2, double na0, double na1, double na2)
{
    b0 = nb0;
    b1 = nb1;
    b2 = nb2;
    a0 = na0;
    a1 = na1;
    a2 = na2;
    // Every design passes through here, so the float coefficients always match the double design.
    normaliseCoefficients();
}

void CBiQuad::setGain(float gainDb, bool invert)
{
    setDesign(gainFactor(gainDb, invert), 0.0, 0.0, 1.0, 0.0, 0.0);
}

void CBiQuad::setLowPass(float f, float q, float gainDb, bool invert)
{
    CookbookTerms t = cookbookTerms(f, q, gainDb, invert);
    double b = t.g * (1.0 - t.c);
    // At DC the numerator sums to 2b and the denominator to 2 - 2c, so the DC gain is exactly g.
    setDesign(b / 2.0, b, b / 2.0, 1.0 + t.alpha, -2.0 * t.c, 1.0 - t.alpha);
}

void CBiQuad::setHighPass(float f, float q, float gainDb, bool invert)
{
    CookbookTerms t = cookbookTerms(f, q, gainDb, invert);
    double b = t.g * (1.0 + t.c);
    // At Nyquist both sides are 2b and 2 + 2c, so the gain there is exactly g.
    setDesign(b / 2.0, -b, b / 2.0, 1.0 + t.alpha, -2.0 * t.c, 1.0 - t.alpha);
}

void CBiQuad::setLowShelf(float f, float shelfDb, float q, float gainDb, bool invert)
{
    CookbookTerms t = cookbookTerms(f, q, gainDb, invert);
    double A = shelfAmplitude(shelfDb);
    double k = 2.0 * std::sqrt(A) * t.alpha;
    double sum = (A + 1.0) - (A - 1.0) * t.c;
    double den = (A + 1.0) + (A - 1.0) * t.c;
    // Evaluated at z = 1 this reduces to g A^2, the shelf plus the overall gain, and at z = -1 to
    // g alone.
    setDesign(t.g * A * (sum + k), t.g * 2.0 * A * ((A - 1.0) - (A + 1.0) * t.c),
              t.g * A * (sum - k), den + k, -2.0 * ((A - 1.0) + (A + 1.0) * t.c), den - k);
}

void CBiQuad::setHighShelf(float f, float shelfDb, float q, float gainDb, bool invert)
{
    CookbookTerms t = cookbookTerms(f, q, gainDb, invert);
    double A = shelfAmplitude(shelfDb);
    double k = 2.0 * std::sqrt(A) * t.alpha;
    double sum = (A + 1.0) + (A - 1.0) * t.c;
    double den = (A + 1.0) - (A - 1.0) * t.c;
    // The mirror of the low shelf: g A^2 at Nyquist and g at DC.
    setDesign(t.g * A * (sum + k), -t.g * 2.0 * A * ((A - 1.0) + (A + 1.0) * t.c),
              t.g * A * (sum - k), den + k, 2.0 * ((A - 1.0) - (A + 1.0) * t.c), den - k);
}

void CBiQuad::setPeaking(float f, float peakDb, float q, float gainDb, bool invert)
{
    CookbookTerms t = cookbookTerms(f, q, gainDb, invert);
    double A = shelfAmplitude(peakDb);
    // At DC and at Nyquist the gain is g; at the centre it is g A^2.
    setDesign(t.g * (1.0 + t.alpha * A), -2.0 * t.c * t.g, t.g * (1.0 - t.alpha * A),
              1.0 + t.alpha / A, -2.0 * t.c, 1.0 - t.alpha / A);
}

void CBiQuad::setAllPass(float f, float q, float gainDb, bool invert)
{
    CookbookTerms t = cookbookTerms(f, q, gainDb, invert);
    // The numerator is the denominator reversed, so |H| equals |g| at every frequency and only the
    // phase turns.
    setDesign(t.g * (1.0 - t.alpha), -2.0 * t.c * t.g, t.g * (1.0 + t.alpha), 1.0 + t.alpha,
              -2.0 * t.c, 1.0 - t.alpha);
}

void CBiQuad::setPeakingMatched(float f, float peakDb, float q, float gainDb, bool /*invert*/)
{
    // Orfanidis' design: the response at Nyquist follows the analogue prototype.
    double exponent = std::fabs(peakDb) < 0.0001f ? 0.000005 : 0.05 * peakDb;
    double G = std::pow(10.0, exponent);
    const double G0 = 1.0;
    double GB = std::sqrt(G0 * G);
    double gain = std::pow(10.0, 0.05 * gainDb);
    double w0 = minFloat(kTwoPi * f, kPi);
    double dw = w0 / q;
    // w1 is the lower band edge: w1 (w1 + dw) = w0^2, so the two edges are geometrically centred
    // on w0.
    double w1 = 0.5 * std::sqrt(4.0 * w0 * w0 + dw * dw) - 0.5 * dw;

    double GG = G * G, GB2 = GB * GB, G02 = G0 * G0;
    double P = dw * std::sqrt((GB2 - G02) / (GG - GB2));
    double pi2 = squareDouble(kPi);
    double nyquistTerm = squareDouble(pi2 - w0 * w0);
    // G1 is the analogue prototype's gain at the Nyquist frequency, which the digital design is
    // made to match.
    double G1 = std::sqrt((G02 * nyquistTerm + squareDouble(G * P) * pi2) /
                          (nyquistTerm + P * P * pi2));

    double t0 = squareDouble(std::tan(w0 / 2.0));
    double t1 = squareDouble(std::tan(w1 / 2.0));
    double W2 = t0 * std::sqrt((GG - G1 * G1) / (GG - G02));
    double E0 = squareDouble(G1 * t0 - G0 * W2);
    double E1 = squareDouble(G1 * t1 - G0 * W2);
    double D0 = squareDouble(t0 - W2);
    double D1 = squareDouble(t1 - W2);
    double F = (GB2 * GG * D1 - GG * E1) / ((GG - GB2) * t1) -
               (GB2 * GG * D0 - GB2 * E0) / ((GG - GB2) * t0);
    // W2, F and H are the squared, pre-warped terms from which the coefficients follow; they need
    // GG above GB2 and G1.
    double H = (F * t0 + E0 - GG * D0) / (GG * t0);

    double rootF = std::sqrt(F), rootH = std::sqrt(H);
    // Only the numerator carries the overall gain.
    setDesign((G0 * W2 + G1 + rootF) * gain, -2.0 * gain * (G1 - G0 * W2),
              (G1 - rootF + G0 * W2) * gain, 1.0 + W2 + rootH, -2.0 * (1.0 - W2),
              1.0 + W2 - rootH);
}

void CBiQuad::setKWeightingShelf(float rate)
{
    const double Q = 0.70710677f;
    // V is the linear high-frequency gain of the shelf, 10^0.2, about +4 dB.
    const double V = std::pow(10.0, 0.2);
    double K = prewarp(1682.0, rate);
    double KK = K * K;
    double rootV = std::sqrt(V);
    // At DC both sides sum to 4 KK, giving unity gain; at Nyquist they reduce to 4V and 4, giving
    // V.
    setDesign(KK + rootV * K / Q + V, 2.0 * (KK - V), KK - rootV * K / Q + V, KK + K / Q + 1.0,
              2.0 * (KK - 1.0), KK - K / Q + 1.0);
}

void CBiQuad::setKWeightingHighPass(float rate)
{
    const double Q = 0.5;
    double K = prewarp(38.0, rate);
    double KK = K * K;
    double d = KK + K / Q + 1.0;
    // Only the denominator is divided by d, so the Nyquist gain is (1 + K)^2; at 48000 Hz, K ≈
    // 0.002487 and that gain is about 1.005.
    setDesign(1.0, -2.0, 1.0, 1.0, 2.0 * (KK - 1.0) / d, (KK - K / Q + 1.0) / d);
}

float CBiQuad::getPowerResponse(float f)
{
    float s = std::sin(kPi * f);
    double phi = squareDouble(2.0 * s);
    // The unnormalised doubles are used, so any common scaling of a design cancels in the ratio.
    return static_cast<float>(powerTerm(b0, b1, b2, phi) / powerTerm(a0, a1, a2, phi));
}

void CBiQuad::normaliseCoefficients()
{
    double k = 1.0 / a0;
    fb0 = static_cast<float>(b0 * k);
    fb1 = static_cast<float>(b1 * k);
    fb2 = static_cast<float>(b2 * k);
    fa0 = 1.f;
    fa1 = static_cast<float>(a1 * k);
    fa2 = static_cast<float>(a2 * k);
}

void CBiQuad::setIdentity()
{
    setDesign(1.0, 0.0, 0.0, 1.0, 0.0, 0.0);
}

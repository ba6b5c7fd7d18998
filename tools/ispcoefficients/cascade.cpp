// Fourfold interpolator from two half-way stages: its impulse response, per-point responses
// and images.
#include "cascade.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace ispcoefficients
{
namespace
{
constexpr int kFrequencies = 4096;

using Complex = std::complex<Real>;

// The half-way points of a stream: out[s] lies between in[s] and in[s + 1]; values outside
// the stream count as 0.
std::vector<Real> halfwayPoints(const std::vector<Real>& in, const std::vector<float>& pairs)
{
    const int size = static_cast<int>(in.size());
    auto at = [&](int s) { return s >= 0 && s < size ? in[static_cast<size_t>(s)] : 0.L; };
    std::vector<Real> out(in.size(), 0.L);
    for (int s = 0; s < size; s++)
        for (int k = 0; k < static_cast<int>(pairs.size()); k++)
            out[static_cast<size_t>(s)] +=
                Real(pairs[static_cast<size_t>(k)]) * (at(s - k) + at(s + 1 + k));
    return out;
}

// The samples with the half-way points between them: twice as many values.
std::vector<Real> interleave(const std::vector<Real>& samples, const std::vector<Real>& halves)
{
    std::vector<Real> stream;
    for (size_t m = 0; m < samples.size(); m++)
    {
        stream.push_back(samples[m]);
        stream.push_back(halves[m]);
    }
    return stream;
}

// The sum of every step-th entry of the fourfold stream from `first` on, each turned by its
// time at the angular frequency omega (radians per sample): with step 4, the response of the
// point at first/4 of the way from a sample to the next, relative to the exact point; with
// step 1, the fourfold interpolator's frequency response.
Complex fourfoldSum(const std::vector<Real>& response, int first, int step, Real omega)
{
    const int offset = static_cast<int>(response.size() / 2);
    Complex sum = 0.L;
    for (int n = first; n < static_cast<int>(response.size()); n += step)
        sum += response[static_cast<size_t>(n)] * std::polar(1.L, -omega * Real(n - offset) / 4.L);
    return sum;
}

Real decibels(Real amplitude)
{
    return 20.L * std::log10(amplitude);
}

// The fourfold stream's response to a unit sample at time 0: entry n is the point at time
// (n - offset) / 4, offset being the returned vector's middle.
std::vector<Real> fourfoldImpulseResponse(const std::vector<float>& samplePairs,
                                          const std::vector<float>& doubledPairs)
{
    // Wide enough for both stages' reach on either side of the unit sample, which lands in
    // the middle.
    const size_t reach = samplePairs.size() + doubledPairs.size() + 2;
    std::vector<Real> samples(2 * reach, 0.L);
    samples[reach] = 1.L;
    const std::vector<Real> doubled = interleave(samples, halfwayPoints(samples, samplePairs));
    return interleave(doubled, halfwayPoints(doubled, doubledPairs));
}
} // namespace

Figures measureCascade(const std::vector<float>& samplePairs,
                       const std::vector<float>& doubledPairs, Real bandEdge)
{
    const std::vector<Real> response = fourfoldImpulseResponse(samplePairs, doubledPairs);
    Figures figures{0.L, -1000.L, -1000.L, 0.L};
    for (int phase = 1; phase < 4; phase++)
    {
        figures.largestDcDeviation =
            std::max(figures.largestDcDeviation,
                     std::fabs(std::abs(fourfoldSum(response, phase, 4, 0.L)) - 1.L));
        for (int f = 0; f < kFrequencies; f++)
        {
            const Real omega = 2.L * kPi * bandEdge * Real(f) / Real(kFrequencies - 1);
            const Complex point = fourfoldSum(response, phase, 4, omega);
            figures.largestLevelDeviationDb =
                std::max(figures.largestLevelDeviationDb, std::fabs(decibels(std::abs(point))));
            figures.largestErrorDb =
                std::max(figures.largestErrorDb, decibels(std::abs(point - 1.L)));
        }
    }
    // The images of the band: around the sample rate and below twice the sample rate, the
    // fourfold rate's Nyquist frequency. The passband gain of the fourfold stream is 4.
    for (Real centre : {2.L * kPi, 4.L * kPi})
        for (int f = 0; f < kFrequencies; f++)
        {
            const Real omega =
                centre + 2.L * kPi * bandEdge * (2.L * Real(f) / Real(kFrequencies - 1) - 1.L);
            if (omega > 4.L * kPi)
                continue;
            figures.imageLevelDb = std::max(
                figures.imageLevelDb, decibels(std::abs(fourfoldSum(response, 0, 1, omega)) / 4.L));
        }
    return figures;
}
} // namespace ispcoefficients

// Design of a half-way interpolator: the point midway between two samples, from the pairs
// of samples around it, as flat as its length allows over a band.
#pragma once

#include <vector>

namespace ispcoefficients
{
using Real = long double;

constexpr Real kPi = 3.141592653589793238462643383279502884L;

// The weights of the pairs (x[-k], x[1 + k]), k = 0 first, that give the point at 1/2. They
// sum to exactly one half, so a constant passes unchanged; within that, the largest error of
// the amplitude over 0..bandEdge (a fraction of the sample rate) is made as small as the
// number of pairs allows.
std::vector<Real> designHalfway(int pairs, Real bandEdge);
} // namespace ispcoefficients

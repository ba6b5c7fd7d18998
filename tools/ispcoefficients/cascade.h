// The two half-way stages taken together as one fourfold interpolator, and its figures.
#pragma once

#include "halfwaydesign.h"

#include <vector>

namespace ispcoefficients
{
struct Figures
{
    Real largestLevelDeviationDb; // of any interpolated point, over the band
    Real largestErrorDb;          // the error against the exact point, relative to the signal
    Real imageLevelDb;            // the loudest image of the band at the fourfold rate
    Real largestDcDeviation;      // of any point's gain for a constant from 1
};

// The figures over 0..bandEdge (a fraction of the sample rate).
Figures measureCascade(const std::vector<float>& samplePairs,
                       const std::vector<float>& doubledPairs, Real bandEdge);
} // namespace ispcoefficients

// Half-way interpolator design: minimax by Lawson's reweighted least squares on a dense grid.
#include "halfwaydesign.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace ispcoefficients
{
namespace
{
constexpr int kGridPoints = 2048;
// The weights settle slowly, but after this many rounds the error is as small as it gets in
// the digits that matter: a thousand rounds move the weights by about 1e-6 and the figures
// that the header states not at all.
constexpr int kRounds = 200;

using Matrix = std::vector<std::vector<Real>>;

// Gaussian elimination with partial pivoting; the systems here are small and well posed.
std::vector<Real> solve(Matrix a, std::vector<Real> b)
{
    const size_t n = b.size();
    for (size_t column = 0; column < n; column++)
    {
        size_t pivot = column;
        for (size_t row = column + 1; row < n; row++)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column]))
                pivot = row;
        std::swap(a[column], a[pivot]);
        std::swap(b[column], b[pivot]);
        for (size_t row = column + 1; row < n; row++)
        {
            const Real factor = a[row][column] / a[column][column];
            for (size_t k = column; k < n; k++)
                a[row][k] -= factor * a[column][k];
            b[row] -= factor * b[column];
        }
    }
    std::vector<Real> x(n);
    for (size_t row = n; row-- > 0;)
    {
        Real sum = b[row];
        for (size_t k = row + 1; k < n; k++)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return x;
}

// The grid of frequencies with the cosines that the design sums over them.
struct Grid
{
    Grid(int pairs, Real bandEdge) : cosines(kGridPoints), basis(kGridPoints)
    {
        for (size_t g = 0; g < cosines.size(); g++)
        {
            const Real omega = 2.L * kPi * bandEdge * Real(g) / Real(kGridPoints - 1);
            for (int m = 0; m <= 2 * pairs; m++)
                cosines[g].push_back(std::cos(omega * Real(m)));
            for (int k = 0; k < pairs; k++)
                basis[g].push_back(2.L * std::cos(omega * (Real(k) + 0.5L)));
        }
    }

    std::vector<std::vector<Real>> cosines; // cos(omega m), m = 0..2 pairs
    std::vector<std::vector<Real>> basis;   // each pair's amplitude, 2 cos(omega (k + 1/2))
};

// The weights that minimise the weighted squared error over the grid, their sum held at
// one half through a Lagrange multiplier (the last unknown). The products of two pairs'
// amplitudes are 2 cos(omega (k - l)) + 2 cos(omega (k + l + 1)), so the system is built
// from one sum of cosines per distance.
std::vector<Real> weightedLeastSquares(const Grid& grid, const std::vector<Real>& gridWeights)
{
    const size_t n = grid.basis[0].size();
    std::vector<Real> cosineSums(2 * n + 1, 0.L);
    std::vector<Real> b(n + 1, 0.L);
    for (size_t g = 0; g < gridWeights.size(); g++)
    {
        for (size_t m = 0; m < cosineSums.size(); m++)
            cosineSums[m] += gridWeights[g] * grid.cosines[g][m];
        for (size_t k = 0; k < n; k++)
            b[k] += gridWeights[g] * grid.basis[g][k];
    }
    Matrix a(n + 1, std::vector<Real>(n + 1, 1.L));
    for (size_t k = 0; k < n; k++)
        for (size_t l = 0; l < n; l++)
            a[k][l] = 2.L * (cosineSums[k > l ? k - l : l - k] + cosineSums[k + l + 1]);
    a[n][n] = 0.L;
    b[n] = 0.5L;
    std::vector<Real> x = solve(a, b);
    x.pop_back();
    return x;
}
} // namespace

// Each round weighs every grid point by its error so far (Lawson): the points where the
// error is largest gain weight until the error ripples evenly, the minimax solution.
std::vector<Real> designHalfway(int pairs, Real bandEdge)
{
    const Grid grid(pairs, bandEdge);
    std::vector<Real> gridWeights(kGridPoints, 1.L);
    std::vector<Real> weights;
    for (int round = 0; round < kRounds; round++)
    {
        weights = weightedLeastSquares(grid, gridWeights);
        Real total = 0.L;
        for (size_t g = 0; g < gridWeights.size(); g++)
        {
            Real amplitude = 0.L;
            for (size_t k = 0; k < weights.size(); k++)
                amplitude += weights[k] * grid.basis[g][k];
            gridWeights[g] *= std::fabs(amplitude - 1.L);
            total += gridWeights[g];
        }
        for (Real& w : gridWeights)
            w *= Real(kGridPoints) / total;
    }
    return weights;
}
} // namespace ispcoefficients

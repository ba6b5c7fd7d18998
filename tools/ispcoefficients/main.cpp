// ispcoefficients: designs the true-peak detector's interpolation tables and writes them as
// the C++ header OUTFILE (the committed framework/dsp/ispcoefficients.h).
#include "cascade.h"
#include "halfwaydesign.h"

#include <cstdio>
#include <vector>

namespace
{
using namespace ispcoefficients;

// The band kept flat: up to 20 kHz at 44.1 kHz, the lowest common rate (21.8 kHz at 48 kHz).
constexpr Real kBandEdge = 20000.L / 44100.L;
// Enough pairs for the interpolated points to stay within about 0.02 dB of the signal over
// that band. The doubled stream's band is half as wide, so four pairs do there.
constexpr int kSamplePairs = 18;
constexpr int kDoubledPairs = 4;

std::vector<float> toFloat(const std::vector<Real>& values)
{
    return std::vector<float>(values.begin(), values.end());
}

void writeTable(std::FILE* file, const char* name, const char* countName,
                const std::vector<float>& table)
{
    std::fprintf(file, "constexpr int %s = %zu;\nconstexpr float %s[%s] = {", countName,
                 table.size(), name, countName);
    for (size_t k = 0; k < table.size(); k++)
        std::fprintf(file, "%s%.9gf%s", k % 4 == 0 ? "\n    " : " ", double(table[k]),
                     k + 1 < table.size() ? "," : "};\n");
}

bool writeHeader(std::FILE* file, const std::vector<float>& samplePairs,
                 const std::vector<float>& doubledPairs)
{
    const Figures figures = measureCascade(samplePairs, doubledPairs, kBandEdge);
    std::fprintf(file,
                 "// The true-peak detector's interpolation tables, written by "
                 "tools/ispcoefficients: do not edit.\n"
                 "#pragma once\n\n"
                 "// The point half-way between two samples x[0] and x[1] is the sum over k of\n"
                 "// kSampleHalfway[k] * (x[-k] + x[1 + k]). Interleaving those points with the\n"
                 "// samples doubles the rate; the same sum on that doubled stream with\n"
                 "// kDoubledHalfway gives the points at a quarter and three quarters.\n"
                 "// Over 0 to %.4Lf of the sample rate (20 kHz at 44.1 kHz) every interpolated\n"
                 "// point keeps the signal's level within %.3Lf dB, its error at least %.1Lf dB\n"
                 "// below the signal; the images of that band in the fourfold rate lie at least\n"
                 "// %.1Lf dB down. A constant passes with gain 1 within %.1Le.\n",
                 kBandEdge, figures.largestLevelDeviationDb, -figures.largestErrorDb,
                 -figures.imageLevelDb, figures.largestDcDeviation);
    writeTable(file, "kSampleHalfway", "kSampleHalfwayPairs", samplePairs);
    writeTable(file, "kDoubledHalfway", "kDoubledHalfwayPairs", doubledPairs);
    return std::ferror(file) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: ispcoefficients OUTFILE\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr)
    {
        std::perror(argv[1]);
        return 1;
    }
    const std::vector<float> samplePairs = toFloat(designHalfway(kSamplePairs, kBandEdge));
    const std::vector<float> doubledPairs = toFloat(designHalfway(kDoubledPairs, kBandEdge / 2.L));
    const bool written = writeHeader(file, samplePairs, doubledPairs);
    return std::fclose(file) == 0 && written ? 0 : 1;
}

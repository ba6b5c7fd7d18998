// The true-peak detector's interpolation tables, written by tools/ispcoefficients: do not edit.
#pragma once

// The point half-way between two samples x[0] and x[1] is the sum over k of
// kSampleHalfway[k] * (x[-k] + x[1 + k]). Interleaving those points with the
// samples doubles the rate; the same sum on that doubled stream with
// kDoubledHalfway gives the points at a quarter and three quarters.
// Over 0 to 0.4535 of the sample rate (20 kHz at 44.1 kHz) every interpolated
// point keeps the signal's level within 0.017 dB, its error at least 54.2 dB
// below the signal; the images of that band in the fourfold rate lie at least
// 60.3 dB down. A constant passes with gain 1 within 3.1e-08.
constexpr int kSampleHalfwayPairs = 18;
constexpr float kSampleHalfway[kSampleHalfwayPairs] = {
    0.635582089f, -0.208916083f, 0.122031011f, -0.0835418701f,
    0.0615392253f, -0.0468337238f, 0.0364590958f, -0.028443832f,
    0.0223756377f, -0.0173572209f, 0.0135170631f, -0.0102198413f,
    0.00776925031f, -0.00560228387f, 0.00410268828f, -0.00271932245f,
    0.00188834989f, -0.00163021742f};
constexpr int kDoubledHalfwayPairs = 4;
constexpr float kDoubledHalfway[kDoubledHalfwayPairs] = {
    0.60836935f, -0.139489055f, 0.0370031819f, -0.00588348275f};

// SharedSeries: a series of values held as a graph reads them, each one atomic, as the
// loudness engine keeps its history for the window to read while it writes.
#pragma once

#include <atomic>
#include <vector>

using SharedSeries = std::vector<std::atomic<float>>;

inline SharedSeries sharedSeries(const std::vector<float>& values)
{
    return SharedSeries(values.begin(), values.end());
}

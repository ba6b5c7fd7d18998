// The first samples a one-sample-in-place block gives for a unit impulse.
#pragma once

#include <vector>

template <class Block>
std::vector<float> impulseResponse(Block& block, int length)
{
    std::vector<float> out;
    for (int n = 0; n < length; n++)
    {
        float x = n == 0 ? 1.f : 0.f;
        block.process(&x);
        out.push_back(x);
    }
    return out;
}

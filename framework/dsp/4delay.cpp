// C4Delay: fractional delay line on a 4x oversampled ring, interpolated through C4Sampler.
#include "4delay.h"

#include "clampedtrunc.h"
#include "minmax.h"
#include "ringsize.h"

#include <cmath>

// mask + 1 slots hold four sub-samples per sample of delay plus one, and every index is wrapped
// with & mask.
C4Delay::C4Delay(int32_t maxLength)
    : buffer(nullptr), writePosition(0), mask(nextPowerOfTwo(4 * maxLength + 1) - 1), delay(0.f)
{
    buffer = new float[mask + 1];
    C4Delay::reset();
}

C4Delay::~C4Delay()
{
    delete[] buffer;
    buffer = nullptr;
}

void C4Delay::reset()
{
    for (int32_t i = 0; i <= mask; i++)
        buffer[i] = 0.f;
    writePosition = 0;
    sampler.reset();
}

void C4Delay::write(float* sample)
{
    // Each input sample becomes four sub-samples through the sampler, and the write position
    // advances before each one.
    for (int i = 0; i < 4; i++)
    {
        writePosition = (writePosition + 1) & mask;
        sampler.filter(sample, &buffer[writePosition]);
    }
}

void C4Delay::processFractional(float* sample, float samples)
{
    write(sample);
    readFractional(sample, samples);
}

void C4Delay::process(float* sample)
{
    C4Delay::processFractional(sample, delay);
}

void C4Delay::readFractional(float* out, float samples)
{
    // Reads four slots per sample behind the newest slot. For example, writePosition 10 and a
    // delay of 1.3 give t = 4.8, so i = 4, w = 0.8, and the output is 0.2 buf[4] + 0.8 buf[5].
    const float t = float(writePosition) - 4.f * samples;
    // Clamped and wrapped unsigned, so that even an absurd delay stays a ring index.
    const int32_t i = clampedTrunc(std::floor(t));
    const float w = t - float(i);
    const uint32_t older = uint32_t(i) & uint32_t(mask);
    const uint32_t newer = (uint32_t(i) + 1u) & uint32_t(mask);
    *out = (1.f - w) * buffer[older] + w * buffer[newer];
}

void C4Delay::setDelay(float samples)
{
    // Limited to 0..mask/4 samples so that the read stays inside the ring. For example, mask 511
    // allows at most 127.75.
    delay = maxFloat(minFloat(samples, float(mask) / 4.f), 0.f);
}

float C4Delay::getDelay()
{
    return delay;
}

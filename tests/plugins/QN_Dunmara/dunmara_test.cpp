// CDunmara: virtual microphone weights, solo, ignored indices, in-place processing.
#include "dunmara.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Float values of pi/4 and pi/2, the angles at which the reference weights below are exact.
const float kQuarterPi = 0.78539819f;
const float kHalfPi = 1.5707964f;

struct Buffers
{
    // Each call to processReplacing in these tests runs one block of 64 frames.
    static constexpr int kFrames = 64;
    std::vector<float> in0, in1, out0, out1;

    // The outputs start at 9, so any frame that processReplacing leaves unwritten fails every
    // weight check below.
    Buffers() : in0(kFrames), in1(kFrames), out0(kFrames, 9.f), out1(kFrames, 9.f)
    {
        for (int i = 0; i < kFrames; i++)
        {
            // The inputs repeat every 7 and every 5 frames, so they differ frame by frame and a
            // swapped weight shows; at frame 3, in0 is 0.25 and in1 is -0.5.
            in0[i] = float(i % 7) * 0.25f - 0.5f;
            in1[i] = float(i % 5) * -0.3f + 0.4f;
        }
    }

    void process(CDunmara& dunmara)
    {
        float* inputs[] = {in0.data(), in1.data()};
        float* outputs[] = {out0.data(), out1.data()};
        dunmara.processReplacing(inputs, outputs, kFrames);
    }

    // The same through the input buffers themselves.
    void processInPlace(CDunmara& dunmara)
    {
        // The outputs start as copies of the inputs, so one pointer array can serve as both inputs
        // and outputs.
        out0 = in0;
        out1 = in1;
        float* channels[] = {out0.data(), out1.data()};
        dunmara.processReplacing(channels, channels, kFrames);
    }
};

// Output = w0 x input 0 + w1 x input 1 for every frame.
void expectWeights(const Buffers& b, const std::vector<float>& out, float w0, float w1)
{
    // ASSERT stops at the first wrong frame, and its index is streamed with the failure.
    for (int i = 0; i < Buffers::kFrames; i++)
        ASSERT_NEAR(out[i], w0 * b.in0[i] + w1 * b.in1[i], 1e-6f) << i;
}
} // namespace

TEST(Dunmara, WeightsAtTheReferenceAngles)
{
    // 1/sqrt(2) is the weight each input gets at angle 0, and the size of each weight at plus or
    // minus pi/2.
    const float r = 0.70710678f;
    const struct
    {
        float angle, w0, w1;
    } cases[] = {
        {-kHalfPi, r, -r},     // difference
        {-kQuarterPi, 1, 0},   // left capsule alone
        {0, r, r},             // sum
        {kQuarterPi, 0, 1},    // right capsule alone
        {kHalfPi, -r, r},      // inverted difference
    };
    for (const auto& c : cases)
    {
        CDunmara dunmara(2, 2);
        dunmara.setMicAngle(c.angle, 0);
        // Microphone 1 takes the negated angle, so output 1 should be output 0 with the two
        // inputs' weights swapped, as the second check expects.
        dunmara.setMicAngle(-c.angle, 1);
        Buffers b;
        b.process(dunmara);
        expectWeights(b, b.out0, c.w0, c.w1);
        expectWeights(b, b.out1, c.w1, c.w0);
    }
}

// With no angle set, both microphones hear the sum.
TEST(Dunmara, NewProcessorHearsTheSumOnBothOutputs)
{
    CDunmara dunmara(2, 2);
    Buffers b;
    b.process(dunmara);
    expectWeights(b, b.out0, 0.70710678f, 0.70710678f);
    expectWeights(b, b.out1, 0.70710678f, 0.70710678f);
}

TEST(Dunmara, SoloPutsOneMicrophoneOnEveryOutput)
{
    CDunmara dunmara(2, 2);
    dunmara.setMicAngle(-kQuarterPi, 0);
    dunmara.setMicAngle(kHalfPi, 1);
    // Solo 0 gives both outputs microphone 0's weights, solo 1 gives both outputs microphone 1's
    // weights, and -1 returns each output to its own angle.
    dunmara.setSolo(0);
    Buffers b;
    b.process(dunmara);
    expectWeights(b, b.out0, 1, 0);
    expectWeights(b, b.out1, 1, 0);
    dunmara.setSolo(1);
    b.process(dunmara);
    expectWeights(b, b.out0, -0.70710678f, 0.70710678f);
    expectWeights(b, b.out1, -0.70710678f, 0.70710678f);
    dunmara.setSolo(-1);
    b.process(dunmara);
    expectWeights(b, b.out0, 1, 0);
    expectWeights(b, b.out1, -0.70710678f, 0.70710678f);
}

TEST(Dunmara, IndicesOutsideTheOutputsChangeNothing)
{
    CDunmara dunmara(2, 2);
    dunmara.setMicAngle(-kQuarterPi, 0);
    dunmara.setMicAngle(kQuarterPi, 1);
    // Index 2 and index -1 name no output, and solo 2 names no microphone, so the outputs keep the
    // left and right capsules from the two valid sets.
    dunmara.setMicAngle(1.f, 2);
    dunmara.setMicAngle(1.f, -1);
    dunmara.setSolo(2);
    Buffers b;
    b.process(dunmara);
    expectWeights(b, b.out0, 1, 0);
    expectWeights(b, b.out1, 0, 1);
}

TEST(Dunmara, InPlaceEqualsSeparateBuffersWithAndWithoutSolo)
{
    for (int8_t solo : {-1, 0, 1})
    {
        CDunmara dunmara(2, 2);
        dunmara.setMicAngle(-0.3f, 0);
        dunmara.setMicAngle(1.2f, 1);
        dunmara.setSolo(solo);
        Buffers separate, inPlace;
        separate.process(dunmara);
        inPlace.processInPlace(dunmara);
        // The comparison is exact: in-place processing must match separate buffers bit for bit.
        EXPECT_EQ(inPlace.out0, separate.out0) << int(solo);
        EXPECT_EQ(inPlace.out1, separate.out1) << int(solo);
    }
}

TEST(Dunmara, CrossedBuffersReadEveryInputBeforeWriting)
{
    for (int8_t solo : {-1, 0})
    {
        CDunmara dunmara(2, 2);
        dunmara.setMicAngle(-0.3f, 0);
        dunmara.setMicAngle(1.2f, 1);
        dunmara.setSolo(solo);
        Buffers separate, crossed;
        separate.process(dunmara);
        // Each output buffer starts with the other input's samples and serves as that input, so
        // writing output 0 overwrites input 1. The result matches separate buffers only if the
        // inputs are read before the outputs that overwrite them are written.
        crossed.out0 = crossed.in1;
        crossed.out1 = crossed.in0;
        float* inputs[] = {crossed.out1.data(), crossed.out0.data()};
        float* outputs[] = {crossed.out0.data(), crossed.out1.data()};
        dunmara.processReplacing(inputs, outputs, Buffers::kFrames);
        EXPECT_EQ(crossed.out0, separate.out0) << int(solo);
        EXPECT_EQ(crossed.out1, separate.out1) << int(solo);
    }
}

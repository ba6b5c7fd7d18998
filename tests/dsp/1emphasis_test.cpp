// C1Emphasis: unity at DC and the exact inverse of a one-pole low-pass of the same cutoff.
#include "1emphasis.h"
#include "1lpf.h"

#include "sinefit.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Emphasis, NewFilterPassesThrough)
{
    C1Emphasis filter;
    for (float x : {0.5f, -0.25f, 1.f})
    {
        // process filters one sample in place through its pointer, so the input is copied into y
        // and the original x stays for the comparison.
        float y = x;
        filter.process(&y);
        EXPECT_EQ(y, x);
    }
}

TEST(Emphasis, UndoesTheLowPassOfTheSameCutoff)
{
    for (float cutoff : {0.001f, 0.05f, 0.3f})
    {
        C1LPF lowPass;
        C1Emphasis emphasis;
        lowPass.setCutoff(cutoff);
        emphasis.setCutoff(cutoff);
        std::vector<float> x = makeSine(0.037, 0.7, 300);
        for (size_t i = 0; i < x.size(); i++)
        {
            float y = x[i];
            // The low-pass runs first and the emphasis second on the same sample. A result within
            // 2e-4 of the input means each cutoff, from 0.001 to 0.3, gives an exact inverse pair.
            lowPass.process(&y);
            emphasis.process(&y);
            EXPECT_NEAR(y, x[i], 2e-4f) << "cutoff " << cutoff << " sample " << i;
        }
    }
}

TEST(Emphasis, UnityAtDcAndTimeConstantMatchesTheCutoff)
{
    C1Emphasis byTime, byCutoff;
    byTime.setTimeConstant(0.002f, 44100.f);
    // The cutoff in cycles per sample for 2 ms at 44100 Hz is 1 / (2π · 0.002 · 44100) ≈ 0.0018,
    // and the two designs must then give bit-identical outputs.
    byCutoff.setCutoff(1.f / (6.2831855f * 0.002f * 44100.f));
    float a = 1.f, b = 1.f;
    for (int i = 0; i < 50; i++)
    {
        a = 1.f;
        b = 1.f;
        byTime.process(&a);
        byCutoff.process(&b);
        EXPECT_EQ(a, b);
    }
    EXPECT_NEAR(a, 1.f, 1e-5f);
    byTime.reset();
    float first = 1.f;
    // After reset the remembered input is 0, so a first input of 1 is a full step, and the
    // emphasis lifts it far above its settled value of 1.
    byTime.process(&first);
    EXPECT_GT(first, 10.f) << "after a reset the previous input is 0 again";
}

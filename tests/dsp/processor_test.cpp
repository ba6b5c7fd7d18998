// CProcessor: pass-through over the shared channels, sample-rate clamping and recompute order.
#include "processor.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
// Overrides both hooks so each call appends to events, showing which hooks ran and in what order;
// update also records the base's sampleRate as an integer, e.g. "u(48000)".
class RecordingProcessor : public CProcessor
{
public:
    RecordingProcessor(int8_t inputs, int8_t outputs) : CProcessor(inputs, outputs) {}
    void update() override { events += "u(" + std::to_string(int(sampleRate)) + ")"; }
    void reset() override { events += "r"; }
    std::string events;
};
} // namespace

TEST(Processor, CopiesOnlyTheChannelsBothSidesHave)
{
    CProcessor processor(2, 6);
    // The outputs are prefilled with -7 so any channel the copy leaves alone still shows -7
    // afterwards; inputs hold c*100+i, so each channel's values differ from every other channel's.
    std::vector<std::vector<float>> in(2, std::vector<float>(16)), out(6, std::vector<float>(16, -7.f));
    for (int c = 0; c < 2; c++)
        for (int i = 0; i < 16; i++)
            in[c][i] = float(c * 100 + i);
    float* inputs[] = {in[0].data(), in[1].data()};
    float* outputs[6];
    for (int c = 0; c < 6; c++)
        outputs[c] = out[c].data();
    // With 2 inputs and 6 outputs, only min(2, 6) = 2 channels are expected to be copied, and
    // output channels 2 to 5 must keep their -7.
    processor.processReplacing(inputs, outputs, 16);
    EXPECT_EQ(out[0], in[0]);
    EXPECT_EQ(out[1], in[1]);
    for (int c = 2; c < 6; c++)
        EXPECT_EQ(out[c], std::vector<float>(16, -7.f)) << "channel " << c;
}

TEST(Processor, SampleRateClampsAndRecomputesThenClearsOnChangeOnly)
{
    RecordingProcessor processor(2, 2);
    EXPECT_EQ(processor.getSampleRate(), 44100.f);
    EXPECT_EQ(processor.events, "") << "the constructor runs the base's own reset and update";

    // The first call changes the rate and records update with the new rate, then reset; the
    // second, identical call must record nothing.
    processor.setSampleRate(48000.f);
    processor.setSampleRate(48000.f);
    EXPECT_EQ(processor.events, "u(48000)r");

    struct Case
    {
        float requested;
        float stored;
    };
    // 8000 is raised to the 22050 floor, 200000 is lowered to the 192000 ceiling, and -1 is raised
    // to 22050.
    const Case cases[] = {{8000.f, 22050.f}, {200000.f, 192000.f}, {96000.f, 96000.f},
                          {-1.f, 22050.f}};
    for (const Case& c : cases)
    {
        processor.setSampleRate(c.requested);
        EXPECT_EQ(processor.getSampleRate(), c.stored) << c.requested;
    }
}

TEST(Processor, NonFiniteRatesAreIgnored)
{
    RecordingProcessor processor(2, 2);
    processor.setSampleRate(96000.f);
    // The setup's own update and reset are cleared, so only the calls in the loop can add events.
    processor.events.clear();
    // Unlike clampSampleRate, which maps infinities to the range ends, the processor must keep
    // 96000 here and call neither hook.
    for (float rate : {std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()})
    {
        processor.setSampleRate(rate);
        EXPECT_EQ(processor.getSampleRate(), 96000.f);
    }
    EXPECT_EQ(processor.events, "");
}

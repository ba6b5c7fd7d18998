// A host at its most demanding: its audio thread processes while a second thread sets every
// parameter and program with random values (now and then the rate, a suspend and a resume)
// and a third opens the editor on an offscreen canvas, idles it and closes it again. Run under
// the thread sanitizer, nothing may race; the sound stays what serial changes can give.
#include "hostedplugin.h"

#include "cairocleanup.h"

#include "vstgui/offscreencanvas.h"

#include <atomic>
#include <thread>

namespace
{
constexpr int kBlocks = 3000;
constexpr int32_t kFrames = 64;

// One random call of a settings thread.
void changeSomething(PluginHost& host, std::mt19937& random)
{
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    if (roll < 5)
        host.dispatch(effSetProgram, 0,
                      std::uniform_int_distribution<int>(0, host.effect()->numPrograms - 1)(random));
    else if (roll < 6)
        host.dispatch(effSetSampleRate, 0, 0, nullptr, roll % 2 ? 44100.f : 48000.f);
    else if (roll < 7)
    {
        host.dispatch(effMainsChanged, 0, 0);
        host.dispatch(effMainsChanged, 0, 1);
    }
    else
        host.setParameter(std::uniform_int_distribution<int>(0, host.effect()->numParams - 1)(random),
                          randomValue(random));
}

// The editor opened on pixels, idled a few times and closed, as our own host does.
void openIdleClose(PluginHost& host)
{
    ERect* rect = nullptr;
    if (!host.dispatch(effEditGetRect, 0, 0, &rect) || !rect)
        return;
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    std::vector<unsigned char> pixels(size_t(width) * height * 4);
    OffscreenCanvas canvas{width, height, width * 4, pixels.data()};
    host.dispatch(effVendorSpecific, kOffscreenEditorIndex, kOffscreenEditorValue, &canvas);
    for (int i = 0; i < 3; i++)
        host.dispatch(effEditIdle);
    host.dispatch(effEditClose);
}

// The largest output when the same kind of changes come between blocks, on the audio thread:
// sparse (at most one per block) in eight runs and dense (up to eight) in two. Sparse changes
// let the hum remover's filters ring up most between two clears.
float serialPeak(const Deliverable& deliverable)
{
    float peak = 0.f;
    for (int mostPerBlock : {1, 8})
        for (unsigned seed = 1; seed <= (mostPerBlock == 1 ? 8u : 2u); seed++)
        {
            HostedPlugin plugin(deliverable.path);
            std::mt19937 random(seed);
            std::uniform_int_distribution<int> count(0, mostPerBlock);
            for (int block = 0; block < kBlocks; block++)
            {
                for (int i = count(random); i > 0; i--)
                    changeSomething(plugin.host, random);
                plugin.process(testTone, kFrames);
            }
            peak = std::max(peak, peakOf(plugin.output));
        }
    return peak;
}

// The most any sequence of settings gives for the test tone (0.5 on each channel), where
// the design bounds it: the compressor's gain is at most its make-up (+40 dB) times its output
// gain (+20 dB); each virtual microphone weighs the two capsules by a cosine and a sine.
float designBound(const std::string& name)
{
    return name == "QN_Kalvetti" ? 0.5f * 100.f * 10.f
           : name == "QN_Dunmara" ? 0.5f * std::sqrt(2.f) * (1.f + 1e-6f)
                                  : 0.f;
}

bool isMeter(const std::string& name)
{
    return name == "QN_Orvalis" || name == "QN_Tessaly";
}

class Threads : public ::testing::TestWithParam<Deliverable>
{
};
} // namespace

TEST_P(Threads, ProcessingWhileAnotherThreadChangesEverythingAndAThirdShowsTheEditor)
{
    HostedPlugin plugin(GetParam().path);
    ASSERT_TRUE(plugin.loaded());
    std::atomic<bool> done{false};
    std::atomic<int> changes{0}, editorOpenings{0};
    // The audio thread goes on until both other threads have had a round: a loaded machine
    // may start them late.
    std::thread audio([&] {
        for (int block = 0; block < kBlocks || changes == 0 || editorOpenings == 0; block++)
            plugin.process(testTone, kFrames);
        done = true;
    });
    std::thread settings([&] {
        std::mt19937 random(11);
        while (!done)
        {
            changeSomething(plugin.host, random);
            changes++;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    std::thread editor([&] {
        while (!done)
        {
            openIdleClose(plugin.host);
            editorOpenings++;
        }
    });
    audio.join();
    settings.join();
    editor.join();
    ASSERT_GT(changes.load(), 0);
    ASSERT_GT(editorOpenings.load(), 0);

    EXPECT_EQ(firstNonFinite(plugin.output), -1);
    const std::string name = GetParam().name;
    if (isMeter(name))
    {
        for (size_t c = 0; c < plugin.output.size(); c++)
            for (size_t i = 0; i < plugin.output[c].size(); i++)
                ASSERT_EQ(plugin.output[c][i], testTone(int(c), int64_t(i)))
                    << "the meters pass their audio unchanged";
        return;
    }
    const float peak = peakOf(plugin.output);
    RecordProperty("changes", std::to_string(changes.load()));
    RecordProperty("peak", std::to_string(peak));
    if (designBound(name) > 0.f)
    {
        EXPECT_LE(peak, designBound(name));
        return;
    }
    // Where only serial runs tell the range (the filters' ringing after a clear or a new
    // design), within 6 dB of what they reach.
    const float serial = serialPeak(GetParam());
    RecordProperty("serial_peak", std::to_string(serial));
    EXPECT_LE(peak, 2.f * serial) << "serial changes reach " << serial;
}

INSTANTIATE_TEST_SUITE_P(Deliverables, Threads, ::testing::ValuesIn(deliverables()),
                         deliverableName);

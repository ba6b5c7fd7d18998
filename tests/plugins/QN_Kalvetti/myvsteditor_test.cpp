// QN_Kalvetti's editor: its window and furniture, where its knob, meters and menu sit, what
// they show of the parameters and of the compressor's meters, and what the user's hands on
// them tell the host.
#include "myvsteditor.h"
#include "myvstplugin.h"

#include "editorharness.h"
#include "editorpattern.h"
#include "hostedits.h"

#include "myanimknob.h"
#include "myoptionmenu.h"
#include "vudragmeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

INSTANTIATE_TEST_SUITE_P(Kalvetti, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Kalvetti", 448, 229,
                                                             "QN_Kalvetti v2.8.7 ",
                                                             "QN_Kalvetti.html"}));

namespace
{
using Kalvetti::kAmount;
using Kalvetti::kMode;
using Kalvetti::kOutGain;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

const CRect kKnobRect(159, 35, 289, 165);
const CRect kKnobTextRect(159, 85, 289, 115);
const CRect kInputMeterRect(58, 42, 97, 177);
const CRect kGainMeterRect(352, 42, 391, 177);
const CRect kModeMenuRect(158, 166, 290, 183);

// The compressor whose meters a test may replace by values of its own.
class Probe : public Kalvetti::CMyVSTPlugin
{
public:
    explicit Probe(audioMasterCallback host)
        : CMyVSTPlugin(host, 2, 2, Kalvetti::kNumPrograms, Kalvetti::kNumParams)
    {
    }
    float getInputLevel() override
    {
        return inputLevel ? *inputLevel : CMyVSTPlugin::getInputLevel();
    }
    float getGain() override { return gain ? *gain : CMyVSTPlugin::getGain(); }
    int8_t runningMode() const { return mode; }
    using CMyVSTPlugin::applyPendingChanges;

    std::optional<float> inputLevel;
    std::optional<float> gain;
};

AudioEffect* createProbe(audioMasterCallback host)
{
    return new Probe(host);
}

class KalvettiEditor : public ::testing::Test
{
protected:
    KalvettiEditor() : harness(createProbe)
    {
        harness.open();
    }

    Probe* plugin() const { return static_cast<Probe*>(harness.plugin()); }
    template <typename View> View* view(int index) const
    {
        return dynamic_cast<View*>(harness.frame()->getView(index));
    }
    CMyAnimKnob* knob() const { return view<CMyAnimKnob>(3); }
    CVUMeter* inputMeter() const { return view<CVUMeter>(4); }
    CVUDragMeter* gainMeter() const { return view<CVUDragMeter>(5); }
    CMyOptionMenu* modeMenu() const { return view<CMyOptionMenu>(6); }
    CControl* controlOf(VstInt32 parameter) const
    {
        CControl* const controls[] = {knob(), gainMeter(), modeMenu()};
        return controls[parameter];
    }

    // A host's change, as the window shows it after the next idle and the compressor runs
    // it from the next block on.
    void hostSets(VstInt32 index, float value)
    {
        plugin()->setParameter(index, value);
        plugin()->applyPendingChanges();
        harness.idle();
    }

    // Plays a block of frames through the plug-in, idling about 30 times a second as a host
    // does while the window is open.
    void play(float (*sample)(long frame), long frames)
    {
        constexpr long kIdleEvery = 1470;
        std::vector<float> left(kIdleEvery), right(kIdleEvery);
        for (long start = 0; start < frames; start += kIdleEvery)
        {
            for (long i = 0; i < kIdleEvery; i++)
                left[i] = right[i] = sample(start + i);
            float* channels[] = {left.data(), right.data()};
            plugin()->processReplacing(channels, channels, kIdleEvery);
            harness.idle();
        }
    }

    // The texts a view drew, in order.
    std::vector<std::string> textsOf(const RecordingDrawContext& drawn, const CView* v) const
    {
        std::vector<std::string> texts;
        for (const DrawOp& op : drawn.opsOf(v))
            if (op.kind == DrawOp::Text)
                texts.push_back(op.text);
        return texts;
    }

    // The filled rectangles a view drew: a meter's bar.
    std::vector<CRect> barOf(const RecordingDrawContext& drawn, const CView* v) const
    {
        std::vector<CRect> bar;
        for (const DrawOp& op : drawn.opsOf(v))
            if (op.kind == DrawOp::Rect && op.style == kDrawFilled)
                bar.push_back(op.rect);
        return bar;
    }

    EditorHarness harness;
};

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& t : texts)
        if (t == text)
            return true;
    return false;
}
} // namespace

TEST_F(KalvettiEditor, TheControlsSitWhereTheLayoutPutsThem)
{
    struct Case
    {
        int view;
        CRect rect;
        int32_t tag;
        bool takesTheMouse;
    };
    const Case cases[] = {
        {3, kKnobRect, kAmount, true},
        {4, kInputMeterRect, -1, true}, // a click resets its peak
        {5, kGainMeterRect, kOutGain, true},
        {6, kModeMenuRect, kMode, true},
    };
    ASSERT_EQ(harness.frame()->getNbViews(), 7);
    for (const Case& c : cases)
    {
        CControl* control = view<CControl>(c.view);
        ASSERT_NE(control, nullptr) << c.view;
        EXPECT_EQ(control->getViewSize(), c.rect) << c.view;
        EXPECT_EQ(control->getTag(), c.tag) << c.view;
        EXPECT_EQ(control->getMouseEnabled(), c.takesTheMouse) << c.view;
    }
    ASSERT_NE(knob(), nullptr);
    ASSERT_NE(inputMeter(), nullptr);
    ASSERT_NE(gainMeter(), nullptr);
    ASSERT_NE(modeMenu(), nullptr);
    EXPECT_EQ(knob()->getTextRect(), kKnobTextRect);
    EXPECT_EQ(knob()->getNumSubPixmaps(), 81);
    EXPECT_EQ(knob()->getHeightOfOneImage(), 130);
    ASSERT_EQ(modeMenu()->getNbEntries(), 4);
    const char* const names[] = {"Vintage punchy ", "Modern punchy  ", "Smooth rider   ",
                                 "Pump and breath"};
    for (int32_t i = 0; i < 4; i++)
        EXPECT_STREQ(modeMenu()->getEntry(i), names[i]);
}

// The window at its defaults: "Amount" 10 dB, "Outgain" 0 dB, "Mode" 2.
TEST_F(KalvettiEditor, EachControlDrawsItsParameterInItsRectangle)
{
    std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();

    const std::vector<DrawOp> knobOps = drawn->opsOf(knob());
    ASSERT_EQ(knobOps.size(), 2u);
    EXPECT_EQ(knobOps[0].kind, DrawOp::Bitmap);
    EXPECT_EQ(knobOps[0].bitmapName, "knob_large.png");
    EXPECT_EQ(knobOps[0].rect, kKnobRect);
    EXPECT_EQ(knobOps[0].bitmapOffset, CPoint(0, 20 * 130)) << "frame 20 of 0..80";
    EXPECT_EQ(knobOps[1].kind, DrawOp::Text);
    EXPECT_EQ(knobOps[1].text, "10.0dB");
    EXPECT_EQ(knobOps[1].rect, kKnobTextRect);
    EXPECT_EQ(knobOps[1].font.size, 18);
    EXPECT_EQ(knobOps[1].fontColor, CColor(194, 250, 5, 200));

    const std::vector<DrawOp> menuOps = drawn->opsOf(modeMenu());
    const DrawOp* menuText = drawn->findText("Smooth rider   ");
    ASSERT_NE(menuText, nullptr);
    EXPECT_EQ(menuText->view, modeMenu());
    EXPECT_EQ(menuText->rect, kModeMenuRect);
    EXPECT_EQ(menuText->align, kCenterText);
    for (const DrawOp& op : menuOps)
        EXPECT_NE(op.kind, DrawOp::Rect) << "transparent, no frame";

    struct Meter
    {
        const CView* view;
        CRect rect;
        std::vector<std::string> scale;
    };
    const Meter meters[] = {
        {inputMeter(), kInputMeterRect, {"-40.0", "-30.0", "-20.0", "-10.0", "+0.0"}},
        {gainMeter(), kGainMeterRect, {"+0.0", "+10.0", "+20.0", "+30.0", "+40.0"}},
    };
    for (const Meter& meter : meters)
    {
        const std::vector<std::string> texts = textsOf(*drawn, meter.view);
        for (const std::string& label : meter.scale)
            EXPECT_TRUE(contains(texts, label)) << label;
        for (const DrawOp& op : drawn->opsOf(meter.view))
            if (op.kind == DrawOp::Line)
            {
                EXPECT_EQ(op.points[0].x, meter.rect.left);
                EXPECT_GE(op.points[0].y, meter.rect.top);
                EXPECT_LT(op.points[0].y, meter.rect.bottom);
            }
        EXPECT_TRUE(barOf(*drawn, meter.view).empty()) << "nothing measured yet";
    }
}

TEST_F(KalvettiEditor, TheKnobShowsTheAmountsTextAndThePositionThatRuns)
{
    struct Case
    {
        float host;
        float position;
        const char* text;
    };
    // Beyond 0..1 the knob shows the end of the range that runs.
    const Case cases[] = {
        {0.25f, 0.25f, "10.0dB"}, {1.f, 1.f, "40.0dB"},  {0.f, 0.f, "0.0dB"},
        {0.5f, 0.5f, "20.0dB"},   {kNaN, 0.f, "0.0dB"},  {1.5f, 1.f, "40.0dB"},
        {-0.5f, 0.f, "0.0dB"},    {kInfinity, 1.f, "40.0dB"},
    };
    for (const Case& c : cases)
    {
        hostSets(kAmount, c.host);
        EXPECT_EQ(knob()->getValue(), c.position) << c.host;
        EXPECT_STREQ(knob()->getValueText(), c.text) << c.host;
        EXPECT_NE(harness.paint()->findText(c.text), nullptr) << c.host;
    }
}

TEST_F(KalvettiEditor, TheOutputGainShiftsTheGainMetersScaleToRunFromItTo40dBAbove)
{
    struct Case
    {
        float host;
        float bottom;
    };
    // Beyond 0..1 the scale stops where the control's travel does.
    const Case cases[] = {{0.75f, 10.f}, {0.f, -20.f}, {1.f, 20.f},   {0.5f, 0.f},
                          {1.5f, 20.f},  {-2.f, -20.f}, {kNaN, -20.f}, {kInfinity, 20.f}};
    plugin()->gain = 0.f; // its read-out, -60.0, is no label of these scales
    for (const Case& c : cases)
    {
        hostSets(kOutGain, c.host);
        EXPECT_EQ(gainMeter()->getValue(), (c.bottom + 20.f) / 40.f) << c.host;
        const std::vector<std::string> texts = textsOf(*harness.paintAll(), gainMeter());
        char label[16];
        for (float v = c.bottom; v <= c.bottom + 40.f; v += 10.f)
        {
            std::snprintf(label, sizeof(label), "%+2.1f", static_cast<double>(v));
            EXPECT_TRUE(contains(texts, label)) << c.host << ": " << label;
        }
        std::snprintf(label, sizeof(label), "%+2.1f", static_cast<double>(c.bottom - 10.f));
        EXPECT_FALSE(contains(texts, label)) << c.host << ": " << label;
    }
}

// The menu shows the mode the compressor runs, whatever the host stored.
TEST_F(KalvettiEditor, TheMenuShowsTheModeThatRuns)
{
    const float hostValues[] = {0.5f, 1.f / 6.f, 1.f, 0.f, 0.1f, 0.84f, 1.2f, 2.f, -0.3f, kNaN};
    for (float host : hostValues)
    {
        hostSets(kMode, 1.f / 3.f);
        hostSets(kMode, host);
        EXPECT_EQ(modeMenu()->getCurrentIndex(), plugin()->runningMode()) << host;
    }
    hostSets(kMode, 1.f);
    EXPECT_NE(harness.paint()->findText("Pump and breath"), nullptr);
}

// What the gain meter is given: the applied gain in dB, from -60 up.
TEST_F(KalvettiEditor, TheGainMeterShowsTheAppliedGainDownToMinus60)
{
    struct Case
    {
        float gain;
        float shown;
        const char* readout;
    };
    const Case cases[] = {
        {1.f, 0.0164f, "+0.0"},     {0.001f, -60.f, "-60.0"}, {0.0005f, -60.f, "-60.0"},
        {0.f, -60.f, "-60.0"},      {-1.f, -60.f, "-60.0"},   {kNaN, -60.f, "-60.0"},
        {kInfinity, -60.f, "-60.0"}, {10.f, 20.f, "+20.0"},   {0.5f, -6.02f, "-6.0"},
    };
    hostSets(kOutGain, 0.f); // the scale -20..20
    for (const Case& c : cases)
    {
        gainMeter()->resetPeak();
        plugin()->gain = c.gain;
        harness.idle();
        EXPECT_NEAR(gainMeter()->getPeak(), c.shown, 0.06f) << c.gain;
        const std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
        EXPECT_TRUE(contains(textsOf(*drawn, gainMeter()), c.readout)) << c.gain;
        const std::vector<CRect> bar = barOf(*drawn, gainMeter());
        if (c.shown <= -20.f)
            EXPECT_TRUE(bar.empty()) << c.gain;
        else
            ASSERT_EQ(bar.size(), 1u) << c.gain;
    }
    plugin()->gain = 1.f;
    harness.idle();
    EXPECT_NEAR(gainMeter()->getPeak(), 0.0164f, 0.0001f) << "the fast logarithm's error";
}

// What the level meter is given: the side-chain power in dB; anything that is no positive
// number leaves its bar empty.
TEST_F(KalvettiEditor, TheLevelMeterShowsTheSidechainPowerAndNothingForNoLevel)
{
    struct Case
    {
        float power;
        std::optional<float> shown; // none: the bar stays empty
    };
    const Case cases[] = {
        {1.f, 0.f},           {0.01f, -20.f},  {1e-3f, -30.f},        {0.f, std::nullopt},
        {1e-40f, std::nullopt}, {1e-8f, std::nullopt}, {-1.f, std::nullopt}, {kNaN, std::nullopt},
        {kInfinity, std::nullopt}, {-kInfinity, std::nullopt},
    };
    for (const Case& c : cases)
    {
        inputMeter()->resetPeak();
        plugin()->inputLevel = c.power;
        harness.idle();
        const std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
        const std::vector<CRect> bar = barOf(*drawn, inputMeter());
        if (!c.shown)
        {
            EXPECT_TRUE(bar.empty()) << c.power;
            EXPECT_LT(inputMeter()->getPeak(), -40.f) << c.power;
            continue;
        }
        EXPECT_NEAR(inputMeter()->getPeak(), *c.shown, 1e-4f) << c.power;
        ASSERT_EQ(bar.size(), 1u) << c.power;
        EXPECT_EQ(bar[0].top, inputMeter()->levelToPixelY(*c.shown)) << c.power;
        EXPECT_EQ(bar[0].bottom, kInputMeterRect.bottom) << c.power;
    }
}

// The compressor's own meters, read as a host's idle calls read them while it plays.
TEST_F(KalvettiEditor, WhatTheCompressorMeasuresReachesTheMeters)
{
    // No compression and 0 dB out: unity gain, off by the fast logarithm's error. Silence
    // leaves the level bar empty.
    hostSets(kAmount, 0.f);
    play([](long) { return 0.f; }, 44100);
    EXPECT_NEAR(gainMeter()->getPeak(), 0.0164f, 0.0001f);
    std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
    EXPECT_TRUE(barOf(*drawn, inputMeter()).empty());
    EXPECT_TRUE(contains(textsOf(*drawn, gainMeter()), "+0.0"));

    // A steady full-scale sine compressed to the floor at amount 10: with "Outgain" +10 dB
    // the gain meter shows +10 dB, at the bottom of its 10..50 scale.
    hostSets(kAmount, 0.25f);
    hostSets(kOutGain, 0.75f);
    play([](long i) { return std::sin(2.f * 3.14159265f * 5000.f * i / 44100.f); }, 44100);
    gainMeter()->resetPeak();
    inputMeter()->resetPeak();
    play([](long i) { return std::sin(2.f * 3.14159265f * 5000.f * i / 44100.f); }, 4410);
    EXPECT_NEAR(gainMeter()->getPeak(), 10.f, 0.1f);
    EXPECT_NEAR(inputMeter()->getPeak(), 0.f, 0.5f) << "the side-chain power of two full sines";
    drawn = harness.paintAll();
    EXPECT_TRUE(contains(textsOf(*drawn, gainMeter()), "+50.0"));
    EXPECT_TRUE(contains(textsOf(*drawn, gainMeter()), "+10.0"));
}

TEST_F(KalvettiEditor, EachControlTellsTheHostWhatTheUserDid)
{
    enum Gesture
    {
        kWheel,
        kDrag,
        kDefaultClick // Control and the left button
    };
    struct Case
    {
        const char* what;
        VstInt32 parameter;
        float before;
        Gesture gesture;
        CCoord x, y0, y1;
        float after;
        float dbChange;
        // What the host hears of the parameter's edits: a drag is one edit, however many
        // steps it takes.
        const char* edits;
    };
    const CCoord knobX = 224, meterX = 371;
    const CCoord top = kGainMeterRect.top, bottom = kGainMeterRect.bottom;
    const char* const oneStep = "begin automate end";
    const char* const twoSteps = "begin automate automate end";
    const Case cases[] = {
        {"a wheel step on the knob", kAmount, 0.25f, kWheel, knobX, 100, 100, 0.3f, 2.f, oneStep},
        {"a wheel step on the gain meter", kOutGain, 0.5f, kWheel, meterX, 100, 100, 0.55f, 2.f,
         oneStep},
        {"a drag down the gain meter's height", kOutGain, 0.f, kDrag, meterX, top, bottom, 1.f,
         40.f, twoSteps},
        {"a drag up the gain meter's height", kOutGain, 1.f, kDrag, meterX, bottom, top, 0.f,
         -40.f, twoSteps},
        {"a drag up the knob", kAmount, 0.25f, kDrag, knobX, 100, 80, 0.35f, 4.f, twoSteps},
        {"the knob's default", kAmount, 0.9f, kDefaultClick, knobX, 100, 100, 0.25f, -26.f,
         oneStep},
        {"the gain meter's default", kOutGain, 0.1f, kDefaultClick, meterX, 100, 100, 0.5f,
         16.f, oneStep},
    };
    for (const Case& c : cases)
    {
        hostSets(c.parameter, c.before);
        const float unitBefore = plugin()->getParameterValue(c.parameter);
        harness.host.clear();
        switch (c.gesture)
        {
        case kWheel:
            harness.wheel(c.x, c.y0, 1.f);
            break;
        case kDrag:
            harness.press(c.x, c.y0);
            harness.move(c.x, (c.y0 + c.y1) / 2);
            harness.move(c.x, c.y1);
            harness.release(c.x, c.y1);
            break;
        case kDefaultClick:
            harness.click(c.x, c.y0, kLButton | kControl);
            break;
        }
        const std::vector<float> told = harness.host.automatedValues(c.parameter);
        ASSERT_FALSE(told.empty()) << c.what;
        EXPECT_EQ(editsOf(harness.host.calls, c.parameter), c.edits) << c.what;
        EXPECT_NEAR(told.back(), c.after, 1e-6f) << c.what;
        EXPECT_NEAR(plugin()->getParameter(c.parameter), c.after, 1e-6f) << c.what;
        EXPECT_NEAR(plugin()->getParameterValue(c.parameter) - unitBefore, c.dbChange, 1e-3f)
            << c.what;
        harness.idle();
        EXPECT_NEAR(controlOf(c.parameter)->getValueNormalized(), c.after, 1e-6f)
            << c.what << ": the echo leaves the control where the user put it";
    }
}

// The release of a drag goes elsewhere (another client takes the pointer, the host hides the
// window): the next move, without the button, ends the drag's edit, and the wheel turns the
// controls again at once, not only after the next click.
TEST_F(KalvettiEditor, ADragWhoseReleaseNeverComesEndsItsEditAndLeavesTheWheelWorking)
{
    const struct
    {
        const char* what;
        VstInt32 parameter;
        CCoord x;
    } cases[] = {{"the knob", kAmount, 224}, {"the gain meter", kOutGain, 371}};
    for (const auto& c : cases)
    {
        hostSets(c.parameter, 0.5f);
        harness.host.clear();
        harness.press(c.x, 100);
        harness.move(c.x, 110);
        harness.move(c.x, 120, 0);
        harness.wheel(c.x, 120, 1.f);
        EXPECT_EQ(editsOf(harness.host.calls, c.parameter), "begin automate end begin automate end")
            << c.what;
    }
}

TEST_F(KalvettiEditor, PickingAModeReportsItsIndexOverThree)
{
    COptionMenu::popupChooser = [](COptionMenu*) { return 3; };
    harness.host.clear();
    harness.click(224, 174);
    COptionMenu::popupChooser = nullptr;
    EXPECT_EQ(harness.host.automatedValues(kMode), (std::vector<float>{1.f}));
    plugin()->applyPendingChanges();
    EXPECT_EQ(plugin()->runningMode(), 3) << "from the next block on";
    char display[kVstMaxParamStrLen + 1] = {};
    harness.dispatch(effGetParamDisplay, kMode, 0, display);
    EXPECT_STREQ(display, " 3") << "the host sees 3";
    harness.idle();
    EXPECT_EQ(modeMenu()->getCurrentIndex(), 3);
}

// Hosts automate from their audio thread while the window idles and paints on its own.
TEST_F(KalvettiEditor, ChangesFromAnotherThreadMoveTheControlsOnTheWindowsThread)
{
    AEffGUIEditor* editor = harness.editor();
    harness.idleAndPaintWhile(200, [editor](const std::atomic<bool>&) {
        for (int i = 0; i <= 3000; i++)
            editor->setParameter(i % 3, static_cast<float>(i % 101) / 100.f);
    });
    // The last values, in hundredths: 3000 % 101, 2998 % 101 and 2999 % 101.
    EXPECT_FLOAT_EQ(knob()->getValue(), 0.71f);
    EXPECT_FLOAT_EQ(gainMeter()->getValue(), 0.69f);
    EXPECT_EQ(modeMenu()->getCurrentIndex(), 2) << "0.70 of the way to the last of 4";
}

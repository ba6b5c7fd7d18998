// QN_Brennow's editor: the editor pattern's window and furniture, then its knobs, switch and
// response view as the recording context draws them, and the path from each control to the
// host.
#include "editorpattern.h"

#include "editorharness.h"
#include "responsecurve.h"

#include "myvstplugin.h"

#include "guimath.h"
#include "myanimknob.h"

#include "vstgui/bitmap.h"
#include "vstgui/buttons.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <string>
#include <vector>

// The shared EditorPattern tests run once for Brennow, with this single case giving the window's
// 448 by 296 size, the version text (trailing space included) and the help page's file name.
INSTANTIATE_TEST_SUITE_P(Brennow, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Brennow", 448, 296, "QN_Brennow v2.8.7 ",
                                                             "QN_Brennow.html"}));

using namespace Brennow;

namespace
{
// NaN and the infinities stand for host values outside 0..1; they are used to check that the
// editor limits them before drawing.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The frame's views after the furniture (background, version label, info button).
enum ViewIndex
{
    // The count starts at 3 because the three furniture views come first. Each knob's parameter
    // index is its view index minus kDCFreqKnob, so this order must follow the parameters' order.
    // With the response view at 9, the frame holds 10 views.
    kDCFreqKnob = 3,
    kHumFreqKnob,
    kHumGainKnob,
    kHarmonicsKnob,
    kOddOnlySwitch,
    kFilterQKnob,
    kResponseView
};

// The view's plotting width spans 411 pixels between its first and last columns (430 - 18 - 1),
// which the grid columns are computed from.
const CRect kResponseRect(18, 15, 430, 120);

// The hum remover's window, open, with the default program.
class BrennowEditor : public ::testing::Test
{
protected:
    // Every test starts from an open window that has already been painted once.
    BrennowEditor() : harness(createEffectInstance)
    {
        harness.open();
        harness.paintAll();
    }

    CVSTPlugin* plugin() const { return static_cast<CVSTPlugin*>(harness.plugin()); }
    CView* view(int index) const { return harness.frame()->getView(index); }
    // The cast gives nullptr for the odd-only switch, which is not a CMyAnimKnob. The loop over
    // every parameter at the end of the file relies on this to tell the switch apart.
    CMyAnimKnob* knob(int index) const { return dynamic_cast<CMyAnimKnob*>(view(index)); }
    CControl* control(int index) const { return dynamic_cast<CControl*>(view(index)); }
    // Repaints the whole frame on each call, so the curve reflects every change made before it.
    ResponseCurve curve() { return ResponseCurve(*harness.paintAll(), view(kResponseView)); }
    // The frame of the two-picture strip the switch shows: 0 off, 1 on.
    int switchFrame()
    {
        std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
        const std::vector<DrawOp> ops = drawn->opsOf(view(kOddOnlySwitch));
        // The switch is 20 pixels high, so the bitmap's vertical offset divided by 20 gives the
        // frame. A y offset of 20 gives frame 1, which is on. The result is -1 if the switch drew
        // nothing.
        return ops.empty() ? -1 : static_cast<int>(ops[0].bitmapOffset.y / 20);
    }
    // The value text's line of a knob, under its drawn knob.
    static CRect textRectOf(const CView* knob)
    {
        const CRect& r = knob->getViewSize();
        // The knob at (24, 158, 104, 238) gets the text line (24, 221, 104, 230), which sits
        // inside its 80-pixel square.
        return CRect(r.left, r.top + 63, r.right, r.top + 72);
    }

    EditorHarness harness;
};

// Axis labels are the texts whose bottom sits 2 pixels above the view's bottom. For the response
// view, that is a bottom of 118.
std::vector<std::string> xLabels(const RecordingDrawContext& drawn, const CView* view)
{
    std::vector<std::string> labels;
    for (const DrawOp& text : drawn.opsOf(view))
        if (text.kind == DrawOp::Text && text.rect.bottom == view->getViewSize().bottom - 2)
            labels.push_back(text.text);
    return labels;
}

// A grid column is a line in the grid colour whose two ends share an x. This leaves out horizontal
// grid lines and the curve.
std::vector<CCoord> gridColumns(const RecordingDrawContext& drawn, const CView* view)
{
    std::vector<CCoord> columns;
    for (const DrawOp& line : drawn.opsOf(view))
        if (line.kind == DrawOp::Line && line.frameColor == kGridColor &&
            line.points[0].x == line.points[1].x)
            columns.push_back(line.points[0].x);
    return columns;
}
} // namespace

TEST_F(BrennowEditor, EachControlIsDrawnAtItsRectangleFromItsPicture)
{
    struct Case
    {
        int index;
        CRect rect;
        VstInt32 tag;
        const char* picture;
    } cases[] = {
        {kDCFreqKnob, CRect(24, 158, 104, 238), kDCFreq, "knob.png"},
        {kHumFreqKnob, CRect(104, 158, 184, 238), kHumFreq, "knob.png"},
        {kHumGainKnob, CRect(184, 158, 264, 238), kHumGain, "knob.png"},
        {kHarmonicsKnob, CRect(264, 158, 344, 238), kHarmonics, "knob.png"},
        {kOddOnlySwitch, CRect(277, 240, 297, 260), kOddOnly, "switch.png"},
        {kFilterQKnob, CRect(344, 158, 424, 238), kFilterQ, "knob.png"},
    };
    // Three furniture views, six controls and the response view make 10.
    ASSERT_EQ(harness.frame()->getNbViews(), 10);
    std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
    for (const Case& c : cases)
    {
        CControl* shown = control(c.index);
        ASSERT_NE(shown, nullptr) << c.picture << " " << c.tag;
        EXPECT_EQ(shown->getTag(), c.tag);
        // Each control reports to the editor, which is what carries a user's change on to the
        // host.
        EXPECT_EQ(shown->getListener(), dynamic_cast<CControlListener*>(harness.editor()));
        const std::vector<DrawOp> ops = drawn->opsOf(shown);
        ASSERT_FALSE(ops.empty()) << c.tag;
        EXPECT_EQ(ops[0].kind, DrawOp::Bitmap) << c.tag;
        EXPECT_EQ(ops[0].rect, c.rect) << c.tag;
        EXPECT_EQ(ops[0].bitmapName, c.picture) << c.tag;
    }
    for (int index : {kDCFreqKnob, kHumFreqKnob, kHumGainKnob, kHarmonicsKnob, kFilterQKnob})
    {
        // Every knob strip holds 65 pictures, each 80 pixels high, matching the knob's 80-pixel
        // square.
        EXPECT_EQ(knob(index)->getNumSubPixmaps(), 65);
        EXPECT_EQ(knob(index)->getHeightOfOneImage(), 80);
        EXPECT_EQ(knob(index)->getTextRect(), textRectOf(knob(index)));
    }
    EXPECT_EQ(knob(kDCFreqKnob)->getTaper(), 0.5f) << "the low DC frequencies get more travel";

    CControl* response = control(kResponseView);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->getViewSize(), kResponseRect);
    // The response view only displays; with no tag and no listener, it sends nothing to the host.
    EXPECT_EQ(response->getTag(), -1);
    EXPECT_EQ(response->getListener(), nullptr);
    const ResponseCurve shown(*drawn, response);
    // The curve is drawn as 199 segments. The first segment's start plus each segment's end gives
    // 200 points.
    ASSERT_EQ(shown.points.size(), 200u);
    for (const CPoint& point : shown.points)
        EXPECT_TRUE(point.isInside(kResponseRect)) << point.x << ", " << point.y;
}

TEST_F(BrennowEditor, OpeningShowsTheCurrentProgram)
{
    std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
    struct Case
    {
        int index;
        const char* text;
    } cases[] = {
        {kDCFreqKnob, "20.0Hz"}, {kHumFreqKnob, "50.0Hz"}, {kHumGainKnob, "+0.0dB"},
        {kHarmonicsKnob, "3"},   {kFilterQKnob, "100.0"},
    };
    for (const Case& c : cases)
    {
        const DrawOp* text = drawn->findText(c.text);
        ASSERT_NE(text, nullptr) << c.text;
        EXPECT_EQ(text->view, view(c.index)) << c.text;
        EXPECT_EQ(text->rect, textRectOf(view(c.index))) << c.text;
        // Each knob must show the plug-in's own normalised value, read at its view index minus
        // kDCFreqKnob.
        EXPECT_FLOAT_EQ(knob(c.index)->getValueNormalized(),
                        harness.plugin()->getParameter(c.index - kDCFreqKnob))
            << c.text;
    }
    EXPECT_EQ(switchFrame(), 1) << "odd only";
    // With the default 50 Hz and 3 harmonics, the axis reaches 500 Hz, so point q stands for 2.5 q
    // Hz.
    EXPECT_EQ(xLabels(*drawn, view(kResponseView)),
              (std::vector<std::string>{"100", "200", "300", "400", "500"}));
    // Notches of 0 dB: a flat line above the high-pass at 20 Hz.
    const ResponseCurve flat(*drawn, view(kResponseView));
    // Points below 40 (under 100 Hz) are skipped because the 20 Hz high-pass still lowers them.
    for (size_t q = 40; q < flat.points.size(); q++)
        EXPECT_NEAR(flat.dB(q), 0.f, 0.3f) << "point " << q;
}

TEST_F(BrennowEditor, TheHumGainKnobRedrawsTheViewWithItsNotches)
{
    // This first paint draws what opening left. The later paint must then still find all 200
    // points, so the hum gain's change has to redraw the response view as well as its knob.
    harness.paint();
    harness.hostSets(kHumGain, 0.f);
    std::unique_ptr<RecordingDrawContext> drawn = harness.paint();
    ASSERT_NE(drawn->findText("-40.0dB"), nullptr);
    EXPECT_EQ(drawn->findText("-40.0dB")->view, view(kHumGainKnob));
    EXPECT_EQ(knob(kHumGainKnob)->getValue(), 0.f);
    const ResponseCurve notched(*drawn, view(kResponseView));
    ASSERT_EQ(notched.points.size(), 200u) << "the view is redrawn";
    // Points 20, 60 and 100 are 50, 150 and 250 Hz, the odd harmonics that odd-only keeps.
    for (size_t notch : {20u, 60u, 100u})
        EXPECT_NEAR(notched.dB(notch), -40.f, 0.5f) << "point " << notch;
    for (size_t between : {40u, 80u, 120u})
        EXPECT_NEAR(notched.dB(between), 0.f, 0.3f) << "point " << between;
}

TEST_F(BrennowEditor, TheCurveFollowsTheFilterQ)
{
    harness.hostSets(kHumGain, 0.f);
    // The level 2.5 Hz beside the notch at 150 Hz (point 61) of the three -40 dB notches and
    // the 20 Hz high-pass, from the filters' analogue prototypes.
    struct Case
    {
        // The filter Q runs linearly from 20 to 1000. For example, 80/980 gives 20 + 80 = 100.
        float normalised;
        const char* text;
        float dB;
    } cases[] = {
        {0.f, "20.0", -24.58f},
        {80.f / 980.f, "100.0", -10.11f},
        {1.f, "1000.0", -0.38f},
    };
    for (const Case& c : cases)
    {
        harness.hostSets(kFilterQ, c.normalised);
        std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
        EXPECT_NE(drawn->findText(c.text), nullptr) << c.text;
        EXPECT_NEAR(ResponseCurve(*drawn, view(kResponseView)).dB(61), c.dB, 0.3f) << c.text;
    }
}

TEST_F(BrennowEditor, TheAxisFollowsTheHighestNotch)
{
    struct Case
    {
        float humFreq;
        float harmonics;
        float xMax;
        float step;
        std::vector<std::string> labels;
    } cases[] = {
        {0.25f, 3.f / 40.f, 500, 100, {"100", "200", "300", "400", "500"}},
        {1.f, 1.f, 5300, 600, {"600", "1.2k", "1.8k", "2.4k", "3.0k", "3.6k", "4.2k", "4.8k"}},
    };
    for (const Case& c : cases)
    {
        harness.hostSets(kHumFreq, c.humFreq);
        harness.hostSets(kHarmonics, c.harmonics);
        std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
        EXPECT_EQ(xLabels(*drawn, view(kResponseView)), c.labels);
        std::vector<CCoord> expected;
        for (float v = c.step; v < c.xMax; v += c.step)
            expected.push_back(roundToInt(kResponseRect.left + 411.0 * v / c.xMax));
        EXPECT_EQ(gridColumns(*drawn, view(kResponseView)), expected) << c.xMax;
    }
}

TEST_F(BrennowEditor, AHarmonicCountIsRoundedAsTheProcessorRoundsIt)
{
    harness.hostSets(kHumGain, 0.f);
    struct Case
    {
        float count;
        const char* text;
        int notches;
    } cases[] = {{2.6f, "3", 3}, {2.4f, "2", 2}, {0.f, "0", 0}};
    for (const Case& c : cases)
    {
        // The harmonics parameter covers 0..40, so a count is sent divided by 40. The case 2.6
        // must show and notch 3, while 2.4 gives 2.
        harness.hostSets(kHarmonics, c.count / 40.f);
        std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
        EXPECT_NE(drawn->findText(c.text), nullptr) << c.count;
        const ResponseCurve shown(*drawn, view(kResponseView));
        // The odd harmonics of 50 Hz lie at points 20, 60, 100, ...
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(shown.dB(static_cast<size_t>(20 + 40 * j)) < -30.f, j < c.notches)
                << c.count << " harmonics, notch " << j;
    }
}

TEST_F(BrennowEditor, OddOnlyIsOnAboveTheMiddle)
{
    harness.hostSets(kHumGain, 0.f);
    struct Case
    {
        float value;
        bool on;
    } cases[] = {{0.7f, true}, {0.5f, false}, {0.3f, false}, {1.f, true}, {kNaN, false}};
    for (const Case& c : cases)
    {
        harness.hostSets(kOddOnly, c.value);
        EXPECT_EQ(switchFrame(), c.on ? 1 : 0) << c.value;
        // With every harmonic, the second notch sits at 100 Hz (point 40).
        EXPECT_EQ(curve().dB(40) < -30.f, !c.on) << c.value;
    }
}

TEST_F(BrennowEditor, EachControlReachesTheHostWhenTheUserMovesIt)
{
    // Knobs follow the mouse linearly, 200 pixels over the whole travel.
    struct Case
    {
        int index;
        VstInt32 parameter;
        CCoord rise;
        float automated;
        const char* text;
    } cases[] = {
        {kDCFreqKnob, kDCFreq, 40, 0.1175510f, "67.6Hz"},
        {kHumFreqKnob, kHumFreq, 40, 0.45f, "54.0Hz"},
        {kHumGainKnob, kHumGain, -40, 0.8f, "-8.0dB"},
        {kHarmonicsKnob, kHarmonics, 40, 0.275f, "11"},
        {kFilterQKnob, kFilterQ, 40, 80.f / 980.f + 0.2f, "296.0"},
    };
    for (const Case& c : cases)
    {
        const CRect& r = view(c.index)->getViewSize();
        // Presses at the centre of the 80-pixel knob square.
        const CPoint centre(r.left + 40, r.top + 40);
        harness.host.clear();
        harness.press(centre.x, centre.y);
        harness.move(centre.x, centre.y - c.rise);
        harness.release(centre.x, centre.y - c.rise);
        const std::vector<float> values = harness.host.automatedValues(c.parameter);
        ASSERT_FALSE(values.empty()) << c.text;
        EXPECT_NEAR(values.back(), c.automated, 1e-6f) << c.text;
        EXPECT_EQ(harness.plugin()->getParameter(c.parameter), values.back()) << c.text;
        // Gives the editor its idle before the repaint that must show the new text.
        harness.idle();
        EXPECT_NE(harness.paintAll()->findText(c.text), nullptr) << c.text;
    }

    harness.host.clear();
    // (287, 250) is the centre of the switch's rectangle. The click turns the default on to off.
    harness.click(287, 250);
    EXPECT_EQ(harness.host.automatedValues(kOddOnly), std::vector<float>{0.f});
    harness.idle();
    EXPECT_EQ(switchFrame(), 0);
    EXPECT_EQ(curve().dB(40) < -30.f, false) << "the hum gain is still 0 dB";
}

TEST_F(BrennowEditor, AResetClickGivesTheParametersOwnDefault)
{
    struct Case
    {
        int index;
        VstInt32 parameter;
        const char* text;
    } cases[] = {
        {kDCFreqKnob, kDCFreq, "20.0Hz"},   {kHumFreqKnob, kHumFreq, "50.0Hz"},
        {kHumGainKnob, kHumGain, "+0.0dB"}, {kHarmonicsKnob, kHarmonics, "3"},
        {kFilterQKnob, kFilterQ, "100.0"},
    };
    for (const Case& c : cases)
    {
        // Moving the parameter away from its default first makes the reset a real change, so
        // exactly one automation is expected.
        harness.hostSets(c.parameter, 0.6f);
        const CRect& r = view(c.index)->getViewSize();
        harness.host.clear();
        // A left click with the control key down resets the knob to the parameter's own default.
        harness.click(r.left + 40, r.top + 40, kLButton | kControl);
        const std::vector<float> values = harness.host.automatedValues(c.parameter);
        ASSERT_EQ(values.size(), 1u) << c.text;
        EXPECT_FLOAT_EQ(values[0], plugin()->getParameterDefault(c.parameter)) << c.text;
        harness.idle();
        EXPECT_NE(harness.paintAll()->findText(c.text), nullptr) << c.text;
    }
}

TEST_F(BrennowEditor, HostValuesOutsideTheRangeAreLimitedBeforeTheyAreShown)
{
    harness.hostSets(kHumGain, 0.f);
    // Each host value and the value in range that the controls and the view show instead.
    struct Case
    {
        VstInt32 parameter;
        float outside;
        float runs;
    } cases[] = {
        {kDCFreq, kNaN, 0.f},       {kDCFreq, -1.f, 0.f},     {kHumFreq, kNaN, 0.f},
        {kHumFreq, -3.f, 0.f},      {kHumFreq, 4.f, 1.f},     {kHumGain, kInfinity, 1.f},
        {kHumGain, -kInfinity, 0.f}, {kHumGain, kNaN, 0.f},   {kHarmonics, 7.f, 1.f},
        {kHarmonics, -2.f, 0.f},    {kHarmonics, kNaN, 0.f},  {kFilterQ, kNaN, 0.f},
    };
    for (const Case& c : cases)
    {
        // An in-range value is set first, and its curve is recorded as the reference. The value
        // outside the range must then leave that curve and the knob unchanged: NaN and negatives
        // act as 0, and values above 1 act as 1.
        harness.hostSets(c.parameter, c.runs);
        const std::vector<CPoint> expected = curve().points;
        harness.hostSets(c.parameter, c.outside);
        EXPECT_EQ(curve().points, expected) << c.parameter << " at " << c.outside;
        if (CMyAnimKnob* shown = knob(kDCFreqKnob + c.parameter))
        {
            EXPECT_EQ(shown->getValueNormalized(), c.runs) << c.parameter << " at " << c.outside;
        }
        // The default is restored so that each case starts from the defaults.
        harness.hostSets(c.parameter, plugin()->getParameterDefault(c.parameter));
    }
}

TEST_F(BrennowEditor, ChangesFromTheAudioThreadReachTheWindowAtItsIdle)
{
    // Hosts automate from their audio thread, where the plug-in hands each change to the
    // editor, while the window idles and paints on its own thread.
    AEffGUIEditor* editor = harness.editor();
    // Values cycle through sevenths of the change count in steps of 1/6. The last value for
    // parameter p is ((p + 3) mod 7) / 6, which is 0.5 for parameter 0.
    const auto valueOf = [](int change) { return static_cast<float>(change % 7) / 6.f; };
    harness.idleAndPaintWhile(100, [&](const std::atomic<bool>& windowDone) {
        // Changes keep coming until the window's thread has finished its 100 idles and paints. The
        // final loop then leaves one known last value per parameter.
        for (int change = 0; !windowDone; change++)
            editor->setParameter(change % kNumParams, valueOf(change));
        for (int parameter = 0; parameter < kNumParams; parameter++)
            editor->setParameter(parameter, valueOf(parameter + 3));
    });
    // A final paint shows whatever the last changes left.
    harness.paint();
    for (int parameter = 0; parameter < kNumParams; parameter++)
    {
        const float last = valueOf(parameter + 3);
        if (CMyAnimKnob* shown = knob(kDCFreqKnob + parameter))
        {
            EXPECT_NEAR(shown->getValueNormalized(), last, 1e-6f) << parameter;
        }
        else
        {
            // Only the switch fails the knob cast; it must show on exactly when its last value
            // lies above 0.5.
            EXPECT_EQ(switchFrame(), last > 0.5f ? 1 : 0);
        }
    }
}

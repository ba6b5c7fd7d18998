// QN_Dunmara's editor: the editor pattern's window and furniture, its knobs, switches and
// polar view where the layout puts them, what they show of the parameters, and what the
// user's changes tell the host.
#include "editorharness.h"
#include "editorpattern.h"
#include "hostedits.h"
#include "myanimknob.h"
#include "myvstplugin.h"
#include "polarcurves.h"

#include "vstgui/buttons.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

INSTANTIATE_TEST_SUITE_P(Dunmara, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Dunmara", 376, 296, "QN_Dunmara v2.8.7 ",
                                                             "QN_Dunmara.html"}));

namespace
{
using Dunmara::kLink;
using Dunmara::kMic1Angle;
using Dunmara::kMic2Angle;
using Dunmara::kSolo;

// Where the frame holds each control, after the background, version label and info button.
enum View
{
    kMic1Knob = 3,
    kMic2Knob,
    kSoloSwitch,
    kLinkSwitch,
    kPolarView
};

const CRect kKnobRects[] = {CRect(269, 36, 349, 116), CRect(269, 180, 349, 260)};
// The polar view's circle, with its range of -24..0 dB.
const PolarGeometry kPolar{CPoint(138, 135), 89.5, -24, 0};
const CPoint& kCentre = kPolar.centre;
constexpr double kPi = 3.14159265358979;

class DunmaraEditor : public ::testing::Test
{
protected:
    DunmaraEditor() : harness(createEffectInstance)
    {
        harness.open();
        harness.idle();
        harness.host.clear();
    }

    CView* view(View which) const { return harness.frame()->getView(which); }
    CMyAnimKnob* knob(VstInt32 index) const
    {
        return dynamic_cast<CMyAnimKnob*>(view(index == kMic1Angle ? kMic1Knob : kMic2Knob));
    }
    COnOffButton* button(VstInt32 index) const
    {
        return dynamic_cast<COnOffButton*>(view(index == kSolo ? kSoloSwitch : kLinkSwitch));
    }
    // The two microphones' curves as the polar view draws them.
    std::vector<DrawOp> curves()
    {
        return harness.paintAll()->ops(DrawOp::Polygon);
    }
    int filled() { return filledCurve(curves()); }
    // The pixel of a level in dB in direction degrees (clockwise from straight ahead).
    static CPoint pointOf(double level, double degrees)
    {
        return kPolar.pointOf(level, degrees * kPi / 180);
    }
    // Point j of a curve looks j/64 of a turn clockwise from straight ahead.
    static double directionOf(int point) { return point * 360.0 / 64; }
    // The bitmap op a control drew, with its film-strip offset.
    DrawOp bitmapOf(View which)
    {
        std::vector<DrawOp> drawn = harness.paintAll()->opsOf(view(which));
        for (const DrawOp& op : drawn)
            if (op.kind == DrawOp::Bitmap)
                return op;
        ADD_FAILURE() << "no picture drawn by view " << which;
        return DrawOp{};
    }

    EditorHarness harness;
};

TEST_F(DunmaraEditor, EachControlSitsAtItsRectangleWithItsTagAndPicture)
{
    const struct
    {
        View view;
        CRect rect;
        int32_t tag;
        const char* picture;
    } cases[] = {
        {kMic1Knob, kKnobRects[0], kMic1Angle, "knob.png"},
        {kMic2Knob, kKnobRects[1], kMic2Angle, "knob.png"},
        {kSoloSwitch, CRect(282, 120, 302, 140), kSolo, "switch.png"},
        {kLinkSwitch, CRect(282, 139, 302, 159), kLink, "switch.png"},
    };
    ASSERT_EQ(harness.frame()->getNbViews(), 8);
    CControlListener* editor = dynamic_cast<CControlListener*>(harness.editor());
    for (const auto& c : cases)
    {
        CControl* control = dynamic_cast<CControl*>(view(c.view));
        ASSERT_NE(control, nullptr) << c.view;
        EXPECT_EQ(control->getViewSize(), c.rect) << c.view;
        EXPECT_EQ(control->getTag(), c.tag) << c.view;
        EXPECT_EQ(control->getListener(), editor) << c.view;
        const DrawOp drawn = bitmapOf(c.view);
        EXPECT_EQ(drawn.bitmapName, c.picture) << c.view;
        EXPECT_EQ(drawn.rect, c.rect) << c.view;
    }
    for (VstInt32 index : {kMic1Angle, kMic2Angle})
    {
        ASSERT_NE(knob(index), nullptr);
        EXPECT_EQ(knob(index)->getTextRect(),
                  CRect(kKnobRects[index].left, kKnobRects[index].top + 63,
                        kKnobRects[index].right, kKnobRects[index].top + 72));
    }

    CControl* polar = dynamic_cast<CControl*>(view(kPolarView));
    ASSERT_NE(polar, nullptr);
    EXPECT_EQ(polar->getViewSize(), CRect(48, 45, 228, 225));
    EXPECT_EQ(polar->getListener(), nullptr);
    EXPECT_FALSE(polar->getMouseEnabled());
    std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
    ASSERT_EQ(drawn->ops(DrawOp::Polygon).size(), 2u);
    for (const DrawOp& curve : drawn->ops(DrawOp::Polygon))
        EXPECT_EQ(curve.view, polar);
    // Rings at -18, -12 and -6 dB inside the rim.
    std::vector<CCoord> ringTops;
    for (const DrawOp& ellipse : drawn->opsOf(polar))
        if (ellipse.kind == DrawOp::Ellipse && ellipse.dashed)
            ringTops.push_back(ellipse.rect.top);
    EXPECT_EQ(ringTops.size(), 3u);
}

TEST_F(DunmaraEditor, OpeningShowsTheDefaultProgram)
{
    std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
    const struct
    {
        VstInt32 index;
        const char* text;
        CCoord filmOffset;
    } knobs[] = {{kMic1Angle, "-45.0", 16 * 80}, {kMic2Angle, "+45.0", 48 * 80}};
    for (const auto& k : knobs)
    {
        const DrawOp* text = drawn->findText(k.text);
        ASSERT_NE(text, nullptr) << k.text;
        EXPECT_EQ(text->view, knob(k.index)) << k.text;
        EXPECT_EQ(text->rect, knob(k.index)->getTextRect()) << k.text;
        EXPECT_EQ(bitmapOf(k.index == kMic1Angle ? kMic1Knob : kMic2Knob).bitmapOffset.y,
                  k.filmOffset)
            << k.text;
    }
    for (View off : {kSoloSwitch, kLinkSwitch})
        EXPECT_EQ(bitmapOf(off).bitmapOffset.y, 0) << off;
    EXPECT_EQ(filled(), 1) << "microphone 2, the last angle that moved from 0";
}

// The patterns as the editor's range of -24..0 dB draws them: the level in the direction
// of a curve's point, or the centre where it lies below the range.
TEST_F(DunmaraEditor, ThePolarViewShowsEachAngleAsItsPattern)
{
    const double centre = -24;
    const struct
    {
        const char* what;
        float value;
        int point;
        double level;
    } cases[] = {
        {"cardioid at -45 degrees, its null at 135", 0.25f, 24, centre},
        {"cardioid at -45 degrees, its axis", 0.25f, 56, -0.05},
        {"sum at 0 degrees, +2.39 dB ahead on the rim", 0.5f, 0, 0},
        {"sum at 0 degrees, behind", 0.5f, 32, -14.54},
        {"figure-of-eight at -90, null ahead", 0.f, 0, centre},
        {"figure-of-eight at -90, null behind", 0.f, 32, centre},
        {"figure-of-eight at -90, right lobe", 0.f, 16, -5.0},
        {"figure-of-eight at -90, left lobe", 0.f, 48, -5.0},
        {"cardioid at +45 degrees, its null at 225", 0.75f, 40, centre},
    };
    for (const auto& c : cases)
    {
        harness.hostSets(kMic1Angle, c.value);
        const CPoint drawn = curves()[0].points[static_cast<size_t>(c.point)];
        const CPoint expected = pointOf(c.level, directionOf(c.point));
        EXPECT_NEAR(drawn.x, expected.x, 1.) << c.what;
        EXPECT_NEAR(drawn.y, expected.y, 1.) << c.what;
    }
}

// The host's control of microphone 2 follows too, within one edit over the whole drag, so
// that a host in touch mode records both angles.
TEST_F(DunmaraEditor, WithLinkTurningMicrophone1TurnsMicrophone2AndKeepsMicrophone1Highlighted)
{
    harness.click(292, 150); // "Link", below the row it shares with "Solo"
    ASSERT_EQ(harness.host.automatedValues(kLink), (std::vector<float>{1.f}));
    harness.idle();
    harness.host.clear();
    // 70 pixels up and 10 to the right: 80 of the knob's 200, from -45 to +27 degrees, by
    // way of -9 degrees.
    harness.press(300, 100);
    harness.move(305, 65);
    harness.move(310, 30);
    harness.release(310, 30);
    harness.idle();
    const std::vector<float> mic1 = harness.host.automatedValues(kMic1Angle);
    const std::vector<float> mic2 = harness.host.automatedValues(kMic2Angle);
    ASSERT_EQ(mic1.size(), 2u);
    EXPECT_NEAR(mic1[1], 0.65f, 1e-6f);
    ASSERT_EQ(mic2.size(), 2u);
    EXPECT_EQ(mic2[0], 1.f - mic1[0]);
    EXPECT_EQ(mic2[1], 1.f - mic1[1]);
    EXPECT_EQ(editsOf(harness.host.calls, kMic1Angle), "begin automate automate end");
    EXPECT_EQ(editsOf(harness.host.calls, kMic2Angle), "begin automate automate end");
    EXPECT_STREQ(knob(kMic1Angle)->getValueText(), "+27.0");
    EXPECT_STREQ(knob(kMic2Angle)->getValueText(), "-27.0");
    EXPECT_FLOAT_EQ(knob(kMic2Angle)->getValue(), 0.35f);
    EXPECT_EQ(filled(), 0);
    // Mirrored patterns: each point of one is the other's seen in a mirror at the centre.
    std::vector<DrawOp> drawn = curves();
    for (int j = 0; j < 65; j++)
    {
        const CPoint a = drawn[0].points[static_cast<size_t>(j)];
        const CPoint b = drawn[1].points[static_cast<size_t>(64 - j)];
        EXPECT_NEAR(a.x - kCentre.x, kCentre.x - b.x, 1.) << j;
        EXPECT_NEAR(a.y, b.y, 1.) << j;
    }
}

// With Link on, an edit a control begins on one angle is one of the other angle too, so that a
// host in touch mode records the mirrored angle over the same gesture; it ends with the edit
// that began it.
TEST_F(DunmaraEditor, WithLinkAnEditOfOneAngleIsAnEditOfTheOther)
{
    const struct
    {
        const char* what;
        void (*edit)(AudioEffect&, VSTGUIEditorInterface&);
        const char* mic1;
        const char* mic2;
    } cases[] = {
        {"link off",
         [](AudioEffect&, VSTGUIEditorInterface& e) {
             e.beginEdit(kMic1Angle);
             e.endEdit(kMic1Angle);
         },
         "begin end", ""},
        {"link on",
         [](AudioEffect& p, VSTGUIEditorInterface& e) {
             p.setParameter(kLink, 1.f);
             e.beginEdit(kMic1Angle);
             p.setParameterAutomated(kMic1Angle, 0.3f);
             e.endEdit(kMic1Angle);
         },
         "begin automate end", "begin automate end"},
        {"microphone 2 with link on",
         [](AudioEffect& p, VSTGUIEditorInterface& e) {
             p.setParameter(kLink, 1.f);
             e.beginEdit(kMic2Angle);
             e.endEdit(kMic2Angle);
         },
         "begin end", "begin end"},
        {"link switched off during the edit",
         [](AudioEffect& p, VSTGUIEditorInterface& e) {
             p.setParameter(kLink, 1.f);
             e.beginEdit(kMic1Angle);
             p.setParameter(kLink, 0.f);
             e.endEdit(kMic1Angle);
         },
         "begin end", "begin end"},
        {"link switched on during the edit",
         [](AudioEffect& p, VSTGUIEditorInterface& e) {
             e.beginEdit(kMic1Angle);
             p.setParameter(kLink, 1.f);
             e.endEdit(kMic1Angle);
         },
         "begin end", ""},
        {"a reset click inside a drag, link on",
         [](AudioEffect& p, VSTGUIEditorInterface& e) {
             p.setParameter(kLink, 1.f);
             e.beginEdit(kMic1Angle);
             e.beginEdit(kMic1Angle);
             e.endEdit(kMic1Angle);
             e.endEdit(kMic1Angle);
         },
         "begin begin end end", "begin begin end end"},
        {"solo with link on",
         [](AudioEffect& p, VSTGUIEditorInterface& e) {
             p.setParameter(kLink, 1.f);
             e.beginEdit(kSolo);
             e.endEdit(kSolo);
         },
         "", ""},
    };
    AudioEffect* plugin = harness.plugin();
    for (const auto& c : cases)
    {
        plugin->setParameter(kLink, 0.f);
        plugin->setParameter(kMic1Angle, 0.25f);
        plugin->setParameter(kMic2Angle, 0.75f);
        harness.host.clear();
        c.edit(*plugin, *harness.editor());
        EXPECT_EQ(editsOf(harness.host.calls, kMic1Angle), c.mic1) << c.what;
        EXPECT_EQ(editsOf(harness.host.calls, kMic2Angle), c.mic2) << c.what;
    }
}

TEST_F(DunmaraEditor, SoloShowsOnAboveOneHalfAndHighlightsMicrophone1)
{
    harness.hostSets(kMic1Angle, 0.5f); // microphone 1 hears the sum
    Dunmara::CMyVSTPlugin* plugin = static_cast<Dunmara::CMyVSTPlugin*>(harness.plugin());
    const struct
    {
        float value;
        bool on;
    } cases[] = {{0.7f, true}, {0.5f, false}, {1.f, true}, {0.f, false}, {NAN, false}};
    float mic2 = 0.8f;
    for (const auto& c : cases)
    {
        mic2 += 0.01f;
        harness.hostSets(kMic2Angle, mic2); // a new angle highlights microphone 2
        harness.hostSets(kSolo, c.value);
        EXPECT_EQ(button(kSolo)->getValue(), c.on ? 1.f : 0.f) << c.value;
        EXPECT_EQ(bitmapOf(kSoloSwitch).bitmapOffset.y, c.on ? 20 : 0) << c.value;
        EXPECT_EQ(filled(), c.on ? 0 : 1) << c.value;
        // What the processor does: microphone 1 on both outputs when solo shows on.
        float left[] = {1.f}, right[] = {0.f}, out0[1], out1[1];
        float* inputs[] = {left, right};
        float* outputs[] = {out0, out1};
        plugin->processReplacing(inputs, outputs, 1);
        EXPECT_EQ(out1[0] == out0[0], c.on) << c.value;
    }
    harness.hostSets(kSolo, 1.f);
    harness.hostSets(kSolo, 0.f);
    EXPECT_EQ(filled(), 0) << "switching solo off leaves the highlight";
}

TEST_F(DunmaraEditor, EachControlTellsTheHostOfTheUsersChange)
{
    const struct
    {
        const char* what;
        CPoint press;
        CPoint release;
        VstInt32 index;
        float value;
    } cases[] = {
        {"microphone 1 knob dragged up", CPoint(309, 76), CPoint(309, 36), kMic1Angle, 0.45f},
        {"microphone 2 knob dragged down", CPoint(309, 220), CPoint(309, 260), kMic2Angle, 0.55f},
        {"solo switch clicked", CPoint(292, 125), CPoint(292, 125), kSolo, 1.f},
        {"link switch clicked", CPoint(292, 155), CPoint(292, 155), kLink, 1.f},
    };
    for (const auto& c : cases)
    {
        harness.host.clear();
        harness.press(c.press.x, c.press.y);
        harness.move(c.release.x, c.release.y);
        harness.release(c.release.x, c.release.y);
        const std::vector<float> automated = harness.host.automatedValues(c.index);
        ASSERT_EQ(automated.size(), 1u) << c.what;
        EXPECT_NEAR(automated[0], c.value, 1e-6f) << c.what;
        EXPECT_EQ(harness.host.callsWith(audioMasterBeginEdit).size(), 1u) << c.what;
        EXPECT_EQ(harness.host.callsWith(audioMasterEndEdit).size(), 1u) << c.what;
        EXPECT_EQ(harness.plugin()->getParameter(c.index), automated[0]) << c.what;
    }
}

TEST_F(DunmaraEditor, AResetClickGivesTheAnglesOwnDefault)
{
    for (VstInt32 index : {kMic1Angle, kMic2Angle})
    {
        harness.hostSets(index, 0.9f);
        harness.host.clear();
        const CRect& rect = kKnobRects[index];
        harness.click(rect.left + 40, rect.top + 40, kLButton | kControl);
        CVSTPlugin* plugin = static_cast<CVSTPlugin*>(harness.plugin());
        const float expected = plugin->getParameterDefault(index);
        EXPECT_EQ(expected, index == kMic1Angle ? 0.25f : 0.75f);
        EXPECT_EQ(harness.host.automatedValues(index), (std::vector<float>{expected})) << index;
        EXPECT_EQ(editsOf(harness.host.calls, index), "begin automate end") << "one edit";
    }
}

// With Link on, a drag of microphone 1 begins, reports and ends both angles; a host may close
// the window from inside any of those calls. From then on it hears nothing more of the
// window, and each edit it heard begin has ended.
TEST_F(DunmaraEditor, AHostThatClosesTheWindowFromInsideACallHearsNoMoreAndEveryEditEnds)
{
    const struct
    {
        const char* what;
        VstInt32 opcode;
        int occurrence;
    } cases[] = {
        {"microphone 1's begin", audioMasterBeginEdit, 1},
        {"the linked begin", audioMasterBeginEdit, 2},
        {"the mirrored angle's report", audioMasterAutomate, 1},
        {"microphone 1's report", audioMasterAutomate, 2},
        {"microphone 1's end", audioMasterEndEdit, 1},
        {"the linked end", audioMasterEndEdit, 2},
    };
    for (const auto& c : cases)
    {
        harness.open();
        harness.hostSets(kLink, 1.f);
        harness.hostSets(kMic1Angle, 0.25f);
        harness.host.clear();
        int seen = 0;
        size_t closedAt = 0;
        harness.host.onCall = [&](const StubHost::Call& call) {
            if (call.opcode == c.opcode && ++seen == c.occurrence)
            {
                harness.close();
                closedAt = harness.host.calls.size();
            }
        };
        // The rest of the drag, as far as the window is still there.
        harness.press(309, 76);
        if (harness.frame())
            harness.move(309, 56);
        if (harness.frame())
            harness.release(309, 56);
        harness.host.onCall = nullptr;
        ASSERT_NE(closedAt, 0u) << c.what;
        EXPECT_EQ(harness.host.calls.size(), closedAt) << c.what << ": nothing after the close";
        EXPECT_EQ(brokenEdits(harness.host.calls, Dunmara::kNumParams), "") << c.what;
    }
}

// What a host may store beyond 0..1 shows as the angle the processor runs: the range's end.
TEST_F(DunmaraEditor, HostValuesBeyondTheRangeShowAsTheRangesEnds)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float stored;
        float shown;
    } cases[] = {{1.5f, 1.f}, {inf, 1.f}, {-2.f, 0.f}, {-inf, 0.f}, {NAN, 0.f}};
    for (const auto& c : cases)
    {
        harness.hostSets(kMic1Angle, c.shown);
        const std::vector<DrawOp> limited = curves();
        harness.hostSets(kMic1Angle, 0.5f);
        harness.hostSets(kMic1Angle, c.stored);
        EXPECT_EQ(knob(kMic1Angle)->getValue(), c.shown) << c.stored;
        EXPECT_EQ(curves()[0].points, limited[0].points) << c.stored;
    }
}

TEST_F(DunmaraEditor, ChangesFromTheAudioThreadReachTheWindowOnItsOwnThread)
{
    AEffGUIEditor* editor = harness.editor();
    // The last values come once the window has stopped idling, so that only the idle after
    // the join can show them, however the two threads are scheduled.
    harness.idleAndPaintWhile(100, [editor](const std::atomic<bool>& windowDone) {
        for (int i = 0; i < 4000 || !windowDone; i++)
            editor->setParameter(i % 4, static_cast<float>(i % 7) / 4.f - 0.25f);
        const float last[] = {0.6f, -1.f, 0.7f, 0.2f};
        for (VstInt32 index = 0; index < 4; index++)
            editor->setParameter(index, last[index]);
    });
    EXPECT_EQ(knob(kMic1Angle)->getValue(), 0.6f);
    EXPECT_EQ(knob(kMic2Angle)->getValue(), 0.f);
    EXPECT_EQ(button(kSolo)->getValue(), 1.f);
    EXPECT_EQ(button(kLink)->getValue(), 0.f);
    EXPECT_FALSE(harness.paint()->ops().empty());
}
} // namespace

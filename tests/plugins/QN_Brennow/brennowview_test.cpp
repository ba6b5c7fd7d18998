// The hum remover's response view: the frequency axis, the notches' depth and width, the
// limits of its settings and its redraw rules.
#include "brennowview.h"

#include "responsecurve.h"
#include "viewdrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace
{
const CRect kViewRect(18, 15, 430, 120);
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Probe : public CBrennowView
{
public:
    explicit Probe(int32_t numPoints = 200)
        : CBrennowView(kViewRect, numPoints, nullptr, -1, nullptr)
    {
    }
    using CBrennowView::curveDirty;
    using CBrennowView::humFreq;
    using CBrennowView::xGridStep;
    using CBrennowView::xMax;
    using CBrennowView::xMin;
};

using ViewPointer = std::unique_ptr<Probe, Forget>;

// A view with the plug-in's defaults but for the hum gain, at -40 dB.
ViewPointer newView(int32_t numPoints = 200)
{
    ViewPointer view(new Probe(numPoints));
    view->setDCFreq(20);
    view->setHumFreq(50);
    view->setGain(-40);
    view->setHarmonics(3);
    view->setOddOnly(true);
    view->setQ(100);
    return view;
}

std::unique_ptr<RecordingDrawContext> draw(CView* view)
{
    return recordDrawing(view, CRect(0, 0, 448, 296));
}
} // namespace

TEST(BrennowView, TheAxisReachesOneHarmonicBeyondTheHighestNotch)
{
    struct Case
    {
        float humFreq;
        int8_t harmonics;
        bool oddOnly;
        float xMax;
        float gridStep;
    } cases[] = {
        {50, 3, true, 500, 100},   // up to 350 Hz: never less than 500
        {65, 40, true, 5300, 600}, // up to 5265 Hz
        {50, 0, true, 500, 100},   // the high-pass alone
        {65, 40, false, 2700, 300},
        {60, 5, true, 700, 100},
    };
    for (const Case& c : cases)
    {
        ViewPointer view = newView();
        view->setHumFreq(c.humFreq);
        view->setHarmonics(c.harmonics);
        view->setOddOnly(c.oddOnly);
        draw(view.get());
        EXPECT_EQ(view->xMin, 0.f);
        EXPECT_EQ(view->xMax, c.xMax) << c.humFreq << " Hz x " << int(c.harmonics);
        EXPECT_EQ(view->xGridStep, c.gridStep) << c.humFreq << " Hz x " << int(c.harmonics);
    }
}

TEST(BrennowView, EachNotchShowsItsFullDepthHoweverNarrow)
{
    // A notch of Q 1000 is 0.05 Hz wide at its half depth, far less than the points' spacing;
    // at these widths the notches' skirts hardly reach their neighbours.
    for (float q : {100.f, 1000.f})
    {
        ViewPointer view = newView();
        view->setQ(q);
        const ResponseCurve curve(*draw(view.get()), view.get());
        ASSERT_EQ(curve.points.size(), 200u);
        // 2.5 Hz from point to point: 50, 150 and 250 Hz are points 20, 60 and 100.
        for (size_t notch : {20u, 60u, 100u})
            EXPECT_NEAR(curve.dB(notch), -40.f, 0.5f) << "Q " << q << ", point " << notch;
        // Halfway between the notches, and far above the high-pass.
        for (size_t between : {40u, 80u, 160u})
            EXPECT_NEAR(curve.dB(between), 0.f, 0.3f) << "Q " << q << ", point " << between;
        EXPECT_NEAR(curve.dB(0), -40.f, 0.3f) << "the high-pass's floor at 0 Hz";
    }
}

// At a hum of 47 Hz no harmonic falls on a point of the curve, and a notch of Q 100 or more
// is narrower than the points' spacing: the responses at the points alone would show each
// notch as a shallow dip.
TEST(BrennowView, ANotchBetweenTwoPointsStillShowsItsFullDepth)
{
    struct Case
    {
        float humFreq;
        int8_t harmonics;
        bool oddOnly;
        float q;
    } cases[] = {
        {47, 3, true, 100},  // 2.5 Hz from point to point
        {47, 3, true, 1000},
        {47, 10, false, 1000}, // 3 Hz
        {63.3f, 40, true, 1000}, // 26 Hz, up to 5 kHz
    };
    constexpr float kGain = -30.f;
    for (const Case& c : cases)
    {
        ViewPointer view = newView();
        view->setDCFreq(10); // its response at 47 Hz is 0.01 dB down
        view->setGain(kGain);
        view->setHumFreq(c.humFreq);
        view->setHarmonics(c.harmonics);
        view->setOddOnly(c.oddOnly);
        view->setQ(c.q);
        const ResponseCurve curve(*draw(view.get()), view.get());
        ASSERT_EQ(curve.points.size(), 200u);
        const float spacing = view->xMax / 200.f;
        for (int j = 0; j < c.harmonics; j++)
        {
            const float f = static_cast<float>((c.oddOnly ? 2 * j : j) + 1) * c.humFreq;
            // The point nearest the notch (both, should it lie half-way).
            float deepest = INFINITY;
            for (size_t q = 0; q < curve.points.size(); q++)
                if (std::fabs(static_cast<float>(q) * spacing - f) <= 0.5f * spacing)
                    deepest = std::min(deepest, curve.dB(q));
            EXPECT_NEAR(deepest, kGain, 0.5f)
                << "the notch at " << f << " Hz, hum " << c.humFreq << " Hz, Q " << c.q;
        }
    }
}

TEST(BrennowView, AHighPassAloneLeavesTheCurveFlatAboveIt)
{
    ViewPointer view = newView();
    view->setHarmonics(0);
    view->setDCFreq(100);
    const ResponseCurve curve(*draw(view.get()), view.get());
    // A second-order Butterworth high-pass: -3 dB at its corner, 40 dB per decade below it.
    EXPECT_NEAR(curve.dB(40), -3.f, 0.3f);
    EXPECT_NEAR(curve.dB(4), -40.f, 0.3f);
    EXPECT_NEAR(curve.dB(199), 0.f, 0.3f);
}

TEST(BrennowView, SettingsAreKeptWhereTheProcessorKeepsThem)
{
    using Setter = std::function<void(CBrennowView&)>;
    struct Case
    {
        const char* what;
        Setter outside;
        Setter limit;
    } cases[] = {
        {"hum below zero", [](CBrennowView& v) { v.setHumFreq(-50); },
         [](CBrennowView& v) { v.setHumFreq(45); }},
        {"hum NaN", [](CBrennowView& v) { v.setHumFreq(kNaN); },
         [](CBrennowView& v) { v.setHumFreq(45); }},
        {"hum far above", [](CBrennowView& v) { v.setHumFreq(1e9f); },
         [](CBrennowView& v) { v.setHumFreq(65); }},
        {"DC 0", [](CBrennowView& v) { v.setDCFreq(0); }, [](CBrennowView& v) { v.setDCFreq(10); }},
        {"DC NaN", [](CBrennowView& v) { v.setDCFreq(kNaN); },
         [](CBrennowView& v) { v.setDCFreq(10); }},
        {"Q 0", [](CBrennowView& v) { v.setQ(0); }, [](CBrennowView& v) { v.setQ(0.1f); }},
        {"Q negative", [](CBrennowView& v) { v.setQ(-3); }, [](CBrennowView& v) { v.setQ(0.1f); }},
        {"Q NaN", [](CBrennowView& v) { v.setQ(kNaN); }, [](CBrennowView& v) { v.setQ(0.1f); }},
        {"gain infinite", [](CBrennowView& v) { v.setGain(kInfinity); },
         [](CBrennowView& v) { v.setGain(0); }},
        {"gain NaN", [](CBrennowView& v) { v.setGain(kNaN); },
         [](CBrennowView& v) { v.setGain(-40); }},
        {"gain far below", [](CBrennowView& v) { v.setGain(-1000); },
         [](CBrennowView& v) { v.setGain(-40); }},
        {"45 harmonics", [](CBrennowView& v) { v.setHarmonics(45); },
         [](CBrennowView& v) { v.setHarmonics(40); }},
        {"negative harmonics", [](CBrennowView& v) { v.setHarmonics(-5); },
         [](CBrennowView& v) { v.setHarmonics(0); }},
    };
    for (const Case& c : cases)
    {
        ViewPointer outside = newView();
        c.outside(*outside);
        ViewPointer limited = newView();
        c.limit(*limited);
        const ResponseCurve shown(*draw(outside.get()), outside.get());
        const ResponseCurve expected(*draw(limited.get()), limited.get());
        EXPECT_EQ(shown.points, expected.points) << c.what;
        EXPECT_EQ(outside->xMax, limited->xMax) << c.what;
    }
}

TEST(BrennowView, ANotchBelowZeroWritesNoPointOutsideTheCurve)
{
    ViewPointer view = newView();
    view->humFreq = -50;
    view->curveDirty = true;
    const ResponseCurve curve(*draw(view.get()), view.get());
    EXPECT_EQ(curve.points.size(), 200u);
}

TEST(BrennowView, OnlyAChangedSettingMarksTheCurveForRedrawing)
{
    using Setter = std::function<void(CBrennowView&, bool change)>;
    const Setter setters[] = {
        [](CBrennowView& v, bool change) { v.setDCFreq(change ? 30 : 20); },
        [](CBrennowView& v, bool change) { v.setHumFreq(change ? 60 : 50); },
        [](CBrennowView& v, bool change) { v.setGain(change ? -20 : -40); },
        [](CBrennowView& v, bool change) { v.setHarmonics(change ? 4 : 3); },
        [](CBrennowView& v, bool change) { v.setOddOnly(!change); },
        [](CBrennowView& v, bool change) { v.setQ(change ? 200 : 100); },
    };
    for (size_t i = 0; i < std::size(setters); i++)
    {
        ViewPointer view = newView();
        draw(view.get());
        setters[i](*view, false);
        EXPECT_FALSE(view->isDirty()) << "setter " << i << " with the value it holds";
        EXPECT_FALSE(view->curveDirty) << "setter " << i;
        setters[i](*view, true);
        EXPECT_TRUE(view->isDirty()) << "setter " << i;
        EXPECT_TRUE(view->curveDirty) << "setter " << i;
    }
}

TEST(BrennowView, WithoutPointsThereIsNoCurve)
{
    for (int32_t points : {0, -3})
    {
        ViewPointer view = newView(points);
        const ResponseCurve curve(*draw(view.get()), view.get());
        EXPECT_TRUE(curve.points.empty()) << points;
        EXPECT_EQ(view->xMax, 500.f) << "the axis still follows the notches";
    }
}

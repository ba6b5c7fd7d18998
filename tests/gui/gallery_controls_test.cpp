// Gallery: the knob, switch, 3-D plot and needle meter painted with cairo into PNG files in
// the build folder, to be looked at.
#include "3dplot.h"
#include "analogvumeter.h"
#include "myanimknob.h"
#include "myonoffbutton.h"
#include "palette.h"

#include "galleryfixture.h"

namespace
{
const CRect kKnobText(0, 63, 80, 72);

// A cube's edges through the projection, as a subclass draws its scene.
class WireCube : public C3DPlot
{
public:
    using C3DPlot::C3DPlot;
    void draw(CDrawContext* context) override
    {
        C3DPlot::draw(context);
        context->setDrawMode(kAntiAliasing);
        context->setFrameColor(getPlotColor0());
        for (int edge = 0; edge < 12; edge++)
        {
            // Each edge joins two corners that differ in one axis.
            const int axis = edge / 4;
            const int rest = edge % 4;
            float from[3];
            float to[3];
            from[axis] = -0.5f;
            to[axis] = 0.5f;
            from[(axis + 1) % 3] = to[(axis + 1) % 3] = (rest & 1) ? 0.5f : -0.5f;
            from[(axis + 2) % 3] = to[(axis + 2) % 3] = (rest & 2) ? 0.5f : -0.5f;
            context->moveTo(project(from[0], from[1], from[2]));
            context->lineTo(project(to[0], to[1], to[2]));
        }
        setDirty(false);
    }
};

// A light dial face, the picture a needle meter is meant to sit on.
const CColor kDialColor(235, 225, 190, 255);

class GalleryTest : public GalleryFixture
{
protected:
    CMyAnimKnob* addKnob(const CRect& rect, CBitmap* strip, float taper, float value,
                         const char* text)
    {
        CMyAnimKnob* knob =
            new CMyAnimKnob(rect, nullptr, 0, strip, strip ? kKnobText : CRect(), CPoint(0, 0));
        knob->setTaper(taper);
        knob->setValue(value);
        knob->setValueText(text);
        frame->addView(knob);
        return knob;
    }
};
} // namespace

// The hum remover's row of knobs and its switch over its own background, where the value
// texts must read in the 9 rows under each knob.
TEST_F(GalleryTest, KnobsAndSwitchOnTheHumRemoversBackground)
{
    newFrame(448, 296);
    CView* background = new CView(CRect(0, 0, 448, 296));
    CBitmap* picture = new CBitmap("gui.png");
    background->setBackground(picture);
    picture->forget();
    frame->addView(background);

    CBitmap* strip = new CBitmap("knob.png");
    ASSERT_EQ(strip->getHeight(), 5200);
    addKnob(CRect(24, 158, 104, 238), strip, 0.5f, 0.1f, "20.0Hz");
    addKnob(CRect(104, 158, 184, 238), strip, 1.f, 0.25f, "50.0Hz");
    addKnob(CRect(184, 158, 264, 238), strip, 1.f, 0.5f, "-40.0dB");
    addKnob(CRect(264, 158, 344, 238), strip, 1.f, 0.075f, "3");
    addKnob(CRect(344, 158, 424, 238), strip, 1.f, 1.f, "100.0");
    strip->forget();

    CBitmap* switchStrip = new CBitmap("switch.png");
    CMyOnOffButton* button = new CMyOnOffButton(CRect(277, 240, 297, 260), nullptr, 4,
                                                switchStrip, CRect(), CPoint(0, 0));
    button->setValue(1.f);
    switchStrip->forget();
    frame->addView(button);
    write("controls_knobs.png");
}

TEST_F(GalleryTest, KnobsWithoutFilmStrip)
{
    newFrame(240, 100);
    addKnob(CRect(10, 10, 110, 30), nullptr, 1.f, 0.3f, "");
    CMyAnimKnob* opaque = addKnob(CRect(10, 40, 110, 60), nullptr, 1.f, 0.7f, "");
    opaque->setTransparency(false);
    opaque->setFrameVisible(true);
    CMyAnimKnob* framed = addKnob(CRect(130, 10, 230, 90), nullptr, 0.5f, 0.25f, "");
    framed->setFrameVisible(true);
    write("controls_barknobs.png");
}

TEST_F(GalleryTest, PerspectivePlot)
{
    newFrame(200, 160);
    WireCube* plot = new WireCube(CRect(0, 0, 200, 160), nullptr, 0, nullptr);
    plot->setTransparency(false);
    plot->setViewAngles(0.5f, 0.35f, 2.f);
    frame->addView(plot);
    write("controls_3dplot.png");
}

TEST_F(GalleryTest, NeedleMeter)
{
    newFrame(440, 60);
    const float values[] = {0.f, 0.5f, 0.8f, 1.f};
    for (int i = 0; i < 4; i++)
    {
        const CRect rect(10 + 110 * i, 10, 110 + 110 * i, 50);
        frame->addView(new ColourPanel(rect, kDialColor));
        CAnalogVuMeter* meter = new CAnalogVuMeter(rect, 100);
        meter->setNeedleValue(values[i]);
        frame->addView(meter);
    }
    write("controls_needle.png");
}

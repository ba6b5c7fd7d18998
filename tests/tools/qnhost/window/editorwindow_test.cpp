// Every plug-in's editor in a real X11 window, as qnhost shows it: the window read back
// shows the background picture, exactly as the offscreen drawing of the same editor.
#include "cairocleanup.h"
#include "editorgestures.h"
#include "editorwindow.h"
#include "fakexdgopen.h"
#include "hostedits.h"

#include "vstgui/offscreencanvas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// What a user does to one control of the window, which changes its parameter.
struct Library
{
    const char* name;
    const char* path;
    Gesture gesture;
};

const Library kLibraries[] = {
    // A click on Start: measuring stops.
    {"QN_Orvalis", QN_ORVALIS_PATH, kOrvalisGestures.switchClick},
    {"QN_Tessaly", QN_TESSALY_PATH, kTessalyGestures.switchClick},
    // The "Hum freq" knob dragged up.
    {"QN_Brennow", QN_BRENNOW_PATH, kBrennowGestures.knobDrag},
    // A drag down the gain meter raises "Outgain".
    {"QN_Kalvetti", QN_KALVETTI_PATH, kKalvettiGestures.otherDrag},
    // Microphone 1's knob dragged 40 pixels up.
    {"QN_Dunmara", QN_DUNMARA_PATH, kDunmaraGestures.knobDrag},
    // The right source dragged 40 pixels to the right.
    {"QN_Ferravel", QN_FERRAVEL_PATH, kFerravelGestures.knobDrag},
};

void idleFor(EditorWindow& window, int calls)
{
    for (int i = 0; i < calls; i++)
    {
        window.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

uint32_t rgbAt(cairo_surface_t* image, int x, int y)
{
    uint32_t pixel;
    std::memcpy(&pixel, cairo_image_surface_get_data(image) +
                            y * cairo_image_surface_get_stride(image) + 4 * x,
                4);
    return pixel & 0xffffff;
}

// The share of the area in which both images have the same colour.
double sameShare(cairo_surface_t* a, cairo_surface_t* b, int width, int height)
{
    long same = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            same += rgbAt(a, x, y) == rgbAt(b, x, y);
    return double(same) / (double(width) * height);
}

// The same editor drawn into an offscreen canvas, as qnhost's snapshot draws it.
cairo_surface_t* offscreenDrawing(const Library& library, int width, int height)
{
    PluginHost host;
    EXPECT_TRUE(host.load(library.path)) << host.error();
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(image);
    OffscreenCanvas canvas{width, height, cairo_image_surface_get_stride(image),
                           cairo_image_surface_get_data(image)};
    host.dispatch(effOpen);
    EXPECT_EQ(host.dispatch(effVendorSpecific, kOffscreenEditorIndex, kOffscreenEditorValue,
                            &canvas),
              1);
    // As many idle calls as the snapshot makes: read-outs taken at one idle show at the next.
    for (int i = 0; i < 3; i++)
        host.dispatch(effEditIdle);
    host.dispatch(effEditClose);
    host.close();
    cairo_surface_mark_dirty(image);
    return image;
}

class EditorWindowTest : public ::testing::TestWithParam<Library>
{
};
} // namespace

TEST_P(EditorWindowTest, TheWindowShowsTheBackgroundPictureAsTheEditorDrewIt)
{
    const Library& library = GetParam();
    PluginHost host;
    // Some hosts answer 1 to every capability they do not know: the window they hand over
    // is still taken for a window.
    host.capabilities = {"offscreenEditorCanvas", "sendVstEvents", "sizeWindow"};
    ASSERT_TRUE(host.load(library.path)) << host.error();
    host.dispatch(effOpen);
    EditorWindow window;
    std::string error;
    ASSERT_TRUE(window.open(host, library.name, error)) << error;
    idleFor(window, 5);
    cairo_surface_t* shown = window.capture();
    const int width = window.width();
    const int height = window.height();
    window.close();
    host.close();

    const std::string picturePath =
        std::string(QN_RESOURCES_DIR) + "/" + library.name + "/gui.png";
    cairo_surface_t* picture = cairo_image_surface_create_from_png(picturePath.c_str());
    ASSERT_EQ(cairo_image_surface_get_width(picture), width);
    ASSERT_EQ(cairo_image_surface_get_height(picture), height);
    // The furniture covers a little of it; the plug-ins' own controls will cover more.
    EXPECT_GT(sameShare(shown, picture, width, height), 0.5);

    cairo_surface_t* drawn = offscreenDrawing(library, width, height);
    EXPECT_EQ(sameShare(shown, drawn, width, height), 1.0)
        << "the window shows exactly what the editor drew";
    const std::string failed = ::testing::TempDir() + library.name + "_window.png";
    if (HasFailure())
        cairo_surface_write_to_png(shown, failed.c_str());
    cairo_surface_destroy(drawn);
    cairo_surface_destroy(picture);
    cairo_surface_destroy(shown);
}

TEST_P(EditorWindowTest, AGestureOnAControlInTheWindowChangesItsParameter)
{
    const Library& library = GetParam();
    const Gesture& gesture = library.gesture;
    if (gesture.parameter < 0)
        GTEST_SKIP() << "no control to try yet";
    PluginHost host;
    ASSERT_TRUE(host.load(library.path)) << host.error();
    host.dispatch(effOpen);
    EditorWindow window;
    std::string error;
    ASSERT_TRUE(window.open(host, library.name, error)) << error;
    idleFor(window, 3);
    const float before = host.getParameter(gesture.parameter);
    host.calls.clear();
    window.drag(gesture.x, gesture.y, gesture.x1, gesture.y1);
    // The X server may deliver the events late on a loaded machine: up to 2 s for the
    // release, which ends the host's edit.
    auto edits = [&] { return editsOf(host.calls, gesture.parameter); };
    for (int i = 0; i < 100 && !isOneEdit(edits()); i++)
        idleFor(window, 1);
    window.close();
    EXPECT_NE(host.getParameter(gesture.parameter), before);
    // A host in touch mode records the drag only as one edit from the press to the release.
    EXPECT_TRUE(isOneEdit(edits())) << "the host heard: " << edits();
    host.close();
}

// No window, one that does not exist, no display to show it on: the host hears that there is
// no editor window, and its idle and close calls after that are harmless.
TEST_P(EditorWindowTest, EditOpenAnswersZeroWhenNoWindowWasMade)
{
    const Library& library = GetParam();
    PluginHost host;
    ASSERT_TRUE(host.load(library.path)) << host.error();
    host.dispatch(effOpen);
    auto openOn = [&host](uintptr_t window) {
        const VstIntPtr answer =
            host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(window));
        host.dispatch(effEditIdle);
        host.dispatch(effEditClose);
        return answer;
    };
    EXPECT_EQ(openOn(0), 0) << "no parent";
    EXPECT_EQ(openOn(0x3ffffff7), 0) << "a window id that names no window";

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10,
                                              10, 0, 0, 0);
    XSync(display, False);
    const std::string shown = getenv("DISPLAY");
    setenv("DISPLAY", ":4242", 1); // no server there
    EXPECT_EQ(openOn(parent), 0) << "no display for the editor";
    setenv("DISPLAY", shown.c_str(), 1);
    EXPECT_EQ(openOn(parent), 1) << "the same window with the display back";
    XDestroyWindow(display, parent);
    XCloseDisplay(display);
    host.close();
}

// The browser may take its time to start; meanwhile the user closes the editor and the host
// unloads the plug-in. When the opener ends at last, nothing of it is left for the host to
// collect.
TEST_P(EditorWindowTest, TheInfoButtonsOpenerLeavesNothingOnceThePlugInIsGone)
{
    const Library& library = GetParam();
    if (std::string(library.name) == "QN_Tessaly")
        GTEST_SKIP() << "no info button";
    const FakeXdgOpen slowOpener(true);
    {
        PluginHost host;
        ASSERT_TRUE(host.load(library.path)) << host.error();
        host.dispatch(effOpen);
        EditorWindow window;
        std::string error;
        ASSERT_TRUE(window.open(host, library.name, error)) << error;
        idleFor(window, 3);
        // The info button sits centred on the bottom edge, 18 pixels square, 2 above it.
        const int x = window.width() / 2;
        const int y = window.height() - 11;
        window.drag(x, y, x, y);
        for (int i = 0; i < 100 && !slowOpener.started(); i++)
            idleFor(window, 1);
        window.close();
        host.close();
    }
    slowOpener.release();
    const std::string received = slowOpener.received();
    EXPECT_EQ(received.rfind("released\n1\nfile://", 0), 0u) << received;
    EXPECT_NE(received.find(std::string(library.name) + ".html"), std::string::npos);
    EXPECT_FALSE(slowOpener.leftFinishedChild());
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, EditorWindowTest, ::testing::ValuesIn(kLibraries),
                         [](const ::testing::TestParamInfo<Library>& info) {
                             return std::string(info.param.name);
                         });

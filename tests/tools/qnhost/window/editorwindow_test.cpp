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
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
// What a user does to one control of the window, which changes its parameter, and what the
// user's hand finds on the window.
struct Library
{
    const char* name;
    const char* path;
    Gesture gesture;
    EditorGestures gestures;
};

const Library kLibraries[] = {
    // A click on Start: measuring stops.
    {"QN_Orvalis", QN_ORVALIS_PATH, kOrvalisGestures.switchClick, kOrvalisGestures},
    {"QN_Tessaly", QN_TESSALY_PATH, kTessalyGestures.switchClick, kTessalyGestures},
    // The "Hum freq" knob dragged up.
    {"QN_Brennow", QN_BRENNOW_PATH, kBrennowGestures.knobDrag, kBrennowGestures},
    // A drag down the gain meter raises "Outgain".
    {"QN_Kalvetti", QN_KALVETTI_PATH, kKalvettiGestures.otherDrag, kKalvettiGestures},
    // Microphone 1's knob dragged 40 pixels up.
    {"QN_Dunmara", QN_DUNMARA_PATH, kDunmaraGestures.knobDrag, kDunmaraGestures},
    // The right source dragged 40 pixels to the right.
    {"QN_Ferravel", QN_FERRAVEL_PATH, kFerravelGestures.knobDrag, kFerravelGestures},
};

// Tests show the library's name, not its bytes.
void PrintTo(const Library& library, std::ostream* out)
{
    *out << library.name;
}

// The library loaded and opened, with the setting that links its parameters when linked, and
// its editor shown in window.
::testing::AssertionResult openEditor(PluginHost& host, EditorWindow& window,
                                      const Library& library, bool linked = false)
{
    if (!host.load(library.path))
        return ::testing::AssertionFailure() << host.error();
    host.dispatch(effOpen);
    const Setting& linking = library.gestures.linking;
    if (linked && linking.parameter >= 0)
        host.setParameter(linking.parameter, linking.value);
    std::string error;
    if (!window.open(host, library.name, error))
        return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
}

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
    EditorWindow window;
    ASSERT_TRUE(openEditor(host, window, library));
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
    EditorWindow window;
    ASSERT_TRUE(openEditor(host, window, library));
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

// The release goes elsewhere (another client takes the pointer, the host hides the window): the
// next move comes without the button. It ends the gesture's edit, the wheel turns a knob
// again at once, and the next gesture is one edit of its own.
TEST_P(EditorWindowTest, AGestureWhoseReleaseTheWindowNeverSeesEndsItsEdit)
{
    const Library& library = GetParam();
    PluginHost host;
    EditorWindow window;
    ASSERT_TRUE(openEditor(host, window, library, true));
    idleFor(window, 3);
    const Gesture& wheel = library.gestures.knobWheel;
    for (const Gesture& gesture : heldGestures(library.gestures))
    {
        // A quarter of the way and half of it with the button held, three quarters without.
        auto along = [&gesture](int quarters, unsigned state) {
            return std::make_tuple(gesture.x + (gesture.x1 - gesture.x) * quarters / 4,
                                   gesture.y + (gesture.y1 - gesture.y) * quarters / 4, state);
        };
        host.calls.clear();
        window.pointer(ButtonPress, gesture.x, gesture.y, 0, Button1);
        idleFor(window, 1);
        for (const auto& [x, y, state] :
             {along(1, Button1Mask), along(2, Button1Mask), along(3, 0)})
        {
            window.pointer(MotionNotify, x, y, state);
            idleFor(window, 1);
        }
        auto edits = [&] { return editsOf(host.calls, gesture.parameter); };
        for (int i = 0; i < 100 && !isOneEdit(edits()); i++)
            idleFor(window, 1);
        EXPECT_TRUE(isOneEdit(edits())) << library.name << " heard: " << edits();
        EXPECT_EQ(brokenEdits(host.calls, host.effect()->numParams), "") << library.name;
        if (wheel.parameter >= 0)
        {
            host.calls.clear();
            window.pointer(ButtonPress, wheel.x, wheel.y, 0, Button4);
            for (int i = 0; i < 100 && !isOneEdit(editsOf(host.calls, wheel.parameter)); i++)
                idleFor(window, 1);
            EXPECT_TRUE(isOneEdit(editsOf(host.calls, wheel.parameter)))
                << library.name << ": the wheel turns the knob";
        }
        host.calls.clear();
        window.drag(gesture.x, gesture.y, gesture.x1, gesture.y1);
        for (int i = 0; i < 100 && !isOneEdit(edits()); i++)
            idleFor(window, 1);
        EXPECT_TRUE(isOneEdit(edits())) << library.name << ", the next gesture: " << edits();
        EXPECT_EQ(brokenEdits(host.calls, host.effect()->numParams), "") << library.name;
    }
    window.close();
    host.close();
}

// A host may close the editor from inside any call the editor makes to it: the events that
// wait in the same idle then reach no closed window, nothing more of the editor reaches the
// host, and every edit it heard begin has ended.
TEST_P(EditorWindowTest, AHostThatClosesTheEditorFromInsideACallHearsNoMore)
{
    const Library& library = GetParam();
    for (VstInt32 opcode : {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit})
        for (const Gesture& gesture : editingGestures(library.gestures))
        {
            PluginHost host;
            EditorWindow window;
            ASSERT_TRUE(openEditor(host, window, library, true));
            idleFor(window, 3);
            size_t closedAt = 0;
            host.onCall = [&](const PluginHost::HostCall& call) {
                if (call.opcode == opcode && !closedAt)
                {
                    host.dispatch(effEditClose);
                    closedAt = host.calls.size();
                }
            };
            // The whole gesture waits for one idle.
            const unsigned held = Button1Mask;
            window.pointer(ButtonPress, gesture.x, gesture.y, 0, Button1);
            window.pointer(MotionNotify, (gesture.x + gesture.x1) / 2,
                           (gesture.y + gesture.y1) / 2, held);
            window.pointer(ButtonRelease, gesture.x1, gesture.y1, held, Button1);
            window.pointer(MotionNotify, gesture.x1, gesture.y1 + 5, 0);
            for (int i = 0; i < 100 && !closedAt; i++)
                idleFor(window, 1);
            idleFor(window, 2);
            host.onCall = nullptr;
            const std::string what =
                std::string(library.name) + ", parameter " + std::to_string(gesture.parameter) +
                ", closed inside host call " + std::to_string(opcode);
            ASSERT_NE(closedAt, 0u) << what;
            EXPECT_EQ(host.calls.size(), closedAt) << what << ": nothing after the close";
            EXPECT_EQ(brokenEdits(host.calls, host.effect()->numParams), "") << what;
            window.close();
            host.close();
        }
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
        EditorWindow window;
        ASSERT_TRUE(openEditor(host, window, library));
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

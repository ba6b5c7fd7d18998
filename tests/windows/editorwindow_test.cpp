// Every plug-in's editor in a window of a Windows host: what it shows, what the user's mouse
// does to its controls, and that hosts opening, closing and destroying carelessly leave
// nothing behind.
#include "editorgestures.h"
#include "hostedits.h"
#include "win32editorhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct Library
{
    const char* name;
    const char* path;
    EditorGestures gestures;
};

// The real editors' controls, and the test editor's, which has every kind.
const Library kLibraries[] = {
    {"QN_Orvalis", QN_ORVALIS_PATH, kOrvalisGestures},
    {"QN_Tessaly", QN_TESSALY_PATH, kTessalyGestures},
    {"QN_Brennow", QN_BRENNOW_PATH, kBrennowGestures},
    {"QN_Kalvetti", QN_KALVETTI_PATH, kKalvettiGestures},
    {"QN_Dunmara", QN_DUNMARA_PATH, kDunmaraGestures},
    {"QN_Ferravel", QN_FERRAVEL_PATH, kFerravelGestures},
    {"QN_TestEditor", QN_TESTEDITOR_PATH, kTestEditorGestures},
};

// What the process holds of the system. Wine counts no GDI or user objects (it reports 0),
// so the windows, the heaps and the committed memory are counted too.
struct ResourceUse
{
    DWORD gdiObjects;
    DWORD userObjects;
    int windows;
    size_t heapBytes;
    size_t committedBytes;

    static ResourceUse now()
    {
        return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), countWindows(),
                heapInUse(), committedMemory()};
    }

    static BOOL CALLBACK countOne(HWND window, LPARAM counter)
    {
        ++*reinterpret_cast<int*>(counter);
        EnumChildWindows(window, countChild, counter);
        return TRUE;
    }
    static BOOL CALLBACK countChild(HWND, LPARAM counter)
    {
        ++*reinterpret_cast<int*>(counter);
        return TRUE;
    }
    // The windows of this thread and all their children.
    static int countWindows()
    {
        int count = 0;
        EnumThreadWindows(GetCurrentThreadId(), countOne, reinterpret_cast<LPARAM>(&count));
        return count;
    }

    static size_t heapInUse()
    {
        std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
        heaps.resize(GetProcessHeaps(DWORD(heaps.size()), heaps.data()));
        size_t bytes = 0;
        for (HANDLE heap : heaps)
        {
            if (!HeapLock(heap))
                continue;
            PROCESS_HEAP_ENTRY entry = {};
            while (HeapWalk(heap, &entry))
                if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                    bytes += entry.cbData;
            HeapUnlock(heap);
        }
        return bytes;
    }

    static size_t committedMemory()
    {
        size_t bytes = 0;
        MEMORY_BASIC_INFORMATION region;
        for (const char* at = nullptr;
             VirtualQuery(at, &region, sizeof region) == sizeof region;
             at = static_cast<const char*>(region.BaseAddress) + region.RegionSize)
            if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
                bytes += region.RegionSize;
        return bytes;
    }
};

// The windows of the editor inside the host's window.
int editorWindowsIn(HWND host)
{
    int count = 0;
    for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        count++;
    return count;
}

bool automated(const PluginHost& host, VstInt32 parameter)
{
    const std::vector<PluginHost::HostCall> calls = host.callsWith(audioMasterAutomate);
    return std::any_of(calls.begin(), calls.end(), [parameter](const PluginHost::HostCall& call) {
        return call.index == parameter;
    });
}

// Tests show the library's name, not its bytes.
void PrintTo(const Library& library, std::ostream* out)
{
    *out << library.name;
}

class EditorWindowTest : public ::testing::TestWithParam<Library>
{
protected:
    // The library loaded, with the setting that links its parameters, and its editor shown
    // in the host's window.
    void open() { open(host, window); }
    void open(PluginHost& pluginHost, Win32EditorHost& hostWindow)
    {
        ASSERT_TRUE(pluginHost.load(GetParam().path)) << pluginHost.error();
        pluginHost.dispatch(effOpen);
        const Setting& linking = GetParam().gestures.linking;
        if (linking.parameter >= 0)
            pluginHost.setParameter(linking.parameter, linking.value);
        std::string error;
        ASSERT_TRUE(hostWindow.open(pluginHost, error)) << error;
        hostWindow.idle(3);
    }

    PluginHost host;
    Win32EditorHost window;
};
} // namespace

TEST_P(EditorWindowTest, TheEditorFillsTheHostWindowWithAChildOfItsSize)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ERect* rect = nullptr;
    ASSERT_TRUE(host.dispatch(effEditGetRect, 0, 0, &rect));
    HWND editor = window.editorWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetParent(editor), window.window());
    EXPECT_TRUE(IsWindowVisible(editor));
    RECT client;
    GetClientRect(editor, &client);
    EXPECT_EQ(client.right, rect->right - rect->left);
    EXPECT_EQ(client.bottom, rect->bottom - rect->top);
    const Picture shown = window.capture();
    EXPECT_EQ(shown.width, client.right);
    EXPECT_EQ(shown.height, client.bottom);
    const long black = std::count(shown.pixels.begin(), shown.pixels.end(), 0u);
    EXPECT_LT(black, long(shown.pixels.size()) / 4) << "the background picture shows";
}

TEST_P(EditorWindowTest, AClickOnTheSwitchReachesTheHost)
{
    const Gesture& click = GetParam().gestures.switchClick;
    if (click.parameter < 0)
        GTEST_SKIP() << "no switch to click";
    ASSERT_NO_FATAL_FAILURE(open());
    const float before = host.getParameter(click.parameter);
    window.click(click.x, click.y);
    window.idle(2);
    EXPECT_TRUE(automated(host, click.parameter));
    EXPECT_NE(host.getParameter(click.parameter), before);
}

// The knob, and a control of another kind where the editor has one (the gain meter).
TEST_P(EditorWindowTest, ADragOnAControlRaisesItsParameter)
{
    const EditorGestures& gestures = GetParam().gestures;
    if (gestures.knobDrag.parameter < 0)
        GTEST_SKIP() << "no control to drag";
    ASSERT_NO_FATAL_FAILURE(open());
    for (const Gesture& drag : {gestures.knobDrag, gestures.otherDrag})
    {
        if (drag.parameter < 0)
            continue;
        const float before = host.getParameter(drag.parameter);
        window.drag(drag.x, drag.y, drag.x1, drag.y1);
        window.idle(2);
        EXPECT_TRUE(automated(host, drag.parameter));
        EXPECT_GT(host.getParameter(drag.parameter), before);
        EXPECT_EQ(GetCapture(), nullptr) << "the mouse is free after the release";
        // A host in touch mode records the drag only as one edit from the press to the
        // release.
        const std::string edits = editsOf(host.calls, drag.parameter);
        EXPECT_TRUE(isOneEdit(edits)) << "the host heard: " << edits;
    }
    EXPECT_EQ(host.callsWith(audioMasterBeginEdit).size(), host.callsWith(audioMasterEndEdit).size());
}

TEST_P(EditorWindowTest, TheWheelRaisesAControlsParameter)
{
    const Gesture& wheel = GetParam().gestures.knobWheel;
    if (wheel.parameter < 0)
        GTEST_SKIP() << "no control to turn";
    ASSERT_NO_FATAL_FAILURE(open());
    const float before = host.getParameter(wheel.parameter);
    window.wheel(wheel.x, wheel.y, 1);
    window.idle(2);
    EXPECT_TRUE(automated(host, wheel.parameter));
    EXPECT_GT(host.getParameter(wheel.parameter), before);
}

TEST_P(EditorWindowTest, AnEntryChosenFromAMenuReachesTheHost)
{
    const MenuChoice& menu = GetParam().gestures.menu;
    if (menu.parameter < 0)
        GTEST_SKIP() << "no menu";
    ASSERT_NO_FATAL_FAILURE(open());
    // The keys wait in the queue until the menu's list takes them: the first goes to the
    // first entry.
    PostMessageW(window.editorWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(menu.x, menu.y));
    for (int i = 0; i <= menu.entry; i++)
        window.key(VK_DOWN);
    window.key(VK_RETURN);
    window.idle(2);
    const std::vector<PluginHost::HostCall> calls = host.callsWith(audioMasterAutomate);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().index, menu.parameter);
    EXPECT_FLOAT_EQ(calls.back().opt, float(menu.entry) / float(menu.entries - 1));
}

TEST_P(EditorWindowTest, OpeningAndClosingTwoHundredTimesLeavesNothingBehind)
{
    ASSERT_NO_FATAL_FAILURE(open());
    window.closeEditor();
    auto cycle = [this] {
        window.openEditor();
        window.idle(1);
        window.closeEditor();
        host.calls.clear();
    };
    // Caches that fill once (the system's fonts, the heaps' own lists) are filled first.
    for (int i = 0; i < 3; i++)
        cycle();
    const ResourceUse before = ResourceUse::now();
    for (int i = 0; i < 200; i++)
        cycle();
    const ResourceUse after = ResourceUse::now();
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.userObjects, before.userObjects);
    EXPECT_EQ(after.windows, before.windows);
    // A single object lost per cycle would be 200 of them.
    // Nothing grows from one cycle to the next, while the smallest object lost in each cycle
    // (a brush: 8 bytes) would add 1600 bytes, and a lost back buffer hundreds of pages.
    EXPECT_LE(after.heapBytes, before.heapBytes + 256) << before.heapBytes;
    EXPECT_LE(after.committedBytes, before.committedBytes + 65536) << before.committedBytes;
    window.openEditor();
}

TEST_P(EditorWindowTest, ASecondOpenWithoutCloseReplacesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(open());
    window.openEditor();
    window.idle(2);
    EXPECT_EQ(editorWindowsIn(window.window()), 1);
    window.closeEditor();
    EXPECT_EQ(editorWindowsIn(window.window()), 0);
}

TEST_P(EditorWindowTest, AHostWindowDestroyedBeforeTheCloseIsHarmless)
{
    ASSERT_NO_FATAL_FAILURE(open());
    HWND editor = window.editorWindow();
    window.destroyWindow();
    EXPECT_FALSE(IsWindow(editor)) << "it went with its parent";
    host.dispatch(effEditIdle);
    host.dispatch(effEditClose);
    host.dispatch(effEditIdle);
}

TEST_P(EditorWindowTest, ClosingFromTheHostWindowsDestructionIsHarmless)
{
    ASSERT_NO_FATAL_FAILURE(open());
    HWND editor = window.editorWindow();
    window.onDestroy = [this] { host.dispatch(effEditClose); };
    window.destroyWindow();
    window.onDestroy = nullptr;
    EXPECT_FALSE(IsWindow(editor));
}

TEST_P(EditorWindowTest, ClosingWhileTheSwitchReportsIsHarmless)
{
    const Gesture& click = GetParam().gestures.switchClick;
    if (click.parameter < 0)
        GTEST_SKIP() << "no switch to click";
    ASSERT_NO_FATAL_FAILURE(open());
    // The host closes the editor as the click's change reaches it, inside the window's
    // handling of the click.
    host.onCall = [this](const PluginHost::HostCall& call) {
        if (call.opcode == audioMasterAutomate)
            host.dispatch(effEditClose);
    };
    window.click(click.x, click.y);
    window.idle(2);
    host.onCall = nullptr;
    EXPECT_TRUE(automated(host, click.parameter));
    EXPECT_EQ(editorWindowsIn(window.window()), 0);
    window.openEditor();
    window.idle(1);
    EXPECT_EQ(editorWindowsIn(window.window()), 1) << "the editor opens again";
}

// Another window takes the mouse during a gesture (a host's pop-up, a switch to another
// program): the release goes there. The gesture's edit ends, a push button does not fire, the
// wheel turns a knob again, and the next gesture is one edit of its own.
TEST_P(EditorWindowTest, AGestureWhoseReleaseGoesElsewhereEndsItsEdit)
{
    const EditorGestures& gestures = GetParam().gestures;
    ASSERT_NO_FATAL_FAILURE(open());
    const VstInt32 count = host.effect()->numParams;
    for (const Gesture& gesture : heldGestures(gestures))
    {
        auto edits = [&] { return editsOf(host.calls, gesture.parameter); };
        host.calls.clear();
        window.post(WM_LBUTTONDOWN, MK_LBUTTON, gesture.x, gesture.y);
        for (int quarters = 1; quarters <= 2; quarters++)
            window.post(WM_MOUSEMOVE, MK_LBUTTON,
                        gesture.x + (gesture.x1 - gesture.x) * quarters / 4,
                        gesture.y + (gesture.y1 - gesture.y) * quarters / 4);
        window.idle(1);
        SetCapture(window.window());
        window.idle(1);
        ReleaseCapture();
        EXPECT_TRUE(isOneEdit(edits())) << "the host heard: " << edits();
        EXPECT_EQ(brokenEdits(host.calls, count), "");
        // The push button's, the one click among them.
        const bool pushed = gesture.x == gesture.x1 && gesture.y == gesture.y1;
        for (const PluginHost::HostCall& call : host.callsWith(audioMasterAutomate))
            EXPECT_TRUE(!pushed || call.opt == 0.f) << "the button does not fire";
        const Gesture& wheel = gestures.knobWheel;
        if (wheel.parameter >= 0)
        {
            host.calls.clear();
            window.wheel(wheel.x, wheel.y, 1);
            window.idle(2);
            EXPECT_TRUE(isOneEdit(editsOf(host.calls, wheel.parameter))) << "the wheel turns";
        }
        host.calls.clear();
        window.drag(gesture.x, gesture.y, gesture.x1, gesture.y1);
        window.idle(2);
        EXPECT_TRUE(isOneEdit(edits())) << "the next gesture: " << edits();
        EXPECT_EQ(brokenEdits(host.calls, count), "");
    }
}

// A host may close the editor from inside any call the editor makes to it, here inside the
// window procedure: the messages that wait reach no closed window, nothing more of the
// editor reaches the host, and every edit it heard begin has ended.
TEST_P(EditorWindowTest, AHostThatClosesTheEditorFromInsideACallHearsNoMore)
{
    for (VstInt32 opcode : {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit})
        for (const Gesture& gesture : editingGestures(GetParam().gestures))
        {
            PluginHost host;
            Win32EditorHost window;
            ASSERT_NO_FATAL_FAILURE(open(host, window));
            size_t closedAt = 0;
            host.calls.clear();
            host.onCall = [&](const PluginHost::HostCall& call) {
                if (call.opcode == opcode && !closedAt)
                {
                    host.dispatch(effEditClose);
                    closedAt = host.calls.size();
                }
            };
            window.post(WM_LBUTTONDOWN, MK_LBUTTON, gesture.x, gesture.y);
            window.post(WM_MOUSEMOVE, MK_LBUTTON, (gesture.x + gesture.x1) / 2,
                        (gesture.y + gesture.y1) / 2);
            window.post(WM_LBUTTONUP, 0, gesture.x1, gesture.y1);
            window.idle(2);
            host.onCall = nullptr;
            const std::string what = "parameter " + std::to_string(gesture.parameter) +
                                     ", closed inside host call " + std::to_string(opcode);
            ASSERT_NE(closedAt, 0u) << what;
            EXPECT_EQ(host.calls.size(), closedAt) << what << ": nothing after the close";
            EXPECT_EQ(brokenEdits(host.calls, host.effect()->numParams), "") << what;
            EXPECT_EQ(editorWindowsIn(window.window()), 0) << what;
        }
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, EditorWindowTest, ::testing::ValuesIn(kLibraries),
                         [](const ::testing::TestParamInfo<Library>& info) {
                             return std::string(info.param.name);
                         });

namespace
{
std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Loaded, opened and shown; the editor's window is then window.editorWindow().
void openLibrary(PluginHost& host, Win32EditorHost& window, const char* path)
{
    ASSERT_TRUE(host.load(path)) << host.error();
    host.dispatch(effOpen);
    std::string error;
    ASSERT_TRUE(window.open(host, error)) << error;
    window.idle(2);
}
} // namespace

TEST(EditorWindows, EditorsOfOneLibraryAndOfAnotherShowSideBySide)
{
    PluginHost first;
    PluginHost second;
    PluginHost other;
    Win32EditorHost firstWindow;
    Win32EditorHost secondWindow;
    Win32EditorHost otherWindow;
    openLibrary(first, firstWindow, QN_TESTEDITOR_PATH);
    openLibrary(second, secondWindow, QN_TESTEDITOR_PATH);
    openLibrary(other, otherWindow, QN_KALVETTI_PATH);
    EXPECT_EQ(classOf(firstWindow.editorWindow()), classOf(secondWindow.editorWindow()));
    EXPECT_NE(classOf(firstWindow.editorWindow()), classOf(otherWindow.editorWindow()))
        << "each library has a window class of its own";
    // Each library keeps drawing while another editor, its own or another's, has closed.
    otherWindow.close();
    firstWindow.close();
    const Picture before = secondWindow.capture();
    second.setParameter(1, 0.1f);
    secondWindow.idle(2);
    EXPECT_NE(secondWindow.capture().pixels, before.pixels) << "the knob turned on the screen";
    secondWindow.close();
}

TEST(EditorWindows, TheLibrarysWindowClassGoesWithTheLibrary)
{
    PluginHost host;
    Win32EditorHost window;
    openLibrary(host, window, QN_BRENNOW_PATH);
    const std::wstring name = classOf(window.editorWindow());
    const auto module =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window.editorWindow(), GWLP_HINSTANCE));
    window.close();
    WNDCLASSEXW found = {};
    found.cbSize = sizeof found;
    EXPECT_TRUE(GetClassInfoExW(module, name.c_str(), &found)) << "registered once, kept";
    host.close();
    EXPECT_FALSE(GetClassInfoExW(module, name.c_str(), &found));
}

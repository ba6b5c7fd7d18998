// The editor window of a loaded plug-in library in a host that uses X itself, from several
// threads: the host's X error handler stays installed and sees every error of the host's, and
// the editor's own failures (a parent window that is gone or never was one) stay the editor's.
// GoogleTest first: X11's headers define None and Bool as macros.
#include <gtest/gtest.h>

#include "pluginhost.h"

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

// For the thread sanitizer, which sees the memory of libraries not built with it but not
// their synchronisation, the two races that are the libraries' own: cairo recycles the clip
// and context objects freed on one thread for the next ones made on any thread, through
// atomic operations (here that shows as the copy of a recycled clip when a window's drawing
// is replayed), and libXau writes the credentials' file name into one static buffer at every
// connection. Any other race inside cairo, such as two threads using one context, is ours.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:CairoPainter::replay\nrace:XauFileName\n";
}

namespace
{
// The host's threads share one connection.
const Status kThreads = XInitThreads();

// Beyond the 29 bits of every resource id: no client's window can have it.
constexpr Window kNoWindow = 0x3ffffff7;
constexpr int kRounds = 12;

std::atomic<int> hostErrors{0};
int countHostError(Display*, XErrorEvent*)
{
    hostErrors++;
    return 0;
}

void* asParent(Window window)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

// A connection closed late, or never, shows here.
int openDescriptors()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        count += entry.is_symlink();
    return count;
}

Window mappedWindow(Display* display, unsigned int windowClass = InputOutput)
{
    XSetWindowAttributes attributes{};
    const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 200, 100,
                                        0, CopyFromParent, windowClass, CopyFromParent, 0,
                                        &attributes);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
}

// The window the editor made in parent, or 0.
Window firstChild(Display* display, Window parent)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return 0;
    const Window child = count ? children[0] : 0;
    if (children)
        XFree(children);
    return child;
}

void movePointerOver(Display* display, Window window, int x)
{
    XEvent event{};
    event.type = MotionNotify;
    event.xmotion.window = window;
    event.xmotion.x = x;
    event.xmotion.y = 20;
    XSendEvent(display, window, False, PointerMotionMask, &event);
    // Delivered before the editor can close its window.
    XSync(display, False);
}

// One of the host's UI threads: opens the editor in a window of its own, idles it while the
// pointer moves over it and closes it, kRounds times. How many opens answered 1.
int showEditorRepeatedly(Display* display, PluginHost& host)
{
    const Window parent = mappedWindow(display);
    int opened = 0;
    for (int round = 0; round < kRounds; round++)
    {
        opened += host.dispatch(effEditOpen, 0, 0, asParent(parent)) == 1;
        const Window editor = firstChild(display, parent);
        for (int i = 0; i < 4; i++)
        {
            if (editor)
                movePointerOver(display, editor, 10 + 20 * i);
            host.dispatch(effEditIdle);
        }
        host.dispatch(effEditClose);
    }
    XDestroyWindow(display, parent);
    XSync(display, False);
    return opened;
}

class HostUsingX : public ::testing::Test
{
protected:
    HostUsingX() : display(XOpenDisplay(nullptr))
    {
        hostErrors = 0;
        XSetErrorHandler(countHostError);
    }
    ~HostUsingX() override
    {
        XSetErrorHandler(nullptr);
        XCloseDisplay(display);
    }

    // The handler installed now; the host's stays installed either way, so that an error
    // after the test never reaches a handler of an unloaded library.
    static XErrorHandler installedHandler() { return XSetErrorHandler(countHostError); }

    Display* display;
};

class EditorThreads : public HostUsingX, public ::testing::WithParamInterface<int>
{
};

struct BadParent
{
    const char* what;
    std::function<Window(Display*)> make;
};

const BadParent kBadParents[] = {
    {"a window the host has destroyed",
     [](Display* display) {
         const Window window = mappedWindow(display);
         XDestroyWindow(display, window);
         XSync(display, False);
         return window;
     }},
    {"an id that no window can have", [](Display*) { return kNoWindow; }},
    {"a pixmap, not a window",
     [](Display* display) {
         return XCreatePixmap(display, DefaultRootWindow(display), 8, 8,
                              unsigned(DefaultDepth(display, DefaultScreen(display))));
     }},
    {"a window that takes no drawing",
     [](Display* display) { return mappedWindow(display, InputOnly); }},
};
} // namespace

// Each editor thread has its own instance of the plug-in; another thread of the host makes
// requests that fail all the while.
TEST_P(EditorThreads, TheHostsHandlerStaysAndSeesEveryErrorOfTheHostsWhileEditorsComeAndGo)
{
    const int editorThreads = GetParam();
    std::vector<PluginHost> hosts(static_cast<size_t>(editorThreads));
    for (PluginHost& host : hosts)
    {
        ASSERT_TRUE(host.load(QN_TESTEDITOR_PATH)) << host.error();
        host.dispatch(effOpen);
    }
    const int descriptors = openDescriptors();
    std::atomic<int> editorsShowing{editorThreads};
    std::vector<int> opened(hosts.size());
    std::vector<std::thread> editors;
    for (size_t i = 0; i < hosts.size(); i++)
        editors.emplace_back([&, i] {
            opened[i] = showEditorRepeatedly(display, hosts[i]);
            editorsShowing--;
        });
    int failedRequests = 0;
    std::thread failing([&] {
        while (editorsShowing > 0 || failedRequests == 0)
        {
            XWindowAttributes attributes;
            XGetWindowAttributes(display, kNoWindow, &attributes);
            failedRequests++;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (std::thread& editor : editors)
        editor.join();
    failing.join();
    XSync(display, False);

    for (int count : opened)
        EXPECT_EQ(count, kRounds) << "every open into a live window made the editor's window";
    EXPECT_EQ(hostErrors.load(), failedRequests) << "every error of the host's reached it";
    EXPECT_EQ(installedHandler(), &countHostError);
    EXPECT_EQ(openDescriptors(), descriptors) << "every editor closed its connection";
    for (PluginHost& host : hosts)
        host.close();
}

INSTANTIATE_TEST_SUITE_P(OneAndTwo, EditorThreads, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "EditorThreads";
                         });

TEST_F(HostUsingX, OpeningOnAParentThatIsNoLiveWindowAnswersZeroAndLeavesNothingBehind)
{
    PluginHost host;
    ASSERT_TRUE(host.load(QN_TESTEDITOR_PATH)) << host.error();
    host.dispatch(effOpen);
    for (const BadParent& parent : kBadParents)
    {
        const Window id = parent.make(display);
        const int descriptors = openDescriptors();
        EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, asParent(id)), 0) << parent.what;
        host.dispatch(effEditIdle);
        host.dispatch(effEditClose);
        EXPECT_EQ(openDescriptors(), descriptors) << parent.what << ": the connection is closed";
    }
    XSync(display, False);
    EXPECT_EQ(hostErrors.load(), 0) << "the editor's errors are its own";
    EXPECT_EQ(installedHandler(), &countHostError);
    const Window live = mappedWindow(display);
    EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, asParent(live)), 1) << "the host goes on";
    host.dispatch(effEditClose);
    XDestroyWindow(display, live);
    host.close();
}

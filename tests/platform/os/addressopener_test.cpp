// Tests of opening addresses: resolving, the replaceable opener, and xdg-open started with
// the address as its one argument and no shell in between.
#include "os/addressopener.h"
#include "fakexdgopen.h"
#include "recordingopener.h"
#include "spawnfaults.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
class OpenerTest : public ::testing::Test
{
protected:
    FakeXdgOpen xdgOpen;
};
} // namespace

TEST(AddressOpener, AddressesWithASchemeStayAsTheyAre)
{
    for (const char* address : {"https://example.org/a?b=c d", "file:///tmp/x.html",
                                "mailto:someone@example.org"})
        EXPECT_EQ(resolveAddress(address), address);
}

TEST(AddressOpener, FileNamesLieBesideTheLibraryAndPathsAreEncoded)
{
    EXPECT_EQ(resolveAddress("/opt/my plug-ins/QN_Orvalis.html"),
              "file:///opt/my%20plug-ins/QN_Orvalis.html");
    const std::string beside = resolveAddress("QN_Brennow.html");
    EXPECT_EQ(beside.rfind("file:///", 0), 0u) << beside;
    EXPECT_NE(beside.find("/QN_Brennow.html"), std::string::npos);
    EXPECT_EQ(resolveAddress(""), "");
}

// A host may load a plug-in by a relative name, through a link, and change its working folder
// afterwards: the page beside the library is named by the library's real, absolute folder.
TEST(AddressOpener, TheLibraryFolderIsAbsoluteAndReal)
{
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/qn_folder_XXXXXX";
    const fs::path base = fs::canonical(mkdtemp(pattern));
    fs::create_directories(base / "plug-ins");
    std::ofstream(base / "plug-ins" / "QN_Test.so") << "library";
    fs::create_directory_symlink(base / "plug-ins", base / "linked");
    const fs::path saved = fs::current_path();
    fs::current_path(base);
    const std::string real = (base / "plug-ins").string();
    EXPECT_EQ(absoluteFolderOf("plug-ins/QN_Test.so"), real);
    EXPECT_EQ(absoluteFolderOf("./linked/../plug-ins/QN_Test.so"), real);
    EXPECT_EQ(absoluteFolderOf("linked/QN_Test.so"), real);
    EXPECT_EQ(absoluteFolderOf((base / "linked" / "QN_Test.so").c_str()), real);
    EXPECT_EQ(absoluteFolderOf("missing.so"), ".");
    EXPECT_EQ(absoluteFolderOf(nullptr), ".");
    fs::current_path(saved);
    fs::remove_all(base);

    const std::string folder = libraryFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/');
    EXPECT_EQ(fs::path(folder), fs::canonical(folder));
}

TEST(AddressOpener, TheInstalledOpenerReceivesTheResolvedAddress)
{
    std::vector<std::string> opened;
    {
        RecordingOpener opener;
        openAddress("https://example.org/");
        openAddress("");
        openAddress(nullptr);
        openAddress("/docs/page.html");
        EXPECT_EQ(&getAddressOpener(), &opener);
        opened = opener.opened;
    }
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/", "file:///docs/page.html"}));
    EXPECT_EQ(dynamic_cast<RecordingOpener*>(&getAddressOpener()), nullptr)
        << "the system's opener is back";
}

TEST_F(OpenerTest, XdgOpenGetsTheAddressAsItsOneArgument)
{
    openAddress("https://example.org/page one?x=1&y=2");
    EXPECT_EQ(xdgOpen.received(), "1\nhttps://example.org/page one?x=1&y=2\n");
}

TEST_F(OpenerTest, ShellCharactersInTheAddressAreNeverRun)
{
    const std::string injected = xdgOpen.folder + "/injected";
    const std::string address = "https://example.org/;touch " + injected + ";$(touch " +
                                injected + ")`touch " + injected + "`";
    openAddress(address.c_str());
    EXPECT_EQ(xdgOpen.received(), "1\n" + address + "\n");
    EXPECT_NE(access(injected.c_str(), F_OK), 0) << "a shell ran the address";
}

namespace
{
// An empty folder as the whole search path while it lives: no xdg-open is found.
class NoOpenerInPath
{
public:
    NoOpenerInPath()
    {
        char pattern[] = "/tmp/qn_nopener_XXXXXX";
        folder = mkdtemp(pattern);
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", folder.c_str(), 1);
    }
    ~NoOpenerInPath()
    {
        setenv("PATH", savedPath.c_str(), 1);
        rmdir(folder.c_str());
    }
    NoOpenerInPath(const NoOpenerInPath&) = delete;
    NoOpenerInPath& operator=(const NoOpenerInPath&) = delete;

private:
    std::string folder;
    std::string savedPath;
};

// Two clicks: 1 when the first was taken for a success, plus 2 when the second was.
int clickTwice()
{
    const bool first = openAddress("https://example.org/");
    const bool second = openAddress("https://example.org/again");
    return (first ? 1 : 0) + (second ? 2 : 0);
}

int clickTwiceWithoutAnOpener()
{
    const NoOpenerInPath none;
    return clickTwice();
}
} // namespace

// Only a library's first failure is told, so the clicks run in a fresh run of this program
// (the "threadsafe" style starts one), where no test before, nor this test in an earlier
// repetition, has failed already.
TEST(AddressOpenerDeathTest, WithoutXdgOpenTheFailureIsToldOnceAndNeverTakenForSuccess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ::testing::Matcher<const std::string&> toldOnce =
        "Cannot open https://example.org/: xdg-open could not be started (No such file or "
        "directory); it comes with the package xdg-utils\n";
    EXPECT_EXIT(std::exit(clickTwiceWithoutAnOpener()), ::testing::ExitedWithCode(0), toldOnce);
}

namespace
{
struct SetUpFailure
{
    const char* call;
    int error;
};
const SetUpFailure kSetUpFailures[] = {
    {"posix_spawn_file_actions_init", ENOMEM},
    {"posix_spawnattr_init", ENOMEM},
    {"posix_spawn_file_actions_addclosefrom_np", ENOMEM},
    {"posix_spawnattr_setsigmask", EINVAL},
    {"posix_spawnattr_setsigdefault", EINVAL},
    {"posix_spawnattr_setflags", EINVAL},
    {"pthread_sigmask", EINVAL},
};

void PrintTo(const SetUpFailure& failure, std::ostream* out)
{
    *out << failure.call;
}

// Two clicks with an opener there to be found while `failure`'s call fails: what clickTwice
// returns, plus 4 when posix_spawnp was called.
int clickTwiceWhileFailing(const SetUpFailure& failure)
{
    const FakeXdgOpen xdgOpen;
    const FailingCall failing(failure.call, failure.error);
    return clickTwice() + (spawnCalls() > 0 ? 4 : 0);
}

class OpenerSetUpDeathTest : public ::testing::TestWithParam<SetUpFailure>
{
};
} // namespace

// Without one of its settings the opener would keep the host's files, or start with the
// host's signals blocked, or the intermediate would run the host's handlers: nothing is
// started, and the call that failed is told, once.
TEST_P(OpenerSetUpDeathTest, AFailedCallStartsNothingAndIsToldOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SetUpFailure failure = GetParam();
    const ::testing::Matcher<const std::string&> toldOnce =
        std::string("Cannot open https://example.org/: xdg-open could not be started (") +
        failure.call + ": " + std::strerror(failure.error) + ")\n";
    EXPECT_EXIT(std::exit(clickTwiceWhileFailing(failure)), ::testing::ExitedWithCode(0),
                toldOnce);
}

INSTANTIATE_TEST_SUITE_P(Calls, OpenerSetUpDeathTest, ::testing::ValuesIn(kSetUpFailures),
                         [](const ::testing::TestParamInfo<SetUpFailure>& info) {
                             return std::string(info.param.call);
                         });

namespace
{
// The test's own process, and the last other process in which its handler of SIGCHLD ran.
std::atomic<pid_t> testProcess{0};
std::atomic<pid_t> strayHandler{0};

// Asks the kernel which process runs it: an answer the C library kept in memory would be the
// test's own in the intermediate too, which shares that memory.
void recordWhereHandled(int)
{
    const pid_t here = static_cast<pid_t>(syscall(SYS_getpid));
    if (here != testProcess)
        strayHandler = here;
}
} // namespace

// An opener that cannot be started ends at once, which signals the intermediate: a host's
// handler run there would act on the host's memory from another process, in the middle of the
// host's own work. The intermediate starts with every signal blocked and never runs it.
TEST(AddressOpener, NoHandlerOfTheHostsRunsInTheIntermediate)
{
    testProcess = getpid();
    strayHandler = 0;
    struct sigaction record = {}, saved = {};
    record.sa_handler = recordWhereHandled;
    sigaction(SIGCHLD, &record, &saved);
    const int takenForSuccess = clickTwiceWithoutAnOpener();
    sigaction(SIGCHLD, &saved, nullptr);
    EXPECT_EQ(takenForSuccess, 0);
    EXPECT_EQ(strayHandler, 0) << "the host's SIGCHLD handler ran in process " << strayHandler;
}

namespace
{
// Whether the reading end of a pipe sees the pipe's end, waiting a generous while for it.
bool seesEndOfFile(int reader)
{
    pollfd ready = {reader, POLLIN, 0};
    char byte;
    return poll(&ready, 1, 10000) == 1 && read(reader, &byte, 1) == 0;
}
} // namespace

// A host's pipe made without close-on-exec, as many are: its reader sees the end when the host
// closes the writing end, although the opener (and the browser after it) still runs. The same
// holds for the host's audio device and its sockets.
TEST(AddressOpener, TheOpenerKeepsNoneOfTheHostsFiles)
{
    const FakeXdgOpen heldOpener(true);
    int line[2];
    ASSERT_EQ(pipe(line), 0);
    const bool started = openAddress("https://example.org/");
    const pid_t opener = heldOpener.pid();
    close(line[1]);
    const bool ended = seesEndOfFile(line[0]);
    close(line[0]);
    EXPECT_TRUE(started);
    ASSERT_NE(opener, 0) << "the opener never started";
    EXPECT_FALSE(FakeXdgOpen::hasEnded(opener)) << "the opener ended before it could be seen";
    EXPECT_TRUE(ended) << "the opener keeps the host's pipe open";
    heldOpener.release();
    EXPECT_EQ(heldOpener.received(), "released\n1\nhttps://example.org/\n");
}

// The click returns while the browser still starts, and the opener, once finished, is no
// child of the host's that someone would have to collect.
TEST(AddressOpener, TheClickWaitsForNoOpenerAndLeavesNoneBehind)
{
    const FakeXdgOpen slowOpener(true);
    EXPECT_TRUE(openAddress("https://example.org/"));
    slowOpener.release();
    EXPECT_EQ(slowOpener.received(), "released\n1\nhttps://example.org/\n")
        << "the click waited for the opener";
    EXPECT_FALSE(slowOpener.leftFinishedChild());
    EXPECT_EQ(FakeXdgOpen::finishedChildren(), 0);
}

namespace
{
// The signals of a mask (bit n - 1 for signal n) that programs use: the C library keeps the
// two below SIGRTMIN for itself (its posix_spawn leaves them ignored).
std::vector<int> signalsIn(uint64_t mask)
{
    std::vector<int> signals;
    for (int signal = 1; signal <= 64; signal++)
        if ((mask >> (signal - 1) & 1) && (signal < 32 || signal >= SIGRTMIN))
            signals.push_back(signal);
    return signals;
}
} // namespace

// The clicking thread blocks every signal while the intermediate is made, and a host may
// ignore some: the opener, and the browser after it, start with none blocked or ignored.
TEST(AddressOpener, TheOpenerStartsWithNoSignalBlockedOrIgnored)
{
    const FakeXdgOpen xdgOpen(false, QN_SIGNALPROBE_PATH);
    struct sigaction ignore = {}, savedChild = {}, savedPipe = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &ignore, &savedChild);
    sigaction(SIGPIPE, &ignore, &savedPipe);
    sigset_t user, saved;
    sigemptyset(&user);
    sigaddset(&user, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &user, &saved);
    const bool started = openAddress("https://example.org/");
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    sigaction(SIGPIPE, &savedPipe, nullptr);
    sigaction(SIGCHLD, &savedChild, nullptr);
    EXPECT_TRUE(started);
    EXPECT_EQ(signalsIn(xdgOpen.blockedSignals()), std::vector<int>{});
    EXPECT_EQ(signalsIn(xdgOpen.ignoredSignals()), std::vector<int>{});
}

namespace
{
// Forks made by this process, counted before each.
std::atomic<int> forks{0};

// Where the test process's exit handlers and static destructors leave a mark while armed: a
// page that a forked copy shares too.
int* exitMark = nullptr;
void markExit()
{
    if (exitMark)
        ++*exitMark;
}

struct MarksOnDestruction
{
    ~MarksOnDestruction() { markExit(); }
} marksOnDestruction;
} // namespace

// A fork copies the host's page tables for the intermediate, which takes longer the more the
// host holds, and its audio thread waits meanwhile.
TEST_F(OpenerTest, TheClickForksNothing)
{
    static const int registered = pthread_atfork([] { ++forks; }, nullptr, nullptr);
    ASSERT_EQ(registered, 0);
    const int before = forks;
    EXPECT_TRUE(openAddress("https://example.org/"));
    EXPECT_EQ(xdgOpen.received(), "1\nhttps://example.org/\n");
    EXPECT_EQ(forks, before);
}

// The intermediate ends without running the host's ending: exit handlers and destructors of
// the host's objects, run there, would act for the host while the host goes on.
TEST_F(OpenerTest, TheIntermediateRunsNoneOfTheHostsExitHandlers)
{
    static const int registered = std::atexit(markExit);
    ASSERT_EQ(registered, 0);
    void* page = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                      -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    exitMark = static_cast<int*>(page);
    const bool started = openAddress("https://example.org/");
    const int marks = *exitMark;
    exitMark = nullptr;
    munmap(page, sizeof(int));
    EXPECT_TRUE(started);
    EXPECT_EQ(xdgOpen.received(), "1\nhttps://example.org/\n");
    EXPECT_EQ(marks, 0) << "an exit handler or a static destructor ran";
}

namespace
{
// The ways a host takes the endings of its children itself.
enum class Collecting
{
    IgnoringTheirEnding,
    WaitingForAnyChild,
    WaitingForAnyChildOfAnyKind,
};

// A host that collects its children as `how` says while it lives. Its waiting thread always
// has a child to wait for (one that ends with the host), so that it is waiting whenever an
// intermediate ends.
class CollectingHost
{
public:
    explicit CollectingHost(Collecting how)
    {
        if (how == Collecting::IgnoringTheirEnding)
        {
            struct sigaction ignore = {};
            ignore.sa_handler = SIG_IGN;
            ignoring = sigaction(SIGCHLD, &ignore, &savedAction) == 0;
            return;
        }
        int line[2];
        if (pipe(line) != 0)
            return;
        keeper = fork();
        if (keeper == 0)
        {
            close(line[1]);
            char byte;
            _exit(static_cast<int>(read(line[0], &byte, 1)));
        }
        close(line[0]);
        keeperLine = line[1];
        const int kinds = how == Collecting::WaitingForAnyChildOfAnyKind ? __WALL : 0;
        waiter = std::thread([this, kinds] {
            pid_t collected;
            do
                collected = waitpid(-1, nullptr, kinds);
            while (collected != keeper && !(collected < 0 && errno == ECHILD));
        });
    }
    ~CollectingHost()
    {
        if (ignoring)
            sigaction(SIGCHLD, &savedAction, nullptr);
        if (keeperLine >= 0)
            close(keeperLine);
        if (waiter.joinable())
            waiter.join();
    }
    CollectingHost(const CollectingHost&) = delete;
    CollectingHost& operator=(const CollectingHost&) = delete;

private:
    bool ignoring = false;
    struct sigaction savedAction = {};
    pid_t keeper = -1;
    int keeperLine = -1;
    std::thread waiter;
};

// Keeps the calling thread, and the threads and processes it starts, on the processor it
// runs on while it lives. The click and a host's waiting thread then take turns: the host,
// woken when the intermediate ends, mostly runs before the click goes on, and collects it.
class OnOneProcessor
{
public:
    OnOneProcessor()
    {
        sched_getaffinity(0, sizeof saved, &saved);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OnOneProcessor() { sched_setaffinity(0, sizeof saved, &saved); }
    OnOneProcessor(const OnOneProcessor&) = delete;
    OnOneProcessor& operator=(const OnOneProcessor&) = delete;

private:
    cpu_set_t saved;
};

struct CollectingCase
{
    const char* name;
    Collecting how;
};
const CollectingCase kCollectingHosts[] = {
    {"IgnoringTheirEnding", Collecting::IgnoringTheirEnding},
    {"WaitingForAnyChild", Collecting::WaitingForAnyChild},
    {"WaitingForAnyChildOfAnyKind", Collecting::WaitingForAnyChildOfAnyKind},
};

void PrintTo(const CollectingCase& host, std::ostream* out)
{
    *out << host.name;
}

class HostThatCollects : public ::testing::TestWithParam<CollectingCase>
{
};
} // namespace

// Such a host may collect the intermediate before the click does, or leave it to the system;
// the page opens all the same, and the click says so.
TEST_P(HostThatCollects, TheClickCountsAsStartedAndThePageOpens)
{
    constexpr int kClicks = 10;
    const OnOneProcessor together;
    const CollectingHost host(GetParam().how);
    for (int i = 0; i < kClicks; i++)
    {
        const FakeXdgOpen xdgOpen;
        EXPECT_TRUE(openAddress("https://example.org/")) << "click " << i;
        EXPECT_EQ(xdgOpen.received(), "1\nhttps://example.org/\n");
    }
    EXPECT_EQ(FakeXdgOpen::finishedChildren(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostThatCollects, ::testing::ValuesIn(kCollectingHosts),
                         [](const ::testing::TestParamInfo<CollectingCase>& info) {
                             return std::string(info.param.name);
                         });

namespace
{
// Two clicks whose intermediate dies at its stack's guard page, with the host collecting its
// children as in `host` meanwhile when there is one: what clickTwice returns, plus 4 when an
// opener started.
int clickTwiceWithADyingIntermediate(const CollectingCase* host)
{
    const rlimit noCoreFile = {0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
    const FakeXdgOpen xdgOpen;
    const OnOneProcessor together;
    std::unique_ptr<CollectingHost> collecting;
    if (host)
        collecting = std::make_unique<CollectingHost>(host->how);
    const StackHungrySpawn hungry;
    return clickTwice() + (xdgOpen.started() ? 4 : 0);
}
} // namespace

// An intermediate that dies before posix_spawnp comes back has started no opener, whether the
// click reads how it ended or a host took its ending first: the click fails, and says so once.
TEST(OpenerDeathTest, AnIntermediateThatDiesIsAFailureToldOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string told =
        "^Cannot open https://example\\.org/: xdg-open could not be started \\(the process "
        "starting it ended ";
    EXPECT_EXIT(std::exit(clickTwiceWithADyingIntermediate(nullptr)),
                ::testing::ExitedWithCode(0),
                told + "by signal 11, Segmentation fault\\)\n$");
    for (const CollectingCase& host : kCollectingHosts)
        EXPECT_EXIT(std::exit(clickTwiceWithADyingIntermediate(&host)),
                    ::testing::ExitedWithCode(0),
                    told + "(by signal 11, Segmentation fault|before it could)\\)\n$")
            << host.name;
}

// Tests that each plug-in DLL gives back the system's thread slots it takes: a host that loads,
// opens, closes and unloads plug-ins again and again keeps every slot it had.
#include "pluginhost.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{
// The slots still free in this process: taken one by one until none is left, then given back.
int freeSlots()
{
    std::vector<DWORD> taken;
    for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc())
        taken.push_back(index);
    for (DWORD index : taken)
        TlsFree(index);
    return static_cast<int>(taken.size());
}

// A host has the system libraries that the plug-ins use loaded already. Without them, each
// load of a plug-in loads and unloads them too, which under wine takes most of its time, and
// the first of them keeps slots of its own.
void loadTheSystemLibraries()
{
    for (const char* name : {"gdi32.dll", "gdiplus.dll", "ole32.dll", "shell32.dll", "user32.dll"})
        ASSERT_NE(LoadLibraryA(name), nullptr) << name;
}

struct Deliverable
{
    const char* name;
    const char* path;
    int loads;
};

// A host's use of a plug-in, `times` over: load the DLL, open an effect, close it, unload.
// A DLL that stayed loaded would take no more slots, and show none lost.
void loadAndUnload(const Deliverable& deliverable, int times)
{
    const std::string file = std::string(deliverable.name) + ".dll";
    for (int load = 0; load < times; load++)
    {
        {
            PluginHost host;
            ASSERT_TRUE(host.load(deliverable.path)) << host.error() << " at load " << load;
            host.dispatch(effOpen);
        }
        ASSERT_EQ(GetModuleHandleA(file.c_str()), nullptr) << "still loaded after load " << load;
    }
}

// More loads than a process has slots, of the plug-in that also takes a slot of its own, and
// a round of every other.
constexpr int kRound = 50;
const Deliverable kDeliverables[] = {
    {"QN_Orvalis", QN_ORVALIS_PATH, kRound},  {"QN_Tessaly", QN_TESSALY_PATH, kRound},
    {"QN_Brennow", QN_BRENNOW_PATH, kRound},  {"QN_Kalvetti", QN_KALVETTI_PATH, kRound},
    {"QN_Ferravel", QN_FERRAVEL_PATH, kRound}, {"QN_Dunmara", QN_DUNMARA_PATH, 40 * kRound},
};

void PrintTo(const Deliverable& deliverable, std::ostream* out)
{
    *out << deliverable.name;
}

class ThreadSlots : public ::testing::TestWithParam<Deliverable>
{
};
} // namespace

// Counted after every round, so that a DLL that keeps slots fails here long before the
// process runs out of them.
TEST_P(ThreadSlots, EveryLoadGivesBackTheSlotsItTook)
{
    loadTheSystemLibraries();
    const Deliverable& deliverable = GetParam();
    const int before = freeSlots();
    for (int loads = kRound; loads <= deliverable.loads; loads += kRound)
    {
        loadAndUnload(deliverable, kRound);
        ASSERT_EQ(freeSlots(), before) << "after " << loads << " loads";
    }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ThreadSlots, ::testing::ValuesIn(kDeliverables),
                         [](const ::testing::TestParamInfo<Deliverable>& info) {
                             return std::string(info.param.name);
                         });

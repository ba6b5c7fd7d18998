// Tests of opening addresses: resolving, the replaceable opener, and xdg-open started with
// the address as its one argument and no shell in between.
#include "os/addressopener.h"
#include "fakexdgopen.h"
#include "recordingopener.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

TEST(AddressOpener, WithoutXdgOpenTheFailureIsToldOnceAndNeverTakenForSuccess)
{
    char pattern[] = "/tmp/qn_nopener_XXXXXX";
    const std::string empty = mkdtemp(pattern);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", empty.c_str(), 1);
    ::testing::internal::CaptureStderr();
    const bool first = openAddress("https://example.org/");
    const bool second = openAddress("https://example.org/again");
    const std::string told = ::testing::internal::GetCapturedStderr();
    setenv("PATH", savedPath.c_str(), 1);
    rmdir(empty.c_str());
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(told, "Cannot open https://example.org/: xdg-open could not be started (No such "
                    "file or directory); it comes with the package xdg-utils\n");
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

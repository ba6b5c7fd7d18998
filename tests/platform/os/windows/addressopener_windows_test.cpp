// Tests of the Windows opener: a library in a folder whose name the system's code page cannot
// spell still finds the page beside it, and the shell opens that page.
#include "os/windowsapi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// Pages of this kind open with a command that does nothing, for the length of the test, so
// that the shell opens a page it finds instead of answering that nothing opens it.
class ProbePages
{
public:
    ProbePages()
    {
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        const std::wstring command = L"\"" + std::wstring(system) + L"\\cmd.exe\" /c exit";
        setDefault(L".qnprobe", L"QnProbe.Page");
        setDefault(kCommandKey, command);
    }
    ~ProbePages()
    {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"QnProbe.Page");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".qnprobe");
    }

private:
    static constexpr const wchar_t* kCommandKey =
        L"QnProbe.Page\\shell\\open\\command";

    static void setDefault(const wchar_t* key, const std::wstring& value)
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &handle, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }
};

// A folder of its own, named with characters from outside the system's code page, holding a
// copy of the probe library and a page beside it.
class FarFolder
{
public:
    explicit FarFolder(const std::wstring& name)
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder = temp + name + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder.c_str(), nullptr);
        CopyFileW(widen(QN_OPENERPROBE_PATH).c_str(), library().c_str(), FALSE);
        if (FILE* file = _wfopen(page().c_str(), L"w"))
        {
            std::fputs("<p>The page</p>\n", file);
            std::fclose(file);
        }
    }
    ~FarFolder()
    {
        DeleteFileW(page().c_str());
        DeleteFileW(library().c_str());
        RemoveDirectoryW(folder.c_str());
    }

    std::wstring library() const { return folder + L"\\openerprobe.dll"; }
    std::wstring page() const { return folder + L"\\page.qnprobe"; }

private:
    std::wstring folder;
};

// Opens name through the copy of the probe library in folder.
bool openBesideTheLibrary(const FarFolder& folder, const char* name)
{
    HMODULE library = LoadLibraryW(folder.library().c_str());
    if (!library)
        return false;
    using OpenBeside = bool (*)(const char*);
    const auto openBeside = reinterpret_cast<OpenBeside>(
        reinterpret_cast<void*>(GetProcAddress(library, "openBeside")));
    const bool opened = openBeside && openBeside(name);
    FreeLibrary(library);
    return opened;
}
} // namespace

TEST(WindowsAddressOpener, APageBesideALibraryInAFarFolderIsFound)
{
    const ProbePages pages;
    for (const wchar_t* name :
         {L"qn_opener_", L"qn_opener_\u00e9t\u00e9_", L"qn_opener_\u65e5\u672c_"})
    {
        const FarFolder folder(name);
        EXPECT_TRUE(openBesideTheLibrary(folder, "page.qnprobe")) << narrow(name);
        EXPECT_FALSE(openBesideTheLibrary(folder, "missing.qnprobe")) << narrow(name);
    }
}

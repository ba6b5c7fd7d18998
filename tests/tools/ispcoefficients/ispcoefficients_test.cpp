// The true-peak detector's committed tables are exactly what their generator designs now.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int runGenerator(const fs::path& output)
{
    return std::system(
        (std::string(ISPCOEFFICIENTS_PATH) + " '" + output.string() + "' 2>/dev/null").c_str());
}

TEST(ISPCoefficients, CommittedTablesAreWhatTheGeneratorDesignsNow)
{
    // A file of its own: several checkouts may run the suite at the same time.
    std::string pattern = ::testing::TempDir() + "ispcoefficients_XXXXXX";
    const int handle = mkstemp(pattern.data());
    ASSERT_NE(handle, -1);
    close(handle);
    const fs::path generated = pattern;
    ASSERT_EQ(runGenerator(generated), 0);
    const std::string now = readText(generated);
    fs::remove(generated);
    EXPECT_NE(now.find("constexpr float kSampleHalfway["), std::string::npos);
    EXPECT_EQ(readText(QN_COEFFICIENTS_PATH), now)
        << "run the ispcoefficients tool into framework/dsp/ispcoefficients.h and commit it";
}

TEST(ISPCoefficients, ReportsAFileItCannotWrite)
{
    EXPECT_NE(runGenerator(fs::path(::testing::TempDir()) / "no-such-folder" / "tables.h"), 0);
}
} // namespace

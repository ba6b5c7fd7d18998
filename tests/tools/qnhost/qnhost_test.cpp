// qnhost as a user runs it: listing a plug-in, processing files, and refusing bad input.
#include "readfile.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// The exit code and the captured standard output and error of one run.
struct Result
{
    int status;
    std::string out;
    std::string err;
};

class QnHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps concurrent runs of the suite out of each other's files.
        dir = ::testing::TempDir() + "qnhost_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        // Earlier leftovers are removed and the folder is created again. The result is not
        // checked.
        std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
    }

    Result qnhost(const std::string& arguments)
    {
        const std::string out = dir + "stdout.txt";
        const std::string err = dir + "stderr.txt";
        // The arguments go through a shell unquoted. Output and errors go to files in dir, which
        // are read back afterwards.
        int status = std::system((std::string(QNHOST_PATH) + " " + arguments + " >'" + out +
                                  "' 2>'" + err + "'")
                                     .c_str());
        // A process that did not exit normally gets −1, which never matches the 0, 1 or 2 the
        // tests expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
    }

    // A stereo 16-bit WAV of a sine and a ramp, which float output must reproduce exactly.
    std::string writeInput(int channels, int frames, int rate = 48000)
    {
        // Always writes dir/in.wav, replacing any earlier file there.
        const std::string path = dir + "in.wav";
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        std::vector<short> samples(size_t(frames) * channels);
        for (int i = 0; i < frames; i++)
            for (int c = 0; c < channels; c++)
                samples[size_t(i) * channels + c] =
                    short(c == 0 ? 12000 * std::sin(i * 0.05) : (i * 37) % 30000 - 15000);
        sf_writef_short(file, samples.data(), frames);
        sf_close(file);
        return path;
    }

    static std::vector<float> readFloats(const std::string& path, SF_INFO& info)
    {
        // info is reset first, so a failed open leaves all its fields at zero along with an empty
        // result.
        info = SF_INFO{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file)
            return {};
        std::vector<float> samples(size_t(info.frames) * info.channels);
        // Samples are interleaved, frame by frame.
        sf_readf_float(file, samples.data(), info.frames);
        sf_close(file);
        return samples;
    }

    bool exists(const std::string& path) { return std::ifstream(path).good(); }

    // The share of the picture's pixels that the snapshot shows unchanged.
    static double sameAsPicture(const std::string& snapshot, const std::string& picture)
    {
        cairo_surface_t* a = cairo_image_surface_create_from_png(snapshot.c_str());
        cairo_surface_t* b = cairo_image_surface_create_from_png(picture.c_str());
        const int width = cairo_image_surface_get_width(a);
        const int height = cairo_image_surface_get_height(a);
        // Counts matching pixels only when both pictures have the same size; otherwise the share
        // is 0.
        long same = 0;
        if (width == cairo_image_surface_get_width(b) &&
            height == cairo_image_surface_get_height(b))
            for (int y = 0; y < height; y++)
                for (int x = 0; x < width; x++)
                    same += pixel(a, x, y) == pixel(b, x, y);
        cairo_surface_destroy(a);
        cairo_surface_destroy(b);
        // A picture that cannot be read has no width or height, so the function returns 0 without
        // dividing.
        return width && height ? double(same) / (double(width) * height) : 0;
    }
    static uint32_t pixel(cairo_surface_t* image, int x, int y)
    {
        const unsigned char* row =
            cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        // Builds a value from the first three bytes of each four-byte pixel and leaves out the
        // fourth. On a little-endian machine these are the colour channels, and alpha is left out.
        return (uint32_t(row[4 * x]) | uint32_t(row[4 * x + 1]) << 8 |
                uint32_t(row[4 * x + 2]) << 16) & 0xffffff;
    }

    std::string dir;
};
} // namespace

TEST_F(QnHost, InfoListsIdentityParametersProgramsAndCapabilities)
{
    Result run = qnhost(std::string("info ") + QN_TESTPASS_PATH);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    // Each expected line is found by substring search, so column spacing must match exactly.
    // "programs: 4" is three presets plus program 0.
    for (const char* expected :
         {"name:       QN_TestPass", "vendor:     Quenbright", "version:    2870",
          "unique ID:  QNTP", "inputs:     2", "flags:      replacing", "parameters: 3",
          "    0  Gain      dB        0.0", "    1  Mode                 1",
          "    2  Width     %         100", "programs:   4", "    3  Loud wide",
          "  2in2out              yes", "  bypass               no"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
}

TEST_F(QnHost, ProcessWritesABitIdenticalFloatCopyOfTheSameLength)
{
    // With --block 256, 4801 frames give 18 full blocks and a last block of 193, which checks that
    // a short final block keeps the length.
    const std::string input = writeInput(2, 4801);
    const std::string output = dir + "out.wav";
    // The settings and flags are given as well, yet the output must still equal the input.
    Result run = qnhost(std::string("process ") + QN_TESTPASS_PATH + " " + input + " " + output +
                     " --block 256 --set Gain=0.7 --set 2=1 --program 1 --playing");
    ASSERT_EQ(run.status, 0) << run.err;
    SF_INFO inInfo, outInfo;
    std::vector<float> in = readFloats(input, inInfo);
    std::vector<float> out = readFloats(output, outInfo);
    EXPECT_EQ(outInfo.frames, 4801);
    EXPECT_EQ(outInfo.channels, 2);
    EXPECT_EQ(outInfo.samplerate, 48000);
    // The output is a float WAV even though the input is 16-bit PCM.
    EXPECT_EQ(outInfo.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(out, in);
}

TEST_F(QnHost, BadInputGetsOneLineAndNoOutput)
{
    const std::string input = writeInput(2, 100);
    const std::string mono = dir + "mono.wav";
    // writeInput always writes in.wav, so the mono file is renamed away and a stereo in.wav is
    // written again for the other cases.
    std::rename(writeInput(1, 100).c_str(), mono.c_str());
    writeInput(2, 100);
    const std::string out = dir + "out.wav";
    const std::string pass = QN_TESTPASS_PATH;
    struct Case
    {
        std::string arguments;
        const char* message;
    };
    // Index 3 is one past the three parameters. 4294967296 is 2^32, which must not be taken as
    // parameter 0. Programs run from 0 to 3, so 4 is refused.
    const Case cases[] = {
        {"process " + pass + " " + dir + "missing.wav " + out, "cannot read"},
        {"process " + dir + "missing.so " + input + " " + out, "missing.so"},
        {"process " + std::string(QN_TESTNOENTRY_PATH) + " " + input + " " + out,
         "exports neither VSTPluginMain nor main"},
        {"process " + std::string(QN_TESTNULLENTRY_PATH) + " " + input + " " + out,
         "returned no effect"},
        {"process " + pass + " " + mono + " " + out, "has 1 channels, the plug-in takes 2"},
        {"process " + pass + " " + input + " " + out + " --set Volume=0.5",
         "no parameter named 'Volume'"},
        {"process " + pass + " " + input + " " + out + " --set 3=0.5", "no parameter named '3'"},
        {"process " + pass + " " + input + " " + out + " --set 4294967296=0.5",
         "no parameter named '4294967296'"},
        {"process " + pass + " " + input + " " + out + " --set Gain=loud", "is not a number"},
        {"process " + pass + " " + input + " " + out + " --program 4", "no program 4"},
        {"info " + std::string(QN_TESTNOENTRY_PATH), "exports neither"},
    };
    for (const Case& c : cases)
    {
        Result run = qnhost(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The error must be exactly one line, and it must start with "qnhost: ".
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("qnhost: ", 0), 0u) << run.err;
        // A failed run must leave neither the output nor its .part file behind.
        EXPECT_FALSE(exists(out)) << c.arguments;
        EXPECT_FALSE(exists(out + ".part")) << c.arguments;
    }
}

TEST_F(QnHost, UsageErrorsExplainTheCommandLine)
{
    // Usage mistakes exit with 2, apart from the 1 of a run that fails, and they print the usage.
    for (const char* arguments : {"", "play x", "process x", "process a b c --block 0",
                                  "process a b c --set noequals", "process a b c --bogus 1"})
    {
        Result run = qnhost(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << arguments;
    }
}

TEST_F(QnHost, SnapshotDrawsTheEditorOverItsBackgroundPicture)
{
    const std::string png = dir + "ferravel.png";
    const std::string input = writeInput(2, 4800);
    // The snapshot is taken after running audio through the plug-in, idling twice and setting
    // parameter 0.
    Result run = qnhost(std::string("snapshot ") + QN_FERRAVEL_PATH + " " + png +
                        " --input " + input + " --idle 2 --set 0=0.25");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    // More than half of the background's pixels must appear unchanged, so the editor is drawn over
    // that picture and not elsewhere.
    EXPECT_GT(sameAsPicture(png, std::string(QN_RESOURCES_DIR) + "/QN_Ferravel/gui.png"), 0.5);
}

TEST_F(QnHost, SnapshotRefusesWhatItCannotDraw)
{
    const std::string png = dir + "out.png";
    const std::string mono = writeInput(1, 100);
    const std::string ferravel = QN_FERRAVEL_PATH;
    struct Case
    {
        std::string arguments;
        const char* message;
    };
    // Each case must exit with 1, name its cause, and leave no PNG behind.
    const Case cases[] = {
        {"snapshot " + std::string(QN_TESTPASS_PATH) + " " + png, "has no editor"},
        {"snapshot " + ferravel + " " + png + " --input " + mono, "has 1 channels"},
        {"snapshot " + ferravel + " " + dir + "missing/out.png", "cannot write"},
        {"snapshot " + ferravel + " " + png + " --input " + dir + "missing.wav", "cannot read"},
    };
    for (const Case& c : cases)
    {
        Result run = qnhost(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(exists(png)) << c.arguments;
    }
    // Options that belong to no command, or to another command, count as usage errors.
    for (const char* arguments : {"snapshot x", "snapshot a b --idle 0", "window a --bogus 1",
                                  "process a b c --input d"})
        EXPECT_EQ(qnhost(arguments).status, 2) << arguments;
}

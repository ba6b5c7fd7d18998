// The artwork generator: every picture at the size and frame layout its editor assumes, and
// the committed resources exactly as the generator draws them now.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// One generated picture, with its frames stacked vertically, so its height is frameHeight ×
// frames. For example, 80 × 65 = 5200 for a knob strip.
struct Expected
{
    const char* folder;
    const char* file;
    int width;
    int frameHeight;
    int frames;
};

// What each editor loads, with the sizes and frame layouts its layout is built on.
const Expected kPictures[] = {
    {"QN_Orvalis", "gui.png", 600, 398, 1},
    {"QN_Orvalis", "knob_start.png", 30, 19, 2},
    {"QN_Orvalis", "knob_reset.png", 30, 19, 2},
    {"QN_Orvalis", "knob_sync.png", 30, 19, 2},
    {"QN_Orvalis", "info.png", 18, 18, 2},
    {"QN_Tessaly", "gui.png", 260, 412, 1},
    {"QN_Tessaly", "knob_start.png", 30, 19, 2},
    {"QN_Tessaly", "knob_reset.png", 30, 19, 2},
    {"QN_Tessaly", "knob_sync.png", 30, 19, 2},
    {"QN_Brennow", "gui.png", 448, 296, 1},
    {"QN_Brennow", "knob.png", 80, 80, 65},
    {"QN_Brennow", "switch.png", 20, 20, 2},
    {"QN_Brennow", "info.png", 18, 18, 2},
    {"QN_Kalvetti", "gui.png", 448, 229, 1},
    {"QN_Kalvetti", "knob_large.png", 130, 130, 81},
    {"QN_Kalvetti", "info.png", 18, 18, 2},
    {"QN_Dunmara", "gui.png", 376, 296, 1},
    {"QN_Dunmara", "knob.png", 80, 80, 65},
    {"QN_Dunmara", "switch.png", 20, 20, 2},
    {"QN_Dunmara", "info.png", 18, 18, 2},
    {"QN_Ferravel", "gui.png", 414, 289, 1},
    {"QN_Ferravel", "info.png", 18, 18, 2},
};

// cairo and pixman may take CPU-specific compositing paths that round a channel differently
// by a unit or two; the PNG bytes also depend on the zlib build. Pixels are what we ship.
constexpr int kChannelTolerance = 2;

// Lets unique_ptr destroy cairo surfaces.
struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// A PNG read into a cairo image surface. A failed read still gives a surface, but one with an
// error status, which is what loaded() checks.
class Picture
{
public:
    explicit Picture(const fs::path& path)
        : surface(cairo_image_surface_create_from_png(path.c_str()))
    {
    }

    bool loaded() const { return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface.get()); }
    int height() const { return cairo_image_surface_get_height(surface.get()); }

    // Premultiplied ARGB, as cairo keeps it.
    uint32_t pixel(int x, int y) const
    {
        // Rows may be padded, so each row's start comes from the stride and not from 4 × width.
        const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface.get()));
        const unsigned char* row = cairo_image_surface_get_data(surface.get()) + y * stride;
        // Reading a whole 32-bit word gives cairo's ARGB32 value, with alpha in the top byte.
        return reinterpret_cast<const uint32_t*>(row)[x];
    }

    int alpha(int x, int y) const { return static_cast<int>(pixel(x, y) >> 24); }

private:
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
};

// The largest difference of any of the four bytes, alpha included. For 0xff102030 against
// 0xff112230, the bytes differ by 0, 2, 1 and 0, which gives 2.
int channelDifference(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xff) -
                               static_cast<int>((b >> shift) & 0xff));
        largest = std::max(largest, d);
    }
    return largest;
}

// Compares two frames of a vertical strip, each `size` rows tall, across the full width. It
// returns false at the first pixel that differs.
bool framesEqual(const Picture& picture, int size, int first, int second)
{
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, first * size + y) != picture.pixel(x, second * size + y))
                return false;
    return true;
}

// Only .png files are listed, as paths relative to root with forward slashes, so they match the
// "folder/file" entries built from kPictures.
std::set<std::string> picturesBelow(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            files.insert(fs::relative(entry.path(), root).generic_string());
    return files;
}

// The tool's error output is thrown away. The result is std::system's raw status, so tests only
// tell zero from non-zero.
int runGenerator(const std::string& folder)
{
    return std::system((std::string(ARTWORK_PATH) + " '" + folder + "' 2>/dev/null").c_str());
}

class Artwork : public ::testing::Test
{
protected:
    // A folder of its own: several checkouts may run the suite at the same time.
    static void SetUpTestSuite()
    {
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the name of the folder
        // it created.
        std::string pattern = ::testing::TempDir() + "artwork_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The folder is recorded before generating, so TearDownTestSuite removes it even if the
        // generator fails.
        folder() = pattern;
        // The generator runs once for the whole suite, and every test reads the same output.
        ASSERT_EQ(runGenerator(generated().string()), 0);
    }

    static void TearDownTestSuite() { fs::remove_all(folder()); }

    // A function-local static, shared by all the static members.
    static fs::path& folder()
    {
        static fs::path path;
        return path;
    }

    static fs::path generated() { return folder() / "generated"; }

    static Picture load(const char* folder, const char* file)
    {
        return Picture(generated() / folder / file);
    }
};

// The sets must be equal, so a missing file and an extra file both fail.
TEST_F(Artwork, WritesEveryEditorsPicturesAndNothingElse)
{
    std::set<std::string> expected;
    for (const Expected& picture : kPictures)
        expected.insert(std::string(picture.folder) + "/" + picture.file);
    EXPECT_EQ(picturesBelow(generated()), expected);
}

TEST_F(Artwork, PicturesHaveTheSizesAndFrameCountsTheEditorsAssume)
{
    for (const Expected& expected : kPictures)
    {
        SCOPED_TRACE(std::string(expected.folder) + "/" + expected.file);
        const Picture picture = load(expected.folder, expected.file);
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), expected.width);
        // The height must hold exactly `frames` frames of frameHeight rows each.
        EXPECT_EQ(picture.height(), expected.frameHeight * expected.frames);
    }
}

TEST_F(Artwork, BackgroundsAreOpaque)
{
    for (const Expected& expected : kPictures)
    {
        // Only backgrounds are checked; knobs and switches may be transparent.
        if (std::string(expected.file) != "gui.png")
            continue;
        SCOPED_TRACE(expected.folder);
        const Picture picture = load(expected.folder, expected.file);
        ASSERT_TRUE(picture.loaded());
        int translucent = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                translucent += picture.alpha(x, y) != 255;
        EXPECT_EQ(translucent, 0);
    }
}

// The knob writes its value text over rows 63 to 72 of its frame.
TEST_F(Artwork, SmallKnobLeavesItsTextRowsClearInEveryFrame)
{
    const Picture knob = load("QN_Brennow", "knob.png");
    ASSERT_TRUE(knob.loaded());
    // Row y of frame f is picture row f × 80 + y, so row 63 of frame 2 is row 223.
    for (int frame = 0; frame < 65; ++frame)
    {
        int drawn = 0;
        for (int y = 63; y <= 72; ++y)
            for (int x = 0; x < 80; ++x)
                drawn += knob.alpha(x, frame * 80 + y) != 0;
        EXPECT_EQ(drawn, 0) << "frame " << frame;
    }
}

// The large knob writes its value text across rows 50 to 80 around the middle.
TEST_F(Artwork, LargeKnobCentreIsPlainAndDarkInEveryFrame)
{
    const Picture knob = load("QN_Kalvetti", "knob_large.png");
    ASSERT_TRUE(knob.loaded());
    // The centre of frame 0 must be nearly opaque black, with each byte within 48 of 0xff000000.
    const uint32_t first = knob.pixel(65, 65);
    EXPECT_LT(channelDifference(first, 0xff000000u), 48);
    for (int frame = 0; frame < 81; ++frame)
    {
        int differing = 0;
        for (int y = 50; y <= 80; ++y)
            for (int x = 35; x <= 95; ++x)
                differing += knob.pixel(x, frame * 130 + y) != knob.pixel(x, y);
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
}

TEST_F(Artwork, EveryKnobFrameShowsItsOwnPosition)
{
    // Both animated strips have square frames, so one size gives both width and frame height.
    const struct
    {
        const char* folder;
        const char* file;
        int size;
        int frames;
    } strips[] = {{"QN_Brennow", "knob.png", 80, 65}, {"QN_Kalvetti", "knob_large.png", 130, 81}};
    for (const auto& strip : strips)
    {
        const Picture knob = load(strip.folder, strip.file);
        ASSERT_TRUE(knob.loaded());
        // Each frame must differ from the one before it, so no two neighbouring knob positions
        // look alike.
        for (int frame = 1; frame < strip.frames; ++frame)
            EXPECT_FALSE(framesEqual(knob, strip.size, frame - 1, frame))
                << strip.file << " frames " << frame - 1 << " and " << frame;
    }
}

TEST_F(Artwork, TwoStatePicturesLookDifferentInTheirTwoStates)
{
    for (const Expected& expected : kPictures)
    {
        // Only two-frame pictures are checked. frameHeight gives the height of each state.
        if (expected.frames != 2)
            continue;
        const Picture picture = load(expected.folder, expected.file);
        ASSERT_TRUE(picture.loaded());
        EXPECT_FALSE(framesEqual(picture, expected.frameHeight, 0, 1)) << expected.file;
    }
}

TEST_F(Artwork, CommittedResourcesAreWhatTheGeneratorDrawsNow)
{
    const fs::path committed = QN_RESOURCES_DIR;
    // The file lists must match first. ASSERT stops the test before any pixel comparison if they
    // differ.
    ASSERT_EQ(picturesBelow(committed), picturesBelow(generated()));
    for (const Expected& expected : kPictures)
    {
        SCOPED_TRACE(std::string(expected.folder) + "/" + expected.file +
                     ": run the artwork tool into resources/ and commit the pictures");
        const Picture now = load(expected.folder, expected.file);
        const Picture stored(committed / expected.folder / expected.file);
        ASSERT_TRUE(now.loaded());
        ASSERT_TRUE(stored.loaded());
        ASSERT_EQ(stored.width(), now.width());
        ASSERT_EQ(stored.height(), now.height());
        int largest = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                largest =
                    std::max(largest, channelDifference(now.pixel(x, y), stored.pixel(x, y)));
        // The largest byte difference over the whole picture must stay within kChannelTolerance.
        EXPECT_LE(largest, kChannelTolerance);
    }
}

TEST_F(Artwork, ReportsAFolderItCannotWriteTo)
{
    // A regular file stands where a folder is needed, so the generator cannot create blocker/out.
    const fs::path blocker = folder() / "blocker";
    std::FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // Only a non-zero status is checked; the tool's message is thrown away.
    EXPECT_NE(runGenerator((blocker / "out").string()), 0);
}
} // namespace

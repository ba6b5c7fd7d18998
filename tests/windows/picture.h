// Picture: the pixels of a window or a PNG file, read and written through GDI+, and how two
// drawings of the same editor compare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture
{
    int width = 0;
    int height = 0;
    // 0xRRGGBB, rows from the top.
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// GDI+ for reading and writing files, as long as the object lives.
class PictureFiles
{
public:
    PictureFiles();
    ~PictureFiles();
    PictureFiles(const PictureFiles&) = delete;
    PictureFiles& operator=(const PictureFiles&) = delete;

    bool read(const std::string& path, Picture& picture);
    bool write(const std::string& path, const Picture& picture);

private:
    uintptr_t token = 0;
};

// How a picture drawn under Windows matches the Linux drawing of the same editor. Where the
// Linux drawing shows the background picture and no view draws within kFringe pixels, the
// two must be identical. Near what the views draw, GDI+ and cairo may rasterise edges and
// glyphs a little differently: a pixel matches when a Linux pixel within kReach pixels has
// its colour within kChannelTolerance on every channel, and kMatchedShare of those pixels
// must match, both ways.
struct PictureComparison
{
    static constexpr int kFringe = 2;
    static constexpr int kReach = 1;
    static constexpr int kChannelTolerance = 72;
    static constexpr double kMatchedShare = 0.97;

    bool sameSize = false;
    // Pixels away from every view that differ, of how many.
    long backgroundDifferences = 0;
    long backgroundPixels = 0;
    // Pixels near the views that find no match, in either direction, of how many.
    long unmatchedWindows = 0;
    long unmatchedLinux = 0;
    long viewPixels = 0;

    bool matches() const;
    std::string describe() const;
};

PictureComparison comparePictures(const Picture& windows, const Picture& linuxDrawing,
                                  const Picture& background);
// White where the two differ at all, the Linux drawing dimmed elsewhere, for a person to look at.
Picture differencePicture(const Picture& windows, const Picture& linuxDrawing);

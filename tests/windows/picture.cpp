// Picture: the pixels of a window or a PNG file, read and written through GDI+, and how two
// drawings of the same editor compare.
#include "picture.h"

#include "colourchannels.h"

#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <sstream>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace
{
// Each char becomes one wchar_t with no decoding, so a path in a multibyte encoding is not turned
// into its characters; only plain ASCII paths arrive unchanged.
std::wstring widePath(const std::string& path)
{
    return std::wstring(path.begin(), path.end());
}

// Asks GDI+ for the size of the encoder list, fills a buffer of that size and returns the CLSID of
// the first encoder whose MIME type is image/png. It returns false when GDI+ fails or has no such
// encoder. GDI+ must already be started, which is why write checks token first.
bool pngEncoder(CLSID& encoder)
{
    UINT count = 0;
    UINT bytes = 0;
    if (GdipGetImageEncodersSize(&count, &bytes) != Ok || bytes == 0)
        return false;
    // Sized in bytes rather than count times sizeof(ImageCodecInfo): GDI+ also stores the strings
    // that the entries point to, such as MimeType, in this block, after the array.
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    if (GdipGetImageEncoders(count, bytes, codecs) != Ok)
        return false;
    for (UINT i = 0; i < count; i++)
        if (codecs[i].MimeType && std::wcscmp(codecs[i].MimeType, L"image/png") == 0)
        {
            encoder = codecs[i].Clsid;
            return true;
        }
    return false;
}

// Whether a pixel of within kReach pixels of (x, y) has colour within the tolerance.
bool matchesNear(uint32_t colour, const Picture& other, int x, int y)
{
    // The search covers a square of side 2*kReach+1, so nine pixels with kReach 1. It is clipped
    // at the picture's edges, so for a corner pixel only four are checked.
    const int reach = PictureComparison::kReach;
    for (int dy = -reach; dy <= reach; dy++)
        for (int dx = -reach; dx <= reach; dx++)
        {
            const int ox = x + dx;
            const int oy = y + dy;
            if (ox < 0 || oy < 0 || ox >= other.width || oy >= other.height)
                continue;
            if (channelsWithin(colour, other.at(ox, oy), PictureComparison::kChannelTolerance))
                return true;
        }
    return false;
}

// The pixels within kFringe of one where the Linux drawing is not the background.
std::vector<bool> nearViews(const Picture& linuxDrawing, const Picture& background)
{
    // First marks each pixel where the Linux drawing differs from the background. Then it widens
    // that mask by kFringe in two one-dimensional passes, which together cover a square. With
    // kFringe 2, a lone drawn pixel at (10, 10) marks x 8..12 and y 8..12, which is 25 pixels.
    const int w = linuxDrawing.width;
    const int h = linuxDrawing.height;
    const int fringe = PictureComparison::kFringe;
    std::vector<bool> drawn(size_t(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            drawn[size_t(y) * w + x] = linuxDrawing.at(x, y) != background.at(x, y);
    // Widened along the rows, then along the columns.
    std::vector<bool> wide(drawn.size());
    // The assignment replaces the value instead of OR-ing into it. The loop condition stops at the
    // first hit, and that stop is what keeps a true from being overwritten by a later false.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int dx = -fringe; dx <= fringe && !wide[size_t(y) * w + x]; dx++)
                wide[size_t(y) * w + x] =
                    x + dx >= 0 && x + dx < w && drawn[size_t(y) * w + x + dx];
    std::vector<bool> nearby(drawn.size());
    // This pass reads wide, not drawn, so the two passes together fill the whole square and not
    // just a cross.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int dy = -fringe; dy <= fringe && !nearby[size_t(y) * w + x]; dy++)
                nearby[size_t(y) * w + x] =
                    y + dy >= 0 && y + dy < h && wide[size_t(y + dy) * w + x];
    return nearby;
}

bool sameSize(const Picture& a, const Picture& b)
{
    return a.width == b.width && a.height == b.height;
}
} // namespace

// If startup fails, token stays 0, and read and write then return false without calling GDI+.
PictureFiles::PictureFiles()
{
    GdiplusStartupInput input;
    ULONG_PTR started = 0;
    if (GdiplusStartup(&started, &input, nullptr) == Ok)
        token = started;
}

// Shuts down only a session that started. Copying is deleted, so each startup gets exactly one
// shutdown.
PictureFiles::~PictureFiles()
{
    if (token)
        GdiplusShutdown(token);
}

// Loads the file and locks it converted to 32-bit ARGB. It copies row by row using Stride, because
// locked rows may be padded. The picture is changed only when the lock succeeds, and the bitmap is
// disposed either way.
bool PictureFiles::read(const std::string& path, Picture& picture)
{
    GpBitmap* bitmap = nullptr;
    if (!token || GdipCreateBitmapFromFile(widePath(path).c_str(), &bitmap) != Ok)
        return false;
    UINT width = 0;
    UINT height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    const GpRect all(0, 0, INT(width), INT(height));
    BitmapData data = {};
    const bool locked = GdipBitmapLockBits(bitmap, &all, ImageLockModeRead,
                                           PixelFormat32bppARGB, &data) == Ok;
    if (locked)
    {
        picture.width = int(width);
        picture.height = int(height);
        picture.pixels.resize(size_t(width) * height);
        for (UINT y = 0; y < height; y++)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const unsigned char*>(data.Scan0) + size_t(y) * data.Stride);
            for (UINT x = 0; x < width; x++)
                picture.pixels[size_t(y) * width + x] = row[x] & 0xffffff;
        }
        GdipBitmapUnlockBits(bitmap, &data);
    }
    GdipDisposeImage(bitmap);
    return locked;
}

// Copies the pixels and sets each alpha byte to 0xff. A Picture's pixels have a zero top byte,
// which in ARGB would mean fully transparent. Rows are packed, so the stride is width*4. An empty
// picture returns false.
bool PictureFiles::write(const std::string& path, const Picture& picture)
{
    CLSID encoder;
    if (!token || picture.width <= 0 || picture.height <= 0 || !pngEncoder(encoder))
        return false;
    std::vector<uint32_t> opaque(picture.pixels);
    for (uint32_t& pixel : opaque)
        pixel |= 0xff000000u;
    GpBitmap* bitmap = nullptr;
    // The bitmap uses opaque's memory, so opaque has to outlive it; the bitmap is disposed before
    // opaque goes out of scope.
    if (GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4,
                                  PixelFormat32bppARGB,
                                  reinterpret_cast<BYTE*>(opaque.data()), &bitmap) != Ok)
        return false;
    const bool written =
        GdipSaveImageToFile(bitmap, widePath(path).c_str(), &encoder, nullptr) == Ok;
    GdipDisposeImage(bitmap);
    return written;
}

bool PictureComparison::matches() const
{
    // With 1000 view pixels this allows 30 unmatched pixels in each direction. With no view pixels
    // it allows none. Background pixels must agree exactly.
    const long allowed = long((1 - kMatchedShare) * double(viewPixels));
    return sameSize && backgroundDifferences == 0 && unmatchedWindows <= allowed &&
           unmatchedLinux <= allowed;
}

std::string PictureComparison::describe() const
{
    std::ostringstream text;
    // A size mismatch reports only that, since none of the counts were taken.
    if (!sameSize)
        return "the pictures differ in size";
    text << backgroundDifferences << " of " << backgroundPixels
         << " background pixels differ; nearby the views " << unmatchedWindows << " of "
         << viewPixels << " Windows pixels and " << unmatchedLinux
         << " Linux pixels find no match (at most " << long((1 - kMatchedShare) * viewPixels)
         << " may)";
    return text.str();
}

PictureComparison comparePictures(const Picture& windows, const Picture& linuxDrawing,
                                  const Picture& background)
{
    // All three pictures must share one non-empty size. Otherwise only sameSize is false, every
    // count stays 0, and matches() returns false.
    PictureComparison result;
    result.sameSize = sameSize(windows, linuxDrawing) && sameSize(linuxDrawing, background) &&
                      windows.width > 0 && windows.height > 0;
    if (!result.sameSize)
        return result;
    // The mask comes from the Linux drawing alone. Each pixel is counted either as background or
    // as a view pixel, never both, so backgroundPixels plus viewPixels equals width times height.
    const std::vector<bool> nearby = nearViews(linuxDrawing, background);
    for (int y = 0; y < windows.height; y++)
        for (int x = 0; x < windows.width; x++)
        {
            if (!nearby[size_t(y) * windows.width + x])
            {
                result.backgroundPixels++;
                result.backgroundDifferences += windows.at(x, y) != linuxDrawing.at(x, y);
                continue;
            }
            result.viewPixels++;
            // The search runs both ways, so it catches something that only the Windows drawing
            // shows as well as something that only the Linux drawing shows.
            result.unmatchedWindows += !matchesNear(windows.at(x, y), linuxDrawing, x, y);
            result.unmatchedLinux += !matchesNear(linuxDrawing.at(x, y), windows, x, y);
        }
    return result;
}

Picture differencePicture(const Picture& windows, const Picture& linuxDrawing)
{
    Picture difference = linuxDrawing;
    // If the sizes differ, the result is an unchanged copy of the Linux drawing.
    if (!sameSize(windows, linuxDrawing))
        return difference;
    for (size_t i = 0; i < difference.pixels.size(); i++)
        difference.pixels[i] = windows.pixels[i] != linuxDrawing.pixels[i]
                                   ? 0xffffffu
                                   : (linuxDrawing.pixels[i] >> 2) & 0x3f3f3fu;
    return difference;
}

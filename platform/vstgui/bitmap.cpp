// CBitmap: a picture from the library's embedded PNG resources, found by name.
#include "vstgui/bitmap.h"

#include "vstgui/drawcontext.h"

#include "os/embeddedresources.h"

#include <cstring>

namespace
{
// The eight bytes every PNG file begins with.
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t readBigEndian(const unsigned char* bytes)
{
    // Most significant byte first: the bytes 00 00 01 00 give 256.
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
           uint32_t(bytes[3]);
}
} // namespace

bool readPngSize(const unsigned char* data, size_t size, CCoord& width, CCoord& height)
{
    // Signature, then the header chunk: length, "IHDR", width, height.
    if (!data || size < 24 || std::memcmp(data, kPngSignature, 8) != 0 ||
        std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    width = readBigEndian(data + 16);
    height = readBigEndian(data + 20);
    return true;
}

CBitmap::CBitmap(const CResourceDescription& description) : name(description.getName())
{
    const EmbeddedResource* resource = findEmbeddedResource(description.getName());
    // When the resource is missing or not a PNG, the size stays 0 x 0 and pngData stays null,
    // since readPngSize writes the size only on success.
    if (resource && readPngSize(resource->data, resource->size, width, height))
    {
        pngData = resource->data;
        pngSize = resource->size;
    }
}

CBitmap::CBitmap(CCoord width, CCoord height) : width(width), height(height) {}

void CBitmap::draw(CDrawContext* context, const CRect& dest, const CPoint& offset, float alpha)
{
    CRect clip;
    context->getClipRect(clip);
    // Nothing is drawn when dest lies wholly outside the clip.
    if (dest.rectOverlap(clip))
        context->drawBitmap(this, dest, offset, alpha);
}

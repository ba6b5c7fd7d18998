// CBitmap: a picture from the library's embedded PNG resources, found by name.
#pragma once

#include "vstgui/baseobject.h"
#include "vstgui/geometry.h"

#include <cstddef>
#include <string>

class CDrawContext;

// Names a resource; pictures are found by name, a number names "<id>.png".
class CResourceDescription
{
public:
    CResourceDescription(const char* name) : name(name ? name : "") {}
    CResourceDescription(int32_t id) : name(std::to_string(id) + ".png") {}

    const char* getName() const { return name.c_str(); }

private:
    std::string name;
};

class CBitmap : public CBaseObject
{
public:
    // A picture that is not among the resources, or is no PNG, is 0 x 0.
    explicit CBitmap(const CResourceDescription& description);
    // A blank picture of that size.
    CBitmap(CCoord width, CCoord height);

    CCoord getWidth() const { return width; }
    CCoord getHeight() const { return height; }
    const char* getName() const { return name.c_str(); }
    // The encoded PNG for the painter; null for a blank picture.
    const unsigned char* getPngData() const { return pngData; }
    size_t getPngSize() const { return pngSize; }

    // Draws the part of the picture that starts at offset into dest, when dest shows.
    void draw(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint(0, 0),
              float alpha = 1.f);

    CLASS_METHODS(CBitmap, CBaseObject)

private:
    std::string name;
    const unsigned char* pngData = nullptr;
    size_t pngSize = 0;
    CCoord width = 0;
    CCoord height = 0;
};

// Reads the size from a PNG file's header; false when the bytes are no PNG.
bool readPngSize(const unsigned char* data, size_t size, CCoord& width, CCoord& height);

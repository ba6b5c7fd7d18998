// GalleryFixture: a frame measured with cairo's fonts whose whole picture is written as a
// PNG file into the build folder's gallery, to be looked at; ColourPanel to lay under it.
#pragma once

#include "cairocleanup.h"
#include "vstgui/cairo/cairofontmetrics.h"
#include "vstgui/cairo/cairopainter.h"
#include "vstgui/drawcontext.h"
#include "vstgui/frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A view filled with one colour, standing in for the picture under the controls.
class ColourPanel : public CView
{
public:
    ColourPanel(const CRect& size, const CColor& color) : CView(size), color(color) {}
    void draw(CDrawContext* context) override
    {
        context->setFillColor(color);
        context->drawRect(size, kDrawFilled);
        setDirty(false);
    }

private:
    const CColor color;
};

class GalleryFixture : public ::testing::Test
{
protected:
    GalleryFixture() { setFontMetrics(&metrics); }
    ~GalleryFixture() override
    {
        setFontMetrics(nullptr);
        if (frame)
            frame->forget();
    }

    void newFrame(CCoord width, CCoord height)
    {
        frame = new CFrame(CRect(0, 0, width, height), nullptr, nullptr);
    }
    void write(const char* name)
    {
        const std::filesystem::path folder(QN_GALLERY_DIR);
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(writeFramePng(frame, path.c_str())) << path;
    }

    CairoFontMetrics metrics;
    CFrame* frame = nullptr;
};

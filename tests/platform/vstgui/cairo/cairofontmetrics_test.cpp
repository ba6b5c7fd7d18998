// Tests of the text measurement with cairo's fonts, shared by every editor of a library.
#include "vstgui/cairo/cairofontmetrics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
struct Measured
{
    const char* font;
    CCoord size;
    int32_t style;
    const char* text;
};

const Measured kTexts[] = {
    {"Arial", 10, 0, "-23.0 LUFS"},
    {"Arial", 14, kBoldFace, "Integrated"},
    {"Arial", 9, kItalicFace, "1:02:03"},
    {"Liberation Sans", 12, kBoldFace | kItalicFace, "+2.1 dB TP"},
    {"No Such Family", 11, 0, "Hum freq 50.0Hz"},
};

struct Widths
{
    CCoord width;
    CCoord ascent;
    CCoord lineHeight;
    bool operator==(const Widths& other) const
    {
        return width == other.width && ascent == other.ascent &&
               lineHeight == other.lineHeight;
    }
};

Widths measure(CairoFontMetrics& metrics, const Measured& text)
{
    Widths measured{};
    measured.width = metrics.stringWidth(text.font, text.size, text.style, text.text);
    metrics.lineMetrics(text.font, text.size, text.style, measured.ascent,
                        measured.lineHeight);
    return measured;
}
} // namespace

// A host may show one library's editors on several of its UI threads at once; they measure
// through the library's one context, which an editor shown earlier has already made.
TEST(CairoFontMetrics, EditorsOnTwoThreadsMeasureThroughTheSharedContextAtOnce)
{
    CairoFontMetrics metrics;
    std::vector<Widths> expected;
    for (const Measured& text : kTexts)
        expected.push_back(measure(metrics, text));
    constexpr size_t kCount = sizeof(kTexts) / sizeof(kTexts[0]);
    std::atomic<int> wrong{0};
    auto measureMany = [&](size_t offset) {
        for (int round = 0; round < 400; round++)
            for (size_t i = 0; i < kCount; i++)
            {
                const size_t which = (i + offset) % kCount;
                wrong += !(measure(metrics, kTexts[which]) == expected[which]);
            }
    };
    std::thread first(measureMany, 0);
    std::thread second(measureMany, 2);
    first.join();
    second.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(expected[1].width, expected[0].width / 2) << "the texts were measured";
}

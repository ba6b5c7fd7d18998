// The checks every plug-in's editor passes: its window, furniture, open and close, and the
// path from a control to the host. Each plug-in's test program links them and instantiates
// EditorPattern with what its window looks like; the plug-in is made by its factory.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

struct EditorPatternCase
{
    const char* name;
    int width;
    int height;
    // What the version label shows.
    const char* versionText;
    // The page the info button opens (a file beside the library); null without a button.
    const char* page;
};

inline std::ostream& operator<<(std::ostream& out, const EditorPatternCase& c)
{
    return out << c.name;
}

class EditorPattern : public ::testing::TestWithParam<EditorPatternCase>
{
};

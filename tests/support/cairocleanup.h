// Frees cairo's and fontconfig's caches when a test program ends, so that the leak checker
// sees only what the program itself lost. Include it in one test file of a program that
// draws text with cairo.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

class CairoCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

inline ::testing::Environment* const kCairoCleanup =
    ::testing::AddGlobalTestEnvironment(new CairoCleanup);

// artwork: draws every plug-in's pictures into OUTDIR/QN_Name/ (the committed resources/).
#include "catalogue.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: artwork OUTDIR\n");
        return 2;
    }
    const bool written = artwork::writeCatalogue(argv[1]);
    // Release the font caches, so that leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return written ? 0 : 1;
}

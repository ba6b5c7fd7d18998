// Catalogue: which pictures each plug-in's resource folder holds, and writing them.
#include "catalogue.h"

#include "layouts.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace artwork
{
// Each entry holds a background, whose folder names the subfolder, then knob strips and button
// pictures. Shared pictures such as the info button are written again into every folder that lists
// them.
const std::vector<PluginPictures> kCatalogue = {
    {&kOrvalisBackground, {}, {&kStartButton, &kResetButton, &kSyncButton, &kInfoButton}},
    {&kTessalyBackground, {}, {&kStartButton, &kResetButton, &kSyncButton}},
    {&kBrennowBackground, {&kSmallKnob}, {&kSwitch, &kInfoButton}},
    {&kKalvettiBackground, {&kLargeKnob}, {&kInfoButton}},
    {&kDunmaraBackground, {&kSmallKnob}, {&kSwitch, &kInfoButton}},
    {&kFerravelBackground, {}, {&kInfoButton}},
};

namespace
{
bool write(const Canvas& canvas, const std::string& path)
{
    if (canvas.writePng(path))
        return true;
    std::fprintf(stderr, "artwork: cannot write %s\n", path.c_str());
    return false;
}

bool writePlugin(const PluginPictures& plugin, const std::string& folder)
{
    std::error_code error;
    // The error-code overload does not throw, and a folder that already exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "artwork: cannot create %s\n", folder.c_str());
        return false;
    }
    // The background goes first, then knobs, then buttons. The first failure stops the rest and
    // leaves the files already written in place.
    const Background& background = *plugin.background;
    Canvas gui(background.width, background.height);
    drawBackground(gui, background);
    if (!write(gui, folder + "/gui.png"))
        return false;
    for (const KnobStrip* strip : plugin.knobs)
    {
        // Frames stack downwards, so the small knob needs 80 by 80 × 65 = 5200 pixels.
        Canvas canvas(strip->size, strip->size * strip->frames);
        drawKnobStrip(canvas, *strip);
        if (!write(canvas, folder + "/" + strip->name))
            return false;
    }
    for (const ButtonPicture* button : plugin.buttons)
    {
        // Two frames stacked: off on top, on below.
        Canvas canvas(button->width, 2 * button->frameHeight);
        drawButtonPicture(canvas, *button);
        if (!write(canvas, folder + "/" + button->name))
            return false;
    }
    return true;
}
} // namespace

bool writeCatalogue(const std::string& folder)
{
    for (const PluginPictures& plugin : kCatalogue)
    {
        // Plug-ins are written in table order, and one failure skips all the plug-ins after it.
        if (!writePlugin(plugin, folder + "/" + plugin.background->folder))
            return false;
    }
    return true;
}
} // namespace artwork

// Catalogue: which pictures each plug-in's resource folder holds, and writing them.
#pragma once

#include "backgrounds.h"
#include "buttons.h"
#include "knobs.h"

#include <string>
#include <vector>

namespace artwork
{
struct PluginPictures
{
    const Background* background; // "gui.png"
    std::vector<const KnobStrip*> knobs;
    std::vector<const ButtonPicture*> buttons;
};

extern const std::vector<PluginPictures> kCatalogue;

// Writes every plug-in's pictures into folder/QN_Name/; false after the first failure.
bool writeCatalogue(const std::string& folder);
} // namespace artwork

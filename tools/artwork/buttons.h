// Two-state pictures: switches and buttons, the released or off state on top.
#pragma once

#include "canvas.h"

namespace artwork
{
enum class ButtonShape
{
    Square, // a small latching switch
    Round,  // the info button
    Wide    // the meters' transport buttons
};

enum class Glyph
{
    Lamp,
    Info,
    Play,
    Reset,
    Link
};

struct ButtonPicture
{
    const char* name;
    int width;
    int frameHeight; // the picture holds two frames of this height
    ButtonShape shape;
    Glyph glyph;
};

extern const ButtonPicture kSwitch;
extern const ButtonPicture kInfoButton;
extern const ButtonPicture kStartButton;
extern const ButtonPicture kResetButton;
extern const ButtonPicture kSyncButton;

void drawButtonPicture(const Canvas& canvas, const ButtonPicture& picture);
} // namespace artwork

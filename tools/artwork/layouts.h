// Layouts: where each editor's background puts its panels, displays and captions.
#pragma once

#include "backgrounds.h"

namespace artwork
{
extern const Background kOrvalisBackground;
extern const Background kTessalyBackground;
extern const Background kBrennowBackground;
extern const Background kKalvettiBackground;
extern const Background kDunmaraBackground;
extern const Background kFerravelBackground;
} // namespace artwork

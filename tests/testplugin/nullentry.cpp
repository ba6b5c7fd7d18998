// A plug-in library whose factory creates nothing: its entry must hand the host null.
#include "audioeffect.h"

AudioEffect* createEffectInstance(audioMasterCallback)
{
    return nullptr;
}

// The library entry every VST 2.4 host calls: VSTPluginMain, exported a second time as main.
#include "audioeffect.h"

#include <new>

#if defined(_WIN32)
#include <windows.h>
#define VST_EXPORT extern "C" __declspec(dllexport)

// The module that holds this plug-in's pictures.
void* hInstance = nullptr;

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD, LPVOID)
{
    hInstance = module;
    return TRUE;
}
#else
#define VST_EXPORT extern "C" __attribute__((visibility("default")))
#endif

VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    if (!audioMaster || !audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0))
        return nullptr;
    // A host is C code: nothing may unwind into it.
    try
    {
        AudioEffect* effect = createEffectInstance(audioMaster);
        return effect ? effect->getAeffect() : nullptr;
    }
    catch (...)
    {
        return nullptr;
    }
}

#if !defined(_WIN32)
// C++ reserves ::main for programs, so the alias is made at the symbol level.
VST_EXPORT AEffect* vstPluginMainAlias(audioMasterCallback audioMaster) __asm__("main");
AEffect* vstPluginMainAlias(audioMasterCallback audioMaster)
{
    return VSTPluginMain(audioMaster);
}
#endif

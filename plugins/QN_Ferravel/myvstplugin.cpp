// CMyVSTPlugin of QN_Ferravel: stereo source placement as a VST 2.4 effect, with presets.
#include "myvstplugin.h"

#include "myvsteditor.h"

#include "parametertable.h"

namespace Ferravel
{
namespace
{
// One row per Parameter in enum order, so a row's place is its parameter index; each source's
// azimuth and elevation span -60..60 degrees, its switch 0..1 and its width 0..100 percent.
constexpr ParameterInfo kParameters[kNumParams] = {
    {"Azi L", "deg", -60.f, 60.f, -30.f, "%2.1f"},
    {"Elev L", "deg", -60.f, 60.f, 0.f, "%2.1f"},
    {"Active L", "", 0.f, 1.f, 1.f, "%2.0f"},
    {"Width L", "%", 0.f, 100.f, 0.f, "%2.0f"},
    {"Azi R", "deg", -60.f, 60.f, 30.f, "%2.1f"},
    {"Elev R", "deg", -60.f, 60.f, 0.f, "%2.1f"},
    {"Active R", "", 0.f, 1.f, 1.f, "%2.0f"},
    {"Width R", "%", 0.f, 100.f, 0.f, "%2.0f"},
};

struct Preset
{
    const char* name;
    float values[kNumParams]; // in the parameters' units
};

// Values follow the enum order: azimuth, elevation, active and width of the left source, then the
// right. The two mono presets switch one source off.
constexpr Preset kPresets[] = {
    {"Default", {-30, 0, 1, 0, 30, 0, 1, 0}},
    {"Elevated", {-30, 55, 1, 0, 30, 55, 1, 0}},
    {"Lowered", {-30, -55, 1, 0, 30, -55, 1, 0}},
    {"Wide base", {-55, 0, 1, 10, 55, 0, 1, 10}},
    {"Wide sources", {-30, 0, 1, 80, 30, 0, 1, 80}},
    {"Pseudo stereo", {0, 0, 1, 80, 0, 0, 1, 80}},
    {"Mono far left", {-55, 0, 1, 10, 30, 0, 0, 0}},
    {"Mono far right", {-30, 0, 0, 0, 55, 0, 1, 10}},
};
} // namespace

// The processor's input and output counts are the host's, narrowed to int8_t.
CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                           VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams)
    : CProcessorPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams,
                       static_cast<int8_t>(numInputs), static_cast<int8_t>(numOutputs))
{
    config->setIdentity(vstFourCC('Q', 'N', 'F', 'V'), "QN_Ferravel");
    setParameterTable(*config, kParameters, kNumParams);
    // Presets take program numbers 0 to 7 in table order.
    int32_t program = 0;
    for (const Preset& preset : kPresets)
        config->setProgramInfo(program++, preset.name, preset.values);
    init();
    // Last: the editor hands itself to the SDK base, which owns it.
    new CMyVSTEditor(this);
}

CMyVSTPlugin::~CMyVSTPlugin() = default;

// Example: index 7, kWidthR, gives source 1 and place 3, kWidthL, so the right source's width is
// set from its normalised value.
void CMyVSTPlugin::applyParameter(VstInt32 index, float normalised, float v)
{
    const int8_t source = static_cast<int8_t>(index / kParamsPerSource);
    // The left source's indices are also the places within either source's four.
    switch (index % kParamsPerSource)
    {
    case kAzimuthL:
        setAzimuth(v, source);
        break;
    case kElevationL:
        setElevation(v, source);
        break;
    case kActiveL:
        // The switch counts as on above the middle of its range, whatever value the host stores.
        setActive(normalised > 0.5f, source);
        break;
    case kWidthL:
        // The share is the normalised value: 80 % is 0.8.
        setWidth(normalised, source);
        break;
    default:
        break;
    }
}
} // namespace Ferravel

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    // Two inputs and two outputs, one source for each input.
    return new Ferravel::CMyVSTPlugin(audioMaster, 2, 2, Ferravel::kNumPrograms,
                                      Ferravel::kNumParams);
}

// A pass-through plug-in built like the deliverables, for testing the plug-in core and hosts.
#include "testplugin.h"

#include "parametertable.h"

#include "aeffectx.h"

namespace TestPlugin
{
namespace
{
// The order fixes the indexes: Gain is 0, Mode is 1 and Width is 2.
enum Parameter
{
    kGain,
    kMode,
    kWidth,
    kNumParams
};

constexpr ParameterInfo kParameters[kNumParams] = {
    {"Gain", "dB", -24.f, 24.f, 0.f, "%2.1f"},
    {"Mode", "", 0.f, 3.f, 1.f, "%2.0f"},
    {"Width", "%", 0.f, 200.f, 100.f, "%3.0f"},
};

// Values are in parameter units, in Parameter order.
struct Preset
{
    const char* name;
    float values[kNumParams];
};

constexpr Preset kPresets[] = {
    {"Unity", {0.f, 1.f, 100.f}},
    {"Quiet narrow", {-12.f, 0.f, 50.f}},
    {"Loud wide", {6.f, 3.f, 200.f}},
};
// One more program than there are presets. Program 0 is not set here, and the presets fill
// programs 1 to 3, making 4 in all.
constexpr int kNumPrograms = sizeof(kPresets) / sizeof(kPresets[0]) + 1;
} // namespace

CPassProcessor::CPassProcessor(int8_t numInputs, int8_t numOutputs)
    : CProcessor(numInputs, numOutputs)
{
}

void CPassProcessor::reset()
{
    // The counters and the stored settings let tests see what the plug-in class asked of the
    // processor.
    resetCount++;
}

void CPassProcessor::update()
{
    updateCount++;
}

void CPassProcessor::setGain(float dB)
{
    gain = dB;
}

void CPassProcessor::setMode(int newMode)
{
    mode = newMode;
}

void CPassProcessor::setHostPlaying(bool playing)
{
    hostPlaying = playing;
}

CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                           VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams,
                           bool meterVariant)
    : CProcessorPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams,
                       static_cast<int8_t>(numInputs), static_cast<int8_t>(numOutputs)),
      meterVariant(meterVariant)
{
    config->setIdentity(vstFourCC('Q', 'N', 'T', meterVariant ? 'M' : 'P'),
                        meterVariant ? "QN_TestMeter" : "QN_TestPass");
    setParameterTable(*config, kParameters, kNumParams);
    // Preset i goes to program i + 1, so "Loud wide" (i = 2) becomes program 3.
    for (int i = 0; i < kNumPrograms - 1; i++)
        config->setProgramInfo(i + 1, kPresets[i].name, kPresets[i].values);
    init();
}

CMyVSTPlugin::~CMyVSTPlugin() = default;

// Only the unit value is used. Width has no case, so changing it reaches nothing in the processor.
void CMyVSTPlugin::applyParameter(VstInt32 index, float, float v)
{
    switch (index)
    {
    case kGain:
        setGain(v);
        break;
    case kMode:
        // Mode is rounded to the nearest whole number: 1.4 gives 1 and 1.6 gives 2.
        setMode(static_cast<int>(v + 0.5f));
        break;
    default:
        break;
    }
}

void CMyVSTPlugin::applyReset()
{
    // Only the pass variant resets its processor; the meter variant keeps its state.
    if (!meterVariant)
        CPassProcessor::reset();
}

void CMyVSTPlugin::processReplacing(float** inputs, float** outputs, VstInt32 frames)
{
    // Pending parameter changes are applied at the start of each block, before any audio is
    // handled.
    applyPendingChanges();
    if (meterVariant)
    {
        VstTimeInfo* time = getTimeInfo(kVstTransportPlaying);
        // A null reply from the host counts as not playing.
        setHostPlaying(time && (time->flags & kVstTransportPlaying));
    }
    CPassProcessor::processReplacing(inputs, outputs, frames);
}

} // namespace TestPlugin

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
#if defined(QN_TEST_METER_VARIANT)
    // One source builds two libraries. The macro chooses the variant at compile time.
    const bool meterVariant = true;
#else
    const bool meterVariant = false;
#endif
    return new TestPlugin::CMyVSTPlugin(audioMaster, 2, 2, TestPlugin::kNumPrograms,
                                        TestPlugin::kNumParams, meterVariant);
}

// CLoudnessPlugin: the plug-in class both loudness meters share around the loudness engine.
#include "loudnessplugin.h"

// The processor base also receives the input count, narrowed to int8_t.
CLoudnessPlugin::CLoudnessPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                                 VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams)
    : CProcessorPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams,
                       static_cast<int8_t>(numInputs))
{
}

CLoudnessPlugin::~CLoudnessPlugin() = default;

void CLoudnessPlugin::processReplacing(float** inputs, float** outputs, VstInt32 frames)
{
    // The transport state is taken before every block, so the block processed next sees the host's
    // current play state.
    setHostPlaying(LoudnessMeter::isHostPlaying(*this));
    CProcessorPlugin::processReplacing(inputs, outputs, frames);
}

void CLoudnessPlugin::setParameter(VstInt32 index, float value)
{
    const bool reset = LoudnessMeter::asksForReset(index, value);
    // The count rises before the base stores and passes on the 1, so an editor reacting to that 1
    // already finds the new count.
    if (reset)
        resetCount.fetch_add(1);
    CVSTPlugin::setParameter(index, value);
    if (reset)
    {
        // The value is stored as 0 and the editor is told, so the button reads released and a
        // later 1 counts as a new reset.
        storeParameter(LoudnessMeter::kReset, 0.f);
        tellEditor(LoudnessMeter::kReset, 0.f);
    }
}

uint32_t CLoudnessPlugin::getResetCount() const
{
    // The counter is atomic, so the editor can read it while the host thread increments it.
    return resetCount.load();
}

void CLoudnessPlugin::applyParameter(VstInt32 index, float normalised, float unitValue)
{
    LoudnessMeter::applyParameter(*this, index, normalised, unitValue);
}

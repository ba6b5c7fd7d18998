// CLoudnessPlugin: the plug-in class both loudness meters share around the loudness engine.
#pragma once

#include "loudnessmeter.h"
#include "orvalis.h"
#include "processorplugin.h"

#include <atomic>
#include <cstdint>

class CLoudnessPlugin : public CProcessorPlugin<COrvalis>
{
public:
    CLoudnessPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                    VstInt32 numPrograms, VstInt32 numParams);
    ~CLoudnessPlugin() override;

    // Whether the host plays, then the block as every processor plug-in runs it.
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
    // "Reset" is momentary: it clears once, and the stored value falls back to 0 at once.
    void setParameter(VstInt32 index, float value) override;
    // How many times "Reset" has asked to clear the measurement (from the window or the
    // host), counted before the editor hears of it; from any thread. The stored value of
    // "Reset" cannot tell: it is 0 again at once, and a program or an opening window hands
    // the editor that 0 without any reset.
    uint32_t getResetCount() const;

protected:
    // "Mode", "Process", "Reset" and "Hostsync".
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
    // The measurement outlives suspend and resume: only "Reset" clears it.
    void applyReset() override {}

private:
    std::atomic<uint32_t> resetCount{0};
};

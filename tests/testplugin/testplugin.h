// A pass-through plug-in built like the deliverables, for testing the plug-in core and hosts.
#pragma once

#include "processor.h"
#include "processorplugin.h"

namespace TestPlugin
{
// Passes audio through and counts what the plug-in class asks of it.
class CPassProcessor : public CProcessor
{
public:
    CPassProcessor(int8_t numInputs, int8_t numOutputs);

    void reset() override;
    void update() override;

    void setGain(float dB);
    void setMode(int mode);
    void setHostPlaying(bool playing);

    int resetCount = 0;
    int updateCount = 0;
    float gain = 0.f;
    int mode = 0;
    bool hostPlaying = false;
};

class CMyVSTPlugin : public CProcessorPlugin<CPassProcessor>
{
public:
    // The meter variant keeps its state over suspend and resume and reads the host's
    // transport; the other clears its processor on both.
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams, bool meterVariant);
    ~CMyVSTPlugin() override;

    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;

    using CVSTPlugin::applyPendingChanges;
    using CVSTPlugin::config;

protected:
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
    void applyReset() override;

private:
    const bool meterVariant;
};
} // namespace TestPlugin

// CProcessorPlugin: a plug-in class that runs one processor on the host's audio thread.
#pragma once

#include "processor.h"
#include "vstplugin.h"

#include <cstdint>

// Each block first applies the host's changes since the last one (parameters, the rate, the
// clearing after suspend and resume), then runs the processor over it.
template <class Processor> class CProcessorPlugin : public CVSTPlugin, public Processor
{
public:
    // The host's rate, handed to the audio thread, rather than the processor's own setter.
    using CVSTPlugin::setSampleRate;

    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override
    {
        applyPendingChanges();
        Processor::processReplacing(inputs, outputs, frames);
    }

protected:
    // The processor is made from the arguments after the plug-in's own.
    template <class... ProcessorArguments>
    CProcessorPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                     VstInt32 numPrograms, VstInt32 numParams, ProcessorArguments... arguments)
        : CVSTPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams),
          Processor(arguments...)
    {
    }

    void applySampleRate(float rate) override { Processor::setSampleRate(rate); }
    void applyReset() override { Processor::reset(); }
};

// CMyVSTPlugin of QN_Brennow: the hum remover as a VST 2.4 effect.
#pragma once

#include "brennow.h"
#include "brennowparameters.h"
#include "processorplugin.h"

namespace Brennow
{
constexpr VstInt32 kNumPrograms = 32;

class CMyVSTPlugin : public CProcessorPlugin<CBrennow>
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

protected:
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
};
} // namespace Brennow

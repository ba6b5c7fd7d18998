// CMyVSTEditor of QN_Tessaly: the compact loudness meter's window.
#pragma once

#include "loudnesseditor.h"

namespace Tessaly
{
// Bar meters of momentary and short-term loudness and of the two channels' true peaks;
// read-outs of the short-term and integrated loudness, the loudness range and the measuring
// time; the scale menu; Start, Sync and Reset.
class CMyVSTEditor : public CLoudnessEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);

protected:
    // Only the version, without the name.
    void getVersion(char* text) override;
    void addControls(CFrame* frame) override;
    void clearControls() override;
    void showReadings(const LoudnessScale& scale) override;

private:
    CTextLabel* shortTermLabel = nullptr;
};
} // namespace Tessaly

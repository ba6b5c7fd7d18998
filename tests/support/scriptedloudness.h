// ScriptedLoudness: a loudness meter's plug-in class whose engine reports readings that a
// test sets, so that the editor's read-outs can be checked for exact values.
#pragma once

#include "orvalis.h"

#include "sharedseries.h"

#include <algorithm>
#include <utility>
#include <vector>

// What the engine reports; -160 stands for no value, true peaks are linear.
struct LoudnessReadings
{
    float momentary = -160.f;
    float shortTerm = -160.f;
    float maxMomentary = -160.f;
    float maxShortTerm = -160.f;
    float integrated = -160.f;
    float range = -160.f;
    float rangeLow = -160.f;
    float rangeHigh = -160.f;
    bool belowRelativeGate = false;
    bool belowAbsoluteGate = false;
    float elapsed = 0.f;
    float maxTruePeak = 1e-8f;
    float truePeakLevel[COrvalis::kMaxChannels] = {1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f};
    float truePeakHold[COrvalis::kMaxChannels] = {1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f};
    std::vector<float> history;
};

template <class Plugin> class ScriptedLoudness : public Plugin
{
public:
    template <class... Arguments>
    explicit ScriptedLoudness(Arguments... arguments) : Plugin(arguments...)
    {
    }

    // The readings of a completed block: the editor takes them at its next idle. As the
    // engine's, the history stays in one place, where the window reads it.
    void deliver(const LoudnessReadings& next)
    {
        readings = next;
        for (int32_t i = 0; i < getHistoryLength(); i++)
            sharedHistory[i].store(readings.history[i]);
        fresh = true;
    }

    float getMomentary() override { return readings.momentary; }
    float getShortTerm() override { return readings.shortTerm; }
    float getMaxMomentary() override { return readings.maxMomentary; }
    float getMaxShortTerm() override { return readings.maxShortTerm; }
    float getIntegrated() override { return readings.integrated; }
    float getLoudnessRange() override { return readings.range; }
    float getRangeLow() override { return readings.rangeLow; }
    float getRangeHigh() override { return readings.rangeHigh; }
    bool isBelowRelativeGate() override { return readings.belowRelativeGate; }
    bool isBelowAbsoluteGate() override { return readings.belowAbsoluteGate; }
    const std::atomic<float>* getHistory() override { return sharedHistory.data(); }
    int32_t getHistoryLength() override
    {
        return std::min(static_cast<int32_t>(readings.history.size()), COrvalis::kHistoryLength);
    }
    float getElapsedTime() override { return readings.elapsed; }
    float getSecondsPerBlock() override { return 0.1f; }
    float getMaxTruePeak() override { return readings.maxTruePeak; }
    float getTruePeakHold(int32_t channel) override { return readings.truePeakHold[channel]; }
    float getTruePeakLevel(int32_t channel) override { return readings.truePeakLevel[channel]; }
    bool takeNewData() override { return std::exchange(fresh, false); }

    LoudnessReadings readings;

private:
    SharedSeries sharedHistory = SharedSeries(COrvalis::kHistoryLength);
    bool fresh = false;
};

// COrvalis: loudness engine: momentary, short-term, gated integrated loudness, range, true peak.
#pragma once

#include "biquad.h"
#include "ispdetector.h"
#include "processor.h"
#include "vu.h"

#include <atomic>
#include <cstdint>
#include <memory>

// Measures up to six channels (left, right, centre, LFE, left and right surround) and passes
// the audio through unchanged. Every 100 ms of audio completes a block: momentary (last 4
// blocks) and short-term (last 30) loudness follow the audio at all times; while measuring
// runs (and, with host sync, while the host plays) the short-term value joins a two-hour
// history and histograms of 0.1-LU bins, from which the gated integrated loudness and the
// loudness range follow at a fixed cost per block.
//
// Threads: the audio thread processes; the editor polls the read-outs once takeNewData()
// says a block completed; settings may come from any thread. Every value shared between
// threads is a relaxed atomic, every entry of the history too. Clearing the measurement
// from a settings thread is only requested and carried out by the audio thread at the start
// of its next process call, so that a block is never computed on half-cleared state. A
// sample-rate change, which hosts make while not processing, redesigns and clears at once.
class COrvalis : public CProcessor
{
public:
    explicit COrvalis(int8_t channelCount);
    ~COrvalis() override;

    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    void reset() override;
    void update() override;

    virtual void setRunning(bool run);
    virtual void setHostPlaying(bool playing);
    virtual void setHostSync(bool sync);
    virtual void setGating(bool on);
    virtual void setTruePeak(bool on);
    // Limited to 0..the channel count; channels switched off keep their state.
    virtual void setActiveChannels(int32_t count);
    // Clears every measurement at the start of the next process call.
    virtual void requestReset();

    // Loudness in LUFS (range in LU); kNoValue stands for no value yet.
    virtual float getMomentary();
    virtual float getShortTerm();
    virtual float getIntegrated();
    virtual float getLoudnessRange();
    virtual float getRangeLow();
    virtual float getRangeHigh();
    virtual float getMaxMomentary();
    virtual float getMaxShortTerm();
    virtual bool isBelowRelativeGate();
    virtual bool isBelowAbsoluteGate();
    // Short-term loudness of every counted block, read in place: entries below
    // getHistoryLength() are never rewritten until a reset. After one they are written again
    // from the first while a view may still read the old length; each entry is read and
    // written whole.
    virtual const std::atomic<float>* getHistory();
    virtual int32_t getHistoryLength();
    virtual float getElapsedTime();
    virtual float getSecondsPerBlock();
    // True peaks are linear; 1e-8 when off or for a channel not measured.
    virtual float getMaxTruePeak();
    virtual float getTruePeakHold(int32_t channel);
    // Also lets the channel's meter start to release (see CVu::readLevel).
    virtual float getTruePeakLevel(int32_t channel);
    // True once after every completed block.
    virtual bool takeNewData();

    static constexpr float kNoValue = -160.f;
    static constexpr int kMaxChannels = 6;
    static constexpr int kBins = 1201;
    static constexpr int kHistoryLength = 72000;

protected:
    virtual void onBlock();
    virtual void updateIntegrated();
    virtual void updateLoudnessRange();
    // 0.1-LU bin of -100..+20 LUFS, values outside in the end bins, NaN in bin 0.
    virtual int32_t loudnessToBin(float loudness);

private:
    enum Request : uint8_t
    {
        kResetRequest = 1,
        kRestartBlockRequest = 2
    };

    void carryOutRequests();
    // One chunk of the block's inputs into limitedSamples, limited once for both measures.
    void limitChunk(float** inputs, int8_t channels, int32_t start, int32_t count);
    void measureLoudness(int8_t channels, int32_t count);
    void measureTruePeak(int8_t channels, int32_t count);
    void completeBlock();
    bool isCounting();
    bool isMeasuredChannel(int32_t channel);
    struct BinSums
    {
        float power;
        int64_t count;
    };
    BinSums sumBins(const uint32_t* histogram, int32_t lo, int32_t hi);
    int32_t walkToCount(int32_t bin, int64_t& counted, int64_t target);

    std::atomic<bool> newData;
    std::atomic<int8_t> activeChannels;
    std::atomic<bool> running;
    std::atomic<bool> hostPlaying;
    std::atomic<bool> hostSync;
    std::atomic<bool> truePeakEnabled;
    std::atomic<float> relativeGate;
    std::atomic<float> absoluteGate;
    std::atomic<uint8_t> requests;
    std::unique_ptr<CBiQuad[]> shelfStages;
    std::unique_ptr<CBiQuad[]> highPassStages;
    std::unique_ptr<CISPDetector[]> truePeakDetectors;
    std::unique_ptr<CVu[]> peakMeters;
    int32_t samplesInBlock;
    int32_t blockLength;
    float blockScale;
    float blockSum;
    std::unique_ptr<float[]> ring;
    int32_t ringPosition;
    int32_t ringLength;
    std::unique_ptr<uint32_t[]> momentaryHistogram;
    std::unique_ptr<uint32_t[]> shortTermHistogram;
    std::unique_ptr<float[]> binPower;
    // The audio thread writes it once per block and never waits for a reader.
    static_assert(std::atomic<float>::is_always_lock_free, "the history needs lock-free floats");
    std::unique_ptr<std::atomic<float>[]> shortTermHistory;
    std::atomic<float> momentary;
    std::atomic<float> shortTerm;
    std::atomic<float> maxMomentary;
    std::atomic<float> maxShortTerm;
    std::atomic<float> integrated;
    std::atomic<float> loudnessRange;
    std::atomic<float> rangeLow;
    std::atomic<float> rangeHigh;
    std::atomic<int32_t> blockCount;
    std::atomic<bool> belowAbsoluteGate;
    std::atomic<bool> belowRelativeGate;
    std::unique_ptr<std::atomic<float>[]> truePeakHold;
    // Each channel's samples of the chunk being measured, one channel after the other.
    std::unique_ptr<float[]> limitedSamples;
};

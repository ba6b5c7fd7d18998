// COrvalis: loudness engine: momentary, short-term, gated integrated loudness, range, true peak.
#include "orvalis.h"

#include "denormal.h"
#include "limitsample.h"
#include "minmax.h"

#include <cmath>
#include <initializer_list>

namespace
{
constexpr auto kRelaxed = std::memory_order_relaxed;
// Linear true peak reported when nothing is measured, and each hold's value after reset.
constexpr float kNoPeak = 1e-8f;
// Added to every block-power sum so the logarithm never sees zero. A silent momentary reads 10
// log10(1e-16 / 4) - 0.691 ≈ -166.7 LUFS, below kNoValue.
constexpr float kSilence = 1e-16f;
constexpr float kSecondsPerBlock = 0.1f;
// 30 blocks of 0.1 s make the 3 s short-term window; the last 4 make the 0.4 s momentary one.
constexpr int32_t kRingLength = 30;
constexpr int32_t kMomentaryBlocks = 4;
// The block is measured this many samples at a time.
constexpr int32_t kChunk = 64;
// Left, right, centre, low-frequency effects, left surround, right surround.
constexpr float kChannelWeights[COrvalis::kMaxChannels] = {1.f, 1.f, 1.f, 0.f, 1.41f, 1.41f};

// 10 log10 of a mean-square power, the logarithm taken in double precision.
float powerToDb(float power)
{
    return 10.f * static_cast<float>(std::log10(static_cast<double>(power)));
}

// Power mean of `count` histogram values whose bin powers sum to `power`, in dB.
float meanDb(float power, int64_t count)
{
    // The count becomes a float before dividing. The result is in LUFS because binPower holds
    // 10^(L/10) without the -0.691 offset.
    return powerToDb(power / static_cast<float>(count));
}

float meanSquareToLoudness(float meanSquare)
{
    return powerToDb(meanSquare) - 0.691f;
}

float binLoudness(int32_t bin)
{
    // Bin 0 is -100 LUFS, bin 1000 is 0, bin 1200 (the last of kBins) is +20.
    return static_cast<float>(bin) * 120.f / 1200.f - 100.f;
}

template <typename T> void fill(T* values, int32_t count, T value)
{
    for (int32_t i = 0; i < count; i++)
        values[i] = value;
}
} // namespace

COrvalis::COrvalis(int8_t channelCount)
    : CProcessor(channelCount, channelCount),
      newData(false),
      activeChannels(channelCount),
      running(true),
      hostPlaying(false),
      hostSync(false),
      truePeakEnabled(true),
      relativeGate(0.f),
      absoluteGate(0.f),
      requests(0),
      shelfStages(new CBiQuad[channelCount]),
      highPassStages(new CBiQuad[channelCount]),
      truePeakDetectors(new CISPDetector[channelCount]),
      peakMeters(new CVu[channelCount]),
      samplesInBlock(0),
      blockLength(1),
      blockScale(1.f),
      blockSum(0.f),
      ring(new float[kRingLength]),
      ringPosition(0),
      ringLength(kRingLength),
      momentaryHistogram(new uint32_t[kBins]),
      shortTermHistogram(new uint32_t[kBins]),
      binPower(new float[kBins]),
      shortTermHistory(new std::atomic<float>[kHistoryLength]()),
      truePeakHold(new std::atomic<float>[channelCount]),
      limitedSamples(new float[channelCount * kChunk])
{
    // Bin 1000 gets power 1 and bin 900 (-10 LUFS) gets 0.1.
    for (int32_t b = 0; b < kBins; b++)
        binPower[b] = std::pow(10.f, 0.1f * binLoudness(b));
    // Gates go on, then update sets the filters and block length for the base's sample rate. reset
    // must follow, since the read-outs and blockCount are only set there.
    COrvalis::setGating(true);
    COrvalis::update();
    COrvalis::reset();
}

COrvalis::~COrvalis() = default;

void COrvalis::processReplacing(float** inputs, float** outputs, int32_t frames)
{
    carryOutRequests();
    // Read once per call, so every chunk of the call measures the same channels.
    const int8_t channels = activeChannels.load(kRelaxed);
    const bool truePeak = truePeakEnabled.load(kRelaxed);
    // Chunks of kChunk frames match limitedSamples, which holds one chunk per channel.
    for (int32_t done = 0; done < frames; done += kChunk)
    {
        const int32_t count = minInt(frames - done, kChunk);
        limitChunk(inputs, channels, done, count);
        measureLoudness(channels, count);
        if (truePeak)
            measureTruePeak(channels, count);
    }
    CProcessor::processReplacing(inputs, outputs, frames);
}

void COrvalis::limitChunk(float** inputs, int8_t channels, int32_t start, int32_t count)
{
    for (int8_t c = 0; c < channels; c++)
    {
        float* limited = &limitedSamples[c * kChunk];
        for (int32_t i = 0; i < count; i++)
            limited[i] = limitSample(inputs[c][start + i]);
    }
}

void COrvalis::carryOutRequests()
{
    // Acquire pairs with the release fetch_or in requestReset and setRunning. A reset also clears
    // the block under way, so it takes precedence over a restart.
    uint8_t pending = requests.exchange(0, std::memory_order_acquire);
    if (pending & kResetRequest)
        reset();
    else if (pending & kRestartBlockRequest)
    {
        // Only the partial block is dropped; the ring, histograms and history stay.
        samplesInBlock = 0;
        blockSum = 0.f;
    }
}

void COrvalis::measureLoudness(int8_t channels, int32_t count)
{
    for (int32_t s = 0; s < count; s++)
    {
        for (int8_t c = 0; c < channels; c++)
        {
            float x = denormalGuard(limitedSamples[c * kChunk + s]);
            shelfStages[c].process(&x);
            highPassStages[c].process(&x);
            // One sum over channels and frames: the LFE weight 0 drops that channel, and the
            // surrounds count 1.41 times. The block's mean square divides by frames only.
            blockSum = x * x * kChannelWeights[c] + blockSum;
        }
        samplesInBlock += 1;
        // A block boundary may fall inside a chunk, so blocks stay exactly blockLength frames
        // across chunks and calls.
        if (samplesInBlock >= blockLength)
            completeBlock();
    }
}

void COrvalis::completeBlock()
{
    // Mean square of the block: at 48 kHz, the sum over 4800 frames times 1/4800.
    ring[ringPosition] = blockSum * blockScale;
    samplesInBlock = 0;
    blockSum = 0.f;
    // Advanced before onBlock, which reads ringPosition - 1 as the block just stored. The wrap
    // comes only afterwards, so onBlock may see 30, which its index arithmetic handles.
    ringPosition += 1;
    onBlock();
    if (ringPosition >= ringLength)
        ringPosition = 0;
}

void COrvalis::measureTruePeak(int8_t channels, int32_t count)
{
    float peaks[kChunk];
    for (int8_t c = 0; c < channels; c++)
    {
        // The per-sample true peak: the detector is read after every sample.
        truePeakDetectors[c].processAndRead(&limitedSamples[c * kChunk], peaks, count);
        // Loaded and stored once per chunk, with the chunk's per-sample peaks folded in between.
        float hold = truePeakHold[c].load(kRelaxed);
        for (int32_t i = 0; i < count; i++)
            hold = maxFloat(hold, peaks[i]);
        truePeakHold[c].store(hold, kRelaxed);
        peakMeters[c].process(peaks, count);
    }
}

void COrvalis::onBlock()
{
    float sum = kSilence;
    for (int32_t i = 0; i < kMomentaryBlocks; i++)
    {
        int32_t k = ringPosition - 1 - i;
        // The index wraps backwards: with ringPosition 1 it reads entries 0, 29, 28 and 27.
        sum += ring[k < 0 ? k + ringLength : k];
    }
    // The mean of the four powers: four blocks at 0.01 give -20 - 0.691 = -20.691 LUFS.
    float m = meanSquareToLoudness(sum / static_cast<float>(kMomentaryBlocks));
    momentary.store(m, kRelaxed);
    maxMomentary.store(maxFloat(maxMomentary.load(kRelaxed), m), kRelaxed);

    sum = kSilence;
    // All 30 entries are summed, so for the first 3 s after a reset the zeros it left pull
    // short-term down.
    for (int32_t i = 0; i < ringLength; i++)
        sum += ring[i];
    float st = meanSquareToLoudness(sum / static_cast<float>(ringLength));
    shortTerm.store(st, kRelaxed);
    maxShortTerm.store(maxFloat(maxShortTerm.load(kRelaxed), st), kRelaxed);

    if (isCounting())
    {
        int32_t count = blockCount.load(kRelaxed);
        // Past 72000 blocks (2 h) entries are no longer stored, but the count and histograms go
        // on; getHistoryLength caps what readers see.
        if (count < kHistoryLength)
            shortTermHistory[count].store(st, kRelaxed);
        count += 1;
        // Release: a reader that sees the new length also sees the entry just written.
        blockCount.store(count, std::memory_order_release);
        // Integrated starts with the 4th counted block (elapsed 0.4 s), the range with the 30th (3
        // s).
        float elapsed = static_cast<float>(count) * kSecondsPerBlock;
        if (elapsed >= 0.4f)
        {
            // Each counted block adds its overlapping 0.4 s momentary value, so consecutive
            // entries share three blocks.
            momentaryHistogram[loudnessToBin(m)] += 1;
            updateIntegrated();
        }
        if (elapsed >= 3.f)
        {
            shortTermHistogram[loudnessToBin(st)] += 1;
            updateLoudnessRange();
        }
    }
    // Set on every completed block, counted or not.
    newData.store(true, kRelaxed);
}

bool COrvalis::isCounting()
{
    // Counting needs running, and with host sync also needs the host playing.
    return running.load(kRelaxed) && (!hostSync.load(kRelaxed) || hostPlaying.load(kRelaxed));
}

COrvalis::BinSums COrvalis::sumBins(const uint32_t* histogram, int32_t lo, int32_t hi)
{
    BinSums sums{0.f, 0};
    for (int32_t b = lo; b <= hi; b++)
    {
        // Each bin's count times its power; the count is summed in 64 bits.
        sums.power += static_cast<float>(histogram[b]) * binPower[b];
        sums.count += histogram[b];
    }
    return sums;
}

void COrvalis::updateIntegrated()
{
    float gate = absoluteGate.load(kRelaxed);
    float loudest = maxMomentary.load(kRelaxed);
    // No momentary value has reached the absolute gate, so no block can pass. With gating off the
    // gate equals kNoValue, which maxMomentary never falls below, so this never fires.
    if (gate > loudest)
    {
        belowAbsoluteGate.store(true, kRelaxed);
        belowRelativeGate.store(false, kRelaxed);
        integrated.store(kNoValue, kRelaxed);
        return;
    }
    // Bins above the loudest momentary value are empty, because maxMomentary covers every counted
    // block, so the sums stop there.
    int32_t hi = loudnessToBin(loudest);
    BinSums gated = sumBins(momentaryHistogram.get(), loudnessToBin(gate), hi);
    if (gated.count == 0)
    {
        integrated.store(kNoValue, kRelaxed);
        return;
    }
    // The relative gate is the power mean of the blocks above the absolute gate, minus 10 LU. A
    // mean of -20 gives -30, and the threshold is the higher of that and the absolute gate.
    float relative = meanDb(gated.power, gated.count) + relativeGate.load(kRelaxed);
    float threshold = maxFloat(relative, gate);
    float now = momentary.load(kRelaxed);
    // The flags compare the latest momentary value with each gate.
    belowAbsoluteGate.store(gate > now, kRelaxed);
    belowRelativeGate.store(threshold > now, kRelaxed);

    // A second pass over the bins at or above the threshold gives the integrated value.
    gated = sumBins(momentaryHistogram.get(), loudnessToBin(threshold), hi);
    integrated.store(gated.count == 0 ? kNoValue : meanDb(gated.power, gated.count), kRelaxed);
}

void COrvalis::updateLoudnessRange()
{
    // The range always uses -70 and -20 LU, whatever setGating says.
    const float gate = -70.f;
    float loudest = maxShortTerm.load(kRelaxed);
    if (gate > loudest)
        return;
    int32_t hi = loudnessToBin(loudest);
    BinSums gated = sumBins(shortTermHistogram.get(), loudnessToBin(gate), hi);
    if (gated.count == 0)
        return;
    float relative = meanDb(gated.power, gated.count) - 20.f;
    int32_t lo = loudnessToBin(maxFloat(relative, gate));
    int64_t n = sumBins(shortTermHistogram.get(), lo, hi).count;
    if (n == 0)
        return;

    int64_t counted = 0;
    // Targets are rounded to nearest: n = 200 gives 20 (10 %) and 190 (95 %). bin - 1 is the bin
    // that reached each target, and its loudness is taken.
    int32_t bin = walkToCount(lo, counted, static_cast<int64_t>(std::floor(n * 0.1f + 0.5f)));
    float low = binLoudness(bin - 1);
    // Continues from where the 10 % walk stopped, with counted carried over, so the histogram is
    // walked once.
    bin = walkToCount(bin, counted, static_cast<int64_t>(std::floor(n * 0.95f + 0.5f)));
    float high = binLoudness(bin - 1);
    rangeLow.store(low, kRelaxed);
    rangeHigh.store(high, kRelaxed);
    loudnessRange.store(high - low, kRelaxed);
}

// Walks up the short-term histogram until `counted` reaches the target; never past the
// top bin. Returns the bin after the one that reached it.
int32_t COrvalis::walkToCount(int32_t bin, int64_t& counted, int64_t target)
{
    // Stops at kBins even if the target is not met, so bin - 1 stays a valid bin.
    while (counted < target && bin < kBins)
    {
        counted += shortTermHistogram[bin];
        bin += 1;
    }
    return bin;
}

int32_t COrvalis::loudnessToBin(float loudness)
{
    // Written negated so that NaN also lands in bin 0.
    if (!(loudness > -100.f))
        return 0;
    if (loudness >= 20.f)
        return kBins - 1;
    // Rounded to the nearest bin: -23 gives floor(770.5) = 770, which binLoudness maps back to
    // -23.
    return static_cast<int32_t>(std::floor((loudness + 100.f) * 10.f + 0.5f));
}

void COrvalis::reset()
{
    // Clears all channels, active or not, so one switched on later starts clean.
    for (int8_t c = 0; c < numInputs; c++)
    {
        shelfStages[c].reset();
        highPassStages[c].reset();
        peakMeters[c].reset();
        truePeakDetectors[c].reset();
        truePeakHold[c].store(kNoPeak, kRelaxed);
    }
    samplesInBlock = 0;
    blockSum = 0.f;
    ringPosition = 0;
    blockCount.store(0, kRelaxed);
    fill(momentaryHistogram.get(), kBins, 0u);
    fill(shortTermHistogram.get(), kBins, 0u);
    fill(ring.get(), ringLength, 0.f);
    // kNoValue is -160, the same value setGating uses to turn the gates off.
    for (std::atomic<float>* value : {&momentary, &shortTerm, &integrated, &maxMomentary,
                                      &maxShortTerm, &loudnessRange, &rangeLow, &rangeHigh})
        value->store(kNoValue, kRelaxed);
    belowAbsoluteGate.store(false, kRelaxed);
    belowRelativeGate.store(false, kRelaxed);
    newData.store(false, kRelaxed);
}

void COrvalis::update()
{
    for (int8_t c = 0; c < numInputs; c++)
    {
        shelfStages[c].setKWeightingShelf(sampleRate);
        highPassStages[c].setKWeightingHighPass(sampleRate);
        peakMeters[c].setReleaseTime(0.5f, sampleRate, 1);
    }
    // Rounded to whole frames: 44100 gives 4410 and 48000 gives 4800.
    blockLength = static_cast<int32_t>(sampleRate * 0.1f + 0.5f);
    blockScale = 1.f / static_cast<float>(blockLength);
}

void COrvalis::setRunning(bool run)
{
    // An unchanged state requests nothing, so the block under way is kept.
    if (run == running.load(kRelaxed))
        return;
    // The block under way starts afresh; the audio thread clears it.
    requests.fetch_or(kRestartBlockRequest, std::memory_order_release);
    running.store(run, kRelaxed);
}

void COrvalis::setHostPlaying(bool playing)
{
    hostPlaying.store(playing, kRelaxed);
}

void COrvalis::setHostSync(bool sync)
{
    hostSync.store(sync, kRelaxed);
}

void COrvalis::setGating(bool on)
{
    // When off, both gates sit at -160, which loudnessToBin puts in bin 0, so every counted block
    // passes.
    relativeGate.store(on ? -10.f : kNoValue, kRelaxed);
    absoluteGate.store(on ? -70.f : kNoValue, kRelaxed);
}

void COrvalis::setTruePeak(bool on)
{
    truePeakEnabled.store(on, kRelaxed);
}

void COrvalis::setActiveChannels(int32_t count)
{
    // Clamped before the int8 cast, so any int32 count lands in 0..numInputs.
    activeChannels.store(static_cast<int8_t>(minInt(maxInt(count, 0), numInputs)), kRelaxed);
}

void COrvalis::requestReset()
{
    // fetch_or keeps a restart that is already pending; carryOutRequests takes both bits at once.
    requests.fetch_or(kResetRequest, std::memory_order_release);
}

float COrvalis::getMomentary()
{
    return momentary.load(kRelaxed);
}

float COrvalis::getShortTerm()
{
    return shortTerm.load(kRelaxed);
}

float COrvalis::getIntegrated()
{
    return integrated.load(kRelaxed);
}

float COrvalis::getLoudnessRange()
{
    return loudnessRange.load(kRelaxed);
}

float COrvalis::getRangeLow()
{
    return rangeLow.load(kRelaxed);
}

float COrvalis::getRangeHigh()
{
    return rangeHigh.load(kRelaxed);
}

float COrvalis::getMaxMomentary()
{
    return maxMomentary.load(kRelaxed);
}

float COrvalis::getMaxShortTerm()
{
    return maxShortTerm.load(kRelaxed);
}

bool COrvalis::isBelowRelativeGate()
{
    return belowRelativeGate.load(kRelaxed);
}

bool COrvalis::isBelowAbsoluteGate()
{
    return belowAbsoluteGate.load(kRelaxed);
}

const std::atomic<float>* COrvalis::getHistory()
{
    return shortTermHistory.get();
}

int32_t COrvalis::getHistoryLength()
{
    // Acquire pairs with onBlock's release, so every entry below the returned length has already
    // been written.
    return minInt(blockCount.load(std::memory_order_acquire), kHistoryLength);
}

float COrvalis::getElapsedTime()
{
    // Keeps growing past the history's 2 h.
    return static_cast<float>(blockCount.load(kRelaxed)) * kSecondsPerBlock;
}

float COrvalis::getSecondsPerBlock()
{
    return kSecondsPerBlock;
}

float COrvalis::getMaxTruePeak()
{
    float peak = kNoPeak;
    // With true peak off, the holds are not consulted.
    if (!truePeakEnabled.load(kRelaxed))
        return peak;
    int8_t channels = activeChannels.load(kRelaxed);
    for (int8_t c = 0; c < channels; c++)
        peak = maxFloat(peak, truePeakHold[c].load(kRelaxed));
    return peak;
}

bool COrvalis::isMeasuredChannel(int32_t channel)
{
    // Channels at or beyond the active count, and every channel while true peak is off, read as
    // kNoPeak.
    return truePeakEnabled.load(kRelaxed) && channel >= 0 &&
           channel < activeChannels.load(kRelaxed);
}

float COrvalis::getTruePeakHold(int32_t channel)
{
    return isMeasuredChannel(channel) ? truePeakHold[channel].load(kRelaxed) : kNoPeak;
}

float COrvalis::getTruePeakLevel(int32_t channel)
{
    return isMeasuredChannel(channel) ? peakMeters[channel].readLevel() : kNoPeak;
}

bool COrvalis::takeNewData()
{
    // exchange reads and clears in one step, so several blocks completed between polls are
    // reported once.
    return newData.exchange(false, kRelaxed);
}

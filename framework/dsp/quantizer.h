// CQuantizer: word-length reduction with rectangular dither and shaped error feedback.
#pragma once

#include <cstdint>

class CQuantizer
{
public:
    CQuantizer();
    virtual ~CQuantizer();

    // Quantises in place; with a word length of 0 or less the sample passes untouched and
    // no dither is drawn.
    virtual void process(float* sample);
    virtual void reset();
    // Bits per sample; 1 and 2 quantise to whole units, and lengths above 31 act as 31.
    virtual void setWordLength(int8_t bits);
    // 0 leaves the requantisation noise white; 1 shapes it by a 30-dB shelf above 15 kHz
    // (rates of 40 kHz and up) or a 20-dB shelf around 300 Hz (lower rates).
    virtual void setShaping(float amount);
    virtual void setSampleRate(float rate);

    void design();

private:
    // A new design starts with the error feedback cleared.
    void redesign();

    float sampleRate;
    int8_t wordLength;
    float shaping;
    float scale;
    float inverseScale;
    float c1, c2;
    float d1, d2;
    float shapedError;
    float state1, state2;
};

// CLFO: sine low-frequency oscillator on the parabolic sine approximation.
#pragma once

class CLFO
{
public:
    CLFO();
    virtual ~CLFO();

    // The sine of the phase, then one step forward.
    virtual void process(float* out);
    // Clamps to 22050..192000 Hz; a change restarts the phase.
    virtual void setSampleRate(float rate);
    // Frequencies above half the sample rate run at half the sample rate.
    virtual void setFrequency(float hz);
    // In radians; not checked.
    virtual void setPhase(float radians);
    virtual void resetPhase();
    virtual void update();

private:
    float sampleRate;
    float frequency;
    float phaseIncrement;
    float phase;
};

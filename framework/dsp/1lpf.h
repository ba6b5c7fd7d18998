// C1LPF and C1HPF: the one-pole low-pass smoother and its complementary high-pass.
#pragma once

class C1LPF
{
public:
    C1LPF() = default;
    virtual ~C1LPF() = default;

    // y = x + c * (y_prev - x)
    virtual void process(float* sample);
    virtual void reset();
    // f is the cutoff over the sample rate; values below 1e-8 count as 1e-8.
    virtual void setCutoff(float f);
    virtual void setTimeConstant(float seconds, float sampleRate);
    // Squared magnitude of the analogue first-order low-pass at f (over the sample rate).
    virtual float getPowerResponse(float f);

protected:
    // 0 passes the input through until a cutoff is set.
    float coefficient = 0.f;
    float state = 0.f;
    // Far above any frequency, so that the response of the new pass-through filter reads 1.
    float cutoff = 1e18f;
};

// The input minus the one-pole low-pass of it; a new filter outputs 0.
class C1HPF : public C1LPF
{
public:
    C1HPF() = default;
    ~C1HPF() override = default;

    void process(float* sample) override;
    float getPowerResponse(float f) override;
};

// The pole radius of a one-pole filter with cutoff f (over the sample rate), as the
// bilinear transform with prewarping places it.
float onePoleRadius(float f);

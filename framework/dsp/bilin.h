// CBiLin: a first-order shelving filter (b0 + b1 z^-1) / (1 + a1 z^-1), transposed direct form.
#pragma once

class CBiLin
{
public:
    CBiLin() = default;
    virtual ~CBiLin() = default;

    virtual void process(float* sample);
    virtual void reset();
    // f is the corner over the sample rate. The low shelf has gain g at the Nyquist frequency
    // and lifts the region below f by about shelfDb; the high shelf has gain g at DC and lifts
    // the region above f. invert flips the polarity. The running state is kept.
    virtual void setLowShelf(float f, float shelfDb, float gainDb, bool invert);
    virtual void setHighShelf(float f, float shelfDb, float gainDb, bool invert);

protected:
    float b0 = 1.f;
    float b1 = 0.f;
    float a1 = 0.f;
    float state = 0.f;

private:
    void setZeroAndPole(float zero, float pole, float gain, bool invert);
};

// CAPDelay: a Schroeder all-pass whose loop is a delay line's ring.
#pragma once

#include "delay.h"

// v[n] = x[n] + g v[n-D], y[n] = v[n-D] - g v[n], with D the set delay (0 acts as 1).
class CAPDelay : public CDelay
{
public:
    // The length sizes the ring only; the delay stays 0 until setDelay.
    explicit CAPDelay(int32_t length);
    ~CAPDelay() override;

    void process(float* sample) override;
    virtual void setCoefficient(float g);

protected:
    float coefficient;
};

// CDecorrelator: a chain of all-pass stages with lengths falling as powers of 3, then a delay.
#pragma once

#include "apdelay.h"
#include "delay.h"

// The inherited delay functions act on the plain delay that follows the stages.
class CDecorrelator : public CDelay
{
public:
    // Stage rings are sized from totalLength; the stages' delays stay 0 until
    // setTotalLength, and their coefficients start at 0.6.
    CDecorrelator(int32_t maxLength, int32_t totalLength, int8_t numStages);
    ~CDecorrelator() override;

    void clear() override;
    void process(float* sample) override;
    // Splits the total over the stages in the ratio 1 : 3^(-1/4) : 3^(-2/4) ...
    virtual void setTotalLength(int32_t total);
    virtual void setCoefficient(float g);

protected:
    CAPDelay** stages;
    int8_t numStages;

private:
    int32_t stageLength(int32_t total, int8_t stage) const;
};

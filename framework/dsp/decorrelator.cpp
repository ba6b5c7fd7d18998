// CDecorrelator: a chain of all-pass stages with lengths falling as powers of 3, then a delay.
#include "decorrelator.h"

#include "minmax.h"

#include <cmath>

namespace
{
float stageWeight(int8_t stage)
{
    // Weights are 3^(-stage/4): 1, 0.7598, 0.5774, 0.4387 for stages 0 to 3.
    return std::pow(3.f, -static_cast<float>(stage) / 4.f);
}
} // namespace

CDecorrelator::CDecorrelator(int32_t maxLength, int32_t totalLength, int8_t numStages)
    : CDelay(maxLength), stages(nullptr), numStages(numStages)
{
    stages = new CAPDelay*[numStages];
    for (int8_t i = 0; i < numStages; i++)
    {
        // numStages is already set here, so stageLength sums all the weights; each ring is sized
        // for its share of totalLength.
        stages[i] = new CAPDelay(stageLength(totalLength, i));
        stages[i]->setCoefficient(0.6f);
    }
    // Zeroes every stage ring and this delay's own ring, and rewinds all their write positions.
    CDecorrelator::clear();
}

CDecorrelator::~CDecorrelator()
{
    for (int8_t i = 0; i < numStages; i++)
        delete stages[i];
    // The stages are deleted before the array that points at them.
    delete[] stages;
    stages = nullptr;
    numStages = 0;
}

void CDecorrelator::clear()
{
    for (int8_t i = 0; i < numStages; i++)
        stages[i]->clear();
    CDelay::clear();
}

void CDecorrelator::process(float* sample)
{
    for (int8_t i = 0; i < numStages; i++)
        stages[i]->process(sample);
    // The signal passes through all the all-pass stages in order, then through this object's own
    // delay at its set length.
    CDelay::process(sample);
}

void CDecorrelator::setTotalLength(int32_t total)
{
    // setDelay clamps each stage to its ring, which was sized at construction, so a total larger
    // than that is cut short.
    for (int8_t i = 0; i < numStages; i++)
        stages[i]->setDelay(stageLength(total, i));
}

void CDecorrelator::setCoefficient(float g)
{
    for (int8_t i = 0; i < numStages; i++)
        stages[i]->setCoefficient(g);
}

int32_t CDecorrelator::stageLength(int32_t total, int8_t stage) const
{
    float sum = 0.f;
    for (int8_t i = 0; i < numStages; i++)
        sum += stageWeight(i);
    // For 3 stages and a total of 1000, the sum is 2.3372 and the lengths come out as 427, 325 and
    // 247; truncation leaves the total at 999.
    int32_t length = static_cast<int32_t>(static_cast<float>(total) * stageWeight(stage) / sum);
    // A stage never gets less than one sample.
    return maxInt(1, length);
}

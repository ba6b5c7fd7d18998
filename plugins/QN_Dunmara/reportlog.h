// CReportLog: the latest values of one parameter reported to the host and not yet answered, by
// which the host's answer to a report is known.
#pragma once

#include <atomic>
#include <cstdint>

// Many hosts answer a reported value by setting it again: at once or later, on the thread that
// reported or another, exactly, or rounded or truncated to their own control's steps. Such an
// answer is known by its value: within one step of a report not yet answered. Steps of 1/100
// are the coarsest that hosts use. A host that lags behind answers many reports in turn, in
// the order it heard them, so an answer takes the oldest report it fits.
// Any thread may record and take answers at once: no lock, no allocation, no system call.
class CReportLog
{
public:
    static constexpr int kCapacity = 256;
    // One step of 1/100, and room for a float's rounding of it.
    static constexpr float kAnswerTolerance = 0.01f + 1e-5f;

    struct Report
    {
        float value;
        // Made in return for an answer.
        bool returned;
    };

    // The oldest report gives way once the log is full: a host that never answers leaves only
    // the latest ones.
    void record(Report report);
    // Whether value answers a report kept. If so, that report leaves the log into answered.
    bool takeAnswer(float value, Report& answered);

private:
    // Each slot holds a report's number (the high 31 bits; 0 for an empty slot), whether it
    // was returned, and its value's bits (the low half).
    std::atomic<uint64_t> slots[kCapacity] = {};
    std::atomic<uint32_t> reports{0};
};

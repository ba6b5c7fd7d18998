// CReportLog: the latest values of one parameter reported to the host and not yet answered, by
// which the host's answer to a report is known.
#include "reportlog.h"

#include <cmath>
#include <cstring>

namespace
{
// Report numbers have 31 bits. They wrap around, and are only ever compared with numbers a
// few reports apart.
constexpr uint32_t kNumberMask = 0x7fffffffu;

uint64_t slotOf(uint32_t number, const CReportLog::Report& report)
{
    uint32_t bits;
    std::memcpy(&bits, &report.value, sizeof bits);
    return uint64_t(number) << 33 | uint64_t(report.returned) << 32 | bits;
}

uint32_t numberOf(uint64_t slot)
{
    return uint32_t(slot >> 33);
}

CReportLog::Report reportOf(uint64_t slot)
{
    const uint32_t bits = uint32_t(slot);
    CReportLog::Report report;
    std::memcpy(&report.value, &bits, sizeof report.value);
    report.returned = (slot >> 32 & 1) != 0;
    return report;
}

// Whether report number a was made before report number b.
bool madeBefore(uint32_t a, uint32_t b)
{
    const uint32_t after = (b - a) & kNumberMask;
    return after != 0 && after < kNumberMask / 2;
}
} // namespace

void CReportLog::record(Report report)
{
    // Numbers start at 1: 0 marks an empty slot.
    uint32_t number = 0;
    while (number == 0)
        number = (reports.fetch_add(1) + 1) & kNumberMask;
    slots[number % kCapacity].store(slotOf(number, report));
}

bool CReportLog::takeAnswer(float value, Report& answered)
{
    for (;;)
    {
        std::atomic<uint64_t>* oldest = nullptr;
        uint64_t taken = 0;
        for (std::atomic<uint64_t>& slot : slots)
        {
            const uint64_t kept = slot.load();
            if (numberOf(kept) == 0 ||
                !(std::fabs(value - reportOf(kept).value) <= kAnswerTolerance))
                continue;
            if (!oldest || madeBefore(numberOf(kept), numberOf(taken)))
            {
                oldest = &slot;
                taken = kept;
            }
        }
        if (!oldest)
            return false;
        // Another answer may have taken it, or a new report replaced it, meanwhile.
        if (oldest->compare_exchange_strong(taken, 0))
        {
            answered = reportOf(taken);
            return true;
        }
    }
}

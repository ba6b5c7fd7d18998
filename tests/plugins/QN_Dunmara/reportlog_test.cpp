// CReportLog: a host's answer is known by its value, takes the oldest report it fits, and
// takes it once.
#include "reportlog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

TEST(ReportLog, AnAnswerWithinAStepOfAReportIsTakenOnce)
{
    const struct
    {
        float answer;
        bool taken;
    } cases[] = {
        {0.3f, true},            {0.29f, true},    {0.31f, true},  {0.2992126f, true},
        {0.3f - 0.0102f, false}, {0.3102f, false}, {NAN, false},   {-0.3f, false},
        {0.7f, false},
    };
    for (const auto& c : cases)
    {
        CReportLog log;
        log.record({0.3f, true});
        CReportLog::Report answered{-1.f, false};
        EXPECT_EQ(log.takeAnswer(c.answer, answered), c.taken) << c.answer;
        if (c.taken)
        {
            EXPECT_EQ(answered.value, 0.3f);
            EXPECT_TRUE(answered.returned);
            EXPECT_FALSE(log.takeAnswer(c.answer, answered)) << c.answer << " twice";
        }
    }
}

// A host that lags behind answers in the order it heard: of the reports an answer fits, it
// takes the oldest, and an answer to a later report skips one the host never answered.
TEST(ReportLog, AnAnswerTakesTheOldestReportItFits)
{
    CReportLog log;
    for (float value : {0.1f, 0.105f, 0.5f, 0.9f})
        log.record({value, false});
    CReportLog::Report answered;
    for (float expected : {0.1f, 0.105f})
    {
        ASSERT_TRUE(log.takeAnswer(0.104f, answered));
        EXPECT_EQ(answered.value, expected);
    }
    ASSERT_TRUE(log.takeAnswer(0.9f, answered));
    EXPECT_EQ(answered.value, 0.9f);
    ASSERT_TRUE(log.takeAnswer(0.5f, answered));
    EXPECT_FALSE(log.takeAnswer(0.5f, answered));
}

// A host that never answers leaves only the latest reports.
TEST(ReportLog, AFullLogKeepsTheLatest)
{
    CReportLog log;
    constexpr int kMore = 5;
    auto valueOf = [](int i) { return float(i) / 50.f; };
    for (int i = 0; i < CReportLog::kCapacity + kMore; i++)
        log.record({valueOf(i), false});
    CReportLog::Report answered;
    for (int i = 0; i < kMore; i++)
        EXPECT_FALSE(log.takeAnswer(valueOf(i), answered)) << i;
    for (int i = kMore; i < CReportLog::kCapacity + kMore; i++)
        EXPECT_TRUE(log.takeAnswer(valueOf(i), answered)) << i;
}

// One thread reports while another answers, far more reports than the log holds at once:
// every answer finds its report, in order.
TEST(ReportLog, ReportsAndAnswersOnTwoThreads)
{
    constexpr int kReports = 20000;
    // Far more looks than an answer ever needs: a lost report fails the test, not hangs it.
    constexpr long kMostLooks = 10000000;
    CReportLog log;
    std::atomic<int> answered{0};
    std::atomic<bool> lost{false};
    // Neighbours lie further apart than a host's step.
    auto valueOf = [](int i) { return float(i % 50) / 50.f; };
    std::thread answerer([&] {
        CReportLog::Report taken;
        for (int i = 0; i < kReports; i++)
        {
            long looks = 0;
            while (!log.takeAnswer(valueOf(i), taken))
                if (++looks == kMostLooks)
                {
                    lost = true;
                    return;
                }
                else
                    std::this_thread::yield();
            EXPECT_EQ(taken.value, valueOf(i)) << i;
            answered++;
        }
    });
    for (int i = 0; i < kReports && !lost; i++)
    {
        // A full log would let the oldest report go.
        while (i - answered.load() >= CReportLog::kCapacity && !lost)
            std::this_thread::yield();
        log.record({valueOf(i), false});
    }
    answerer.join();
    EXPECT_FALSE(lost) << "report " << answered.load() << " was lost";
    EXPECT_EQ(answered.load(), kReports);
}

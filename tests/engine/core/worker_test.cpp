// The worker thread: jobs run beside the caller one at a time (on one core, on the caller's thread), Wait returns when the job is
// done and hands on what it threw, and the worker goes on with the next job afterwards.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/worker.h"

TEST(WorkerTest, RunsEachJobOnItsOwnThreadAndWaitSeesItsResult) {
    engine::Worker w;
    w.Wait();  // nothing started: returns at once
    long sum = 0;
    std::thread::id ran;
    for (int i = 1; i <= 1000; ++i) {
        w.Start([&sum, &ran, i] {
            sum += i;
            ran = std::this_thread::get_id();
        });
        EXPECT_TRUE(w.Busy());
        w.Wait();
        EXPECT_FALSE(w.Busy());
        ASSERT_EQ(sum, static_cast<long>(i) * (i + 1) / 2) << "job " << i << " not done when Wait returned";
    }
    EXPECT_EQ(ran != std::this_thread::get_id(), w.RunsBeside());
}

TEST(WorkerTest, AJobsErrorReachesWaitAndTheWorkerGoesOn) {
    engine::Worker w;
    w.Start([] { throw std::runtime_error("the crowd broke"); });
    EXPECT_THROW(
        {
            try {
                w.Wait();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "the crowd broke");
                throw;
            }
        },
        std::runtime_error);
    bool ran = false;
    w.Start([&ran] { ran = true; });
    w.Wait();
    EXPECT_TRUE(ran);
}

TEST(WorkerTest, ADestroyedWorkerFinishesTheJobItWasGiven) {
    bool ran = false;
    {
        engine::Worker w;
        w.Start([&ran] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ran = true;
        });
    }
    EXPECT_TRUE(ran);
}

#include "platform/Workers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

TEST(Workers, StripesCoverEveryRowOnceWhateverTheirNumber) {
    for (const int stripes : {0, 1, 2, 3, 7, 1000}) {
        const Workers::ScopedStripeCount split(stripes);
        for (const int rows : {0, 1, 2, 5, 16, 97, 1000}) {
            SCOPED_TRACE(testing::Message() << rows << " rows in " << stripes << " stripes");
            std::vector<std::atomic<int>> visits(static_cast<size_t>(rows));
            std::atomic<int> calls{0};
            Workers::forStripes(rows, 1, [&](int first, int last) {
                EXPECT_LT(first, last);
                ++calls;
                for (int y = first; y < last; ++y)
                    ++visits[size_t(y)];
            });
            for (int y = 0; y < rows; ++y) {
                EXPECT_EQ(visits[size_t(y)].load(), 1) << "row " << y;
            }
            if (stripes > 0) {
                EXPECT_EQ(calls.load(), std::min(stripes, rows));
            }
        }
    }
}

TEST(Workers, APictureIsSplitOnlyWhereEachStripeHoldsEnoughPixels) {
    Workers::setThreadCount(8);
    std::mutex mutex;
    std::vector<std::pair<int, int>> stripes;
    std::set<QThread*> threads;
    const auto record = [&](int first, int last) {
        const std::lock_guard lock(mutex);
        stripes.emplace_back(first, last);
        threads.insert(QThread::currentThread());
    };
    // 80 x 65 pixels: one stripe, on the calling thread.
    Workers::forStripes(65, 16, 80, record);
    EXPECT_EQ(stripes, (std::vector<std::pair<int, int>>{{0, 65}}));
    EXPECT_EQ(threads, std::set<QThread*>{QThread::currentThread()});

    // A card at 600 dpi, 2008 x 1299 pixels: stripes of at least 33 rows
    // (65,536 pixels), at most three a thread.
    stripes.clear();
    Workers::forStripes(1299, 16, 2008, record);
    EXPECT_EQ(stripes.size(), 24u);
    for (const auto& [first, last] : stripes)
        EXPECT_GE(int64_t(last - first) * 2008, Workers::kMinStripePixels);

    // A wide picture of few rows still keeps the fewest rows asked for.
    stripes.clear();
    Workers::forStripes(64, 16, 100000, record);
    EXPECT_EQ(stripes.size(), 4u);
    Workers::setThreadCount(0);
}

TEST(Workers, ASplitJobRunsOnSeveralThreadsAndEachItemOnce) {
    Workers::setThreadCount(4);
    std::mutex mutex;
    std::set<QThread*> threads;
    std::vector<std::atomic<int>> runs(64);
    std::condition_variable joined;
    Workers::forEach(64, [&](int i) {
        ++runs[size_t(i)];
        std::unique_lock lock(mutex);
        threads.insert(QThread::currentThread());
        joined.notify_all();
        // No part ends before a second thread took one, so one quick thread
        // cannot take them all.
        joined.wait_for(lock, std::chrono::seconds(30), [&] { return threads.size() > 1; });
    });
    for (const auto& count : runs)
        EXPECT_EQ(count.load(), 1);
    EXPECT_GT(threads.size(), 1u);
    EXPECT_LE(threads.size(), 4u);
    EXPECT_FALSE(threads.count(QThread::currentThread())) << "a thread outside the pool hands its parts over";

    // One thread: everything on the calling thread.
    Workers::setThreadCount(1);
    threads.clear();
    Workers::forEach(16, [&](int) {
        const std::lock_guard lock(mutex);
        threads.insert(QThread::currentThread());
    });
    EXPECT_EQ(threads, std::set<QThread*>{QThread::currentThread()});
    Workers::setThreadCount(0);
}

TEST(Workers, PartsConvertingPicturesWithQtRunSideBySide) {
    // Qt splits a large conversion over its global pool, which is ours, when
    // it is asked from a thread outside that pool, and waits for the pieces.
    // Each part here waits until the other has converted too: on two threads
    // both must run at once, with no conversion queued behind the other part.
    Workers::setThreadCount(2);
    const QImage picture(1024, 1024, QImage::Format_BGR888);
    std::mutex mutex;
    std::condition_variable changed;
    int converted = 0;
    std::atomic<int> sawTheOther{0};
    Workers::forEach(2, [&](int) {
        const QImage copy = picture.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(copy.format(), QImage::Format_RGB32);
        std::unique_lock lock(mutex);
        ++converted;
        changed.notify_all();
        if (changed.wait_for(lock, std::chrono::seconds(10), [&] { return converted == 2; }))
            ++sawTheOther;
    });
    EXPECT_EQ(sawTheOther.load(), 2);
    Workers::setThreadCount(0);
}

TEST(Workers, JobsStartedFromWorkersFinishWhenThePoolIsBusy) {
    // Every worker runs an item that splits a job of its own: the inner jobs
    // must not wait for workers that are all waiting for them.
    Workers::setThreadCount(3);
    std::atomic<int> rows{0};
    Workers::forEach(12, [&](int) { Workers::forStripes(200, 1, [&](int first, int last) { rows += last - first; }); });
    EXPECT_EQ(rows.load(), 12 * 200);
    Workers::setThreadCount(0);
}

TEST(Workers, TheFirstErrorOfAStripeIsRaisedOnceEveryStripeIsDone) {
    // Eight threads for eight stripes: all run at once. The failing stripe
    // throws once the others are under way, and they end only after it threw.
    Workers::setThreadCount(8);
    const Workers::ScopedStripeCount split(8);
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    bool thrown = false;
    std::atomic<int> done{0};
    const auto waitFor = [&](std::unique_lock<std::mutex>& lock, const std::function<bool()>& condition) {
        changed.wait_for(lock, std::chrono::seconds(30), condition);
    };
    EXPECT_THROW(Workers::forStripes(8, 1,
                                     [&](int first, int) {
                                         std::unique_lock lock(mutex);
                                         if (first == 3) {
                                             waitFor(lock, [&] { return started == 7; });
                                             thrown = true;
                                             changed.notify_all();
                                             throw std::runtime_error("stripe 3");
                                         }
                                         ++started;
                                         changed.notify_all();
                                         waitFor(lock, [&] { return thrown; });
                                         ++done;
                                     }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 7) << "the other stripes ran to their end first";
    Workers::setThreadCount(0);
}

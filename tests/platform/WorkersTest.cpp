// Worker processes: every job's text comes back in job order whatever worker ran it, a job that
// brings its worker down loses only its own text, and without workers the jobs run here.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/Workers.h"

namespace {

TEST(Workers, TextsComeBackInJobOrderFromEveryWorker) {
    // Both lambdas capture setUpIn by reference, but each worker process writes its own copy. The
    // texts can therefore carry a worker's pid while the variable here stays empty.
    std::string setUpIn;
    const std::vector<std::string> texts = platform::runInWorkers(
        40, 4, [&] { setUpIn = std::to_string(::getpid()); },
        // Long texts cross the pipes in several reads.
        [&](int job) { return std::to_string(job) + ":" + setUpIn + ":" + std::string(20000 + job, 'x'); }, {});
    ASSERT_EQ(texts.size(), 40u);
    std::set<std::string> workers;
    for (int i = 0; i < 40; ++i) {
        const std::string& t = texts[static_cast<size_t>(i)];
        // rfind at position 0 tests only the start, so text 7 must begin with "7:". The parsing
        // below relies on that first colon, hence the ASSERT.
        ASSERT_EQ(t.rfind(std::to_string(i) + ":", 0), 0u) << i;
        EXPECT_EQ(t.size(), std::to_string(i).size() + 1 + t.substr(t.find(':') + 1).size());
        // The pid lies between the first two colons: in "7:4321:xxx" they are at 1 and 6, so
        // substr(2, 4) gives "4321".
        const std::string pid = t.substr(t.find(':') + 1, t.find(':', t.find(':') + 1) - t.find(':') - 1);
        EXPECT_NE(pid, std::to_string(::getpid())) << "ran in a worker, set up there";
        workers.insert(pid);
        // The number of trailing x's differs by job, so a cut or mixed-up text shows: job 7 must
        // end in 20007 of them.
        EXPECT_EQ(t.size() - t.find_last_not_of('x') - 1, static_cast<size_t>(20000 + i));
    }
    EXPECT_GE(workers.size(), 1u);
    EXPECT_LE(workers.size(), 4u);
    EXPECT_TRUE(setUpIn.empty()) << "nothing of the workers' set-up happens here";
}

TEST(Workers, AJobThatBringsItsWorkerDownLosesOnlyItsOwnText) {
    const std::vector<std::string> texts = platform::runInWorkers(
        12, 3, [] {},
        [](int job) {
            // _Exit ends the process at once, so job 5 never returns a text and the caller fills
            // in "lost".
            if (job == 5) std::_Exit(3);
            return "job " + std::to_string(job);
        },
        {}, "lost");
    for (int i = 0; i < 12; ++i) EXPECT_EQ(texts[static_cast<size_t>(i)], i == 5 ? "lost" : "job " + std::to_string(i));
}

TEST(Workers, WithOneWorkerTheJobsRunHereInOrder) {
    // The callbacks run in this process, so their writes to the journal are seen here, unlike
    // setUpIn in the first test.
    std::vector<std::string> journal;
    const std::vector<std::string> texts = platform::runInWorkers(
        3, 1, [&] { journal.push_back("set up"); },
        [&](int job) {
            journal.push_back("job " + std::to_string(job));
            return std::to_string(job * job);
        },
        [&] { journal.push_back("tear down"); });
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "4"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"set up", "job 0", "job 1", "job 2", "tear down"}));
    EXPECT_TRUE(platform::runInWorkers(0, 4, {}, [](int) { return std::string("x"); }, {}).empty());
}

}  // namespace

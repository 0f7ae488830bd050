#pragma once
// Runs independent jobs in worker processes, for work that is long, holds no shared state and
// gives back text (the level checker playing rooms). Each worker is a copy of the calling process
// made when the call starts: it sees everything the caller had set up, takes jobs one at a time
// from a common queue, and sends back each job's text. A job that fails in its worker (a crash)
// gives the text `failedText`. Without workers (a count of 1, or a system that cannot make them)
// the jobs run in this process, in order.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The number of processors, at least 1.
int processorCount();

// Runs jobs 0 to jobCount - 1 with at most `workers` workers and gives their texts in job order.
// `setUp` runs once in each worker (or once here, without workers) before its first job, and
// `tearDown` after its last: a worker ends without running the destructors of what it copied.
std::vector<std::string> runInWorkers(int jobCount, int workers, const std::function<void()>& setUp,
                                      const std::function<std::string(int job)>& job,
                                      const std::function<void()>& tearDown, const std::string& failedText = "");

}  // namespace platform

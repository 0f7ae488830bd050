/*
 * Forks a pool of processes that take job numbers from one shared pipe and send framed texts back,
 * each over a pipe of its own, while the parent polls those pipes until they have ended. The queue
 * is filled and its write end closed before the first fork, so a worker meets end of file once the
 * numbers run out. A text is stored by the number in its frame, so it doesn't matter which worker
 * finishes first. Where no pipe or process can be had, the same jobs run in the calling process.
 */
#include "platform/Workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/Log.h"

namespace platform {

namespace {

// A pipe may take part of the bytes, so the loop goes on from there: if 4 of 10 bytes go through,
// the next call writes the other 6. Size 0 succeeds without a call, as for an empty text.
bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The body of one worker: jobs from the queue until it is empty, each text sent back framed by
// the job's number and its length.
[[noreturn]] void workerLoop(int queue, int results, const std::function<void()>& setUp,
                             const std::function<std::string(int)>& job, const std::function<void()>& tearDown) {
    guarded("a worker's set-up", setUp);
    for (;;) {
        int32_t index = 0;
        ssize_t n;
        do {
            // A number read here is gone for the other workers, so a worker busy with a long job
            // leaves the rest of the queue to them.
            n = ::read(queue, &index, sizeof index);
        } while (n < 0 && errno == EINTR);
        if (n != static_cast<ssize_t>(sizeof index)) break;
        std::string text;
        // `text` lives outside the guarded call, so whatever it holds when that returns is framed
        // and sent, even an empty string.
        guarded("a worker's job", [&] { text = job(index); });
        const uint32_t length = static_cast<uint32_t>(text.size());
        if (!writeAll(results, &index, sizeof index) || !writeAll(results, &length, sizeof length) ||
            !writeAll(results, text.data(), text.size()))
            break;
    }
    ::close(results);
    ::close(queue);
    guarded("a worker's tear-down", tearDown);
    // No destructor or exit handler of the copied process runs.
    ::_exit(0);
}

// The parent's side of one child: `fd` becomes -1 once its pipe has ended, and `buffer` keeps
// received bytes that don't yet make a whole frame.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string buffer;
};

// Takes every whole framed text out of a worker's buffer.
void takeTexts(Worker& w, std::vector<std::string>& texts, std::vector<bool>& done) {
    for (;;) {
        if (w.buffer.size() < 8) return;
        int32_t index = 0;
        uint32_t length = 0;
        std::memcpy(&index, w.buffer.data(), 4);
        std::memcpy(&length, w.buffer.data() + 4, 4);
        // A frame can arrive in pieces: with a length of 100 nothing is taken until 108 bytes are
        // there.
        if (w.buffer.size() < 8 + static_cast<size_t>(length)) return;
        if (index >= 0 && static_cast<size_t>(index) < texts.size()) {
            texts[index] = w.buffer.substr(8, length);
            done[index] = true;
        }
        // Erased even when the number was out of range, so the next frame starts at offset 0.
        w.buffer.erase(0, 8 + static_cast<size_t>(length));
    }
}

}  // namespace

int processorCount() {
    const unsigned n = std::thread::hardware_concurrency();
    // The standard library gives 0 when it can't tell the number.
    return n > 0 ? static_cast<int>(n) : 1;
}

std::vector<std::string> runInWorkers(int jobCount, int workers, const std::function<void()>& setUp,
                                      const std::function<std::string(int)>& job, const std::function<void()>& tearDown,
                                      const std::string& failedText) {
    // A job whose whole frame never arrives keeps this initial text.
    std::vector<std::string> texts(static_cast<size_t>(std::max(jobCount, 0)), failedText);
    std::vector<bool> done(texts.size(), false);
    if (jobCount <= 0) return texts;
    // 8 workers for 3 jobs become 3, and a count of 0 or less becomes 1.
    workers = std::clamp(workers, 1, jobCount);

    auto runHere = [&] {
        guarded("the jobs' set-up", setUp);
        for (int i = 0; i < jobCount; ++i) {
            if (done[i]) continue;
            guarded("a job", [&] { texts[i] = job(i); });
            done[i] = true;
        }
        guarded("the jobs' tear-down", tearDown);
    };
    if (workers == 1) {
        runHere();
        return texts;
    }

    // The queue: every job's number, written before the workers start.
    int queue[2];
    if (::pipe(queue) != 0) {
        runHere();
        return texts;
    }
    bool queued = true;
    for (int32_t i = 0; i < jobCount && queued; ++i) queued = writeAll(queue[1], &i, sizeof i);
    ::close(queue[1]);
    if (!queued) {
        ::close(queue[0]);
        runHere();
        return texts;
    }

    std::vector<Worker> pool;
    for (int k = 0; k < workers; ++k) {
        int results[2];
        if (::pipe(results) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(results[0]);
            // The fork copied the read ends of the earlier workers' pipes. With these copies
            // closed, the parent stays the one reader of each.
            for (const Worker& other : pool) ::close(other.fd);
            workerLoop(queue[0], results[1], setUp, job, tearDown);
        }
        ::close(results[1]);
        // The parent has just closed its copy of the write end; while it held one, reading would
        // never report end of file.
        if (pid < 0) {
            ::close(results[0]);
            break;
        }
        pool.push_back({pid, results[0], {}});
    }
    ::close(queue[0]);
    if (pool.empty()) {
        logWarning("no worker process could be started; the jobs run in this process");
        runHere();
        return texts;
    }

    std::vector<pollfd> fds;
    size_t open = pool.size();
    char chunk[65536];
    while (open > 0) {
        fds.clear();
        for (const Worker& w : pool)
            if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (Worker& w : pool) {
            if (w.fd < 0) continue;
            // Ended workers are left out of `fds`, so positions in it don't match those in `pool`.
            auto it = std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == w.fd; });
            if (it == fds.end() || it->revents == 0) continue;
            const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            // The pipe ends when its worker finishes or dies; a partial frame left in the buffer
            // is then never used.
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.buffer.append(chunk, static_cast<size_t>(n));
            takeTexts(w, texts, done);
        }
    }
    // Workers are reaped after the reading, because one blocked on a full pipe could never exit.
    // Texts received from a worker that ends badly are kept.
    for (Worker& w : pool) {
        if (w.fd >= 0) ::close(w.fd);
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) logError("a worker process ended abnormally");
    }
    return texts;
}

}  // namespace platform

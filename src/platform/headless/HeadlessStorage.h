#pragma once
// Headless local storage: the real file storage in a folder the test owns, plus control over
// the outcome of coming flushes. Each queued outcome serves one flush, of any object, in order;
// with none queued a flush writes the file as on the desktop.
//   - Write: write now, "flushed" (or a StorageError when the write fails);
//   - Pending: keep a copy of the map and answer "pending"; finishPending later writes that copy
//     (success) or not (failure) and sends the StorageStatusEvent with the flush's serial;
//   - Throw: throw StorageError without writing.
// A pending flush that ends after a newer flush was written does not write its older copy.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileStorage.h"

namespace platform {

enum class FlushOutcome { Write, Pending, Throw };

class HeadlessStorage : public FileStorage {
public:
    explicit HeadlessStorage(std::string folder);

    struct FlushRecord {
        std::string file;  // the object's file name
        uint64_t flushId = 0;
        FlushOutcome outcome = FlushOutcome::Write;
        int minDiskSpace = 0;
    };

    void queueFlushOutcome(FlushOutcome outcome);
    // Ends the oldest pending flush (of any object); false when none is pending.
    bool finishPending(bool success);
    int pendingCount() const;
    const std::vector<FlushRecord>& flushes() const;

    struct State;

protected:
    std::shared_ptr<FileSharedObject> makeObject(const std::string& fileName) override;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform

/*
 * Lets a test decide how each flush of a stored object ends. The storage and the objects it makes
 * share one State, so a queued outcome goes to whichever object flushes next, and each flush
 * leaves a record there. A flush answered as pending waits in State until finishPending takes it
 * out and calls the object's finish, which may write the kept copy and then dispatches the status
 * event.
 */
#include "platform/headless/HeadlessStorage.h"

#include "platform/Log.h"

namespace platform {

class HeadlessSharedObject;

struct HeadlessStorage::State {
    std::deque<FlushOutcome> outcomes;
    struct Pending {
        // Weak, so that a waiting flush does not keep its object alive.
        std::weak_ptr<HeadlessSharedObject> object;
        uint64_t flushId = 0;
        ValueMap snapshot;
    };
    std::deque<Pending> pending;
    std::vector<FlushRecord> records;
};

class HeadlessSharedObject : public FileSharedObject, public std::enable_shared_from_this<HeadlessSharedObject> {
public:
    HeadlessSharedObject(std::string folder, std::string fileName, std::shared_ptr<FolderLock> lock,
                         std::shared_ptr<HeadlessStorage::State> state)
        : FileSharedObject(std::move(folder), fileName, std::move(lock)), state_(std::move(state)), fileName_(fileName) {}

    FlushStatus flush(int minDiskSpace = 0) override {
        FlushOutcome outcome = FlushOutcome::Write;
        if (!state_->outcomes.empty()) {
            outcome = state_->outcomes.front();
            state_->outcomes.pop_front();
        }
        const uint64_t id = nextFlushId();
        // Recorded before the outcome is acted on, so a flush that throws is listed too.
        state_->records.push_back({fileName_, id, outcome, minDiskSpace});
        switch (outcome) {
            case FlushOutcome::Throw: throw StorageError("flush refused (test)");
            case FlushOutcome::Pending:
                state_->pending.push_back({shared_from_this(), id, data});
                return FlushStatus::Pending;
            case FlushOutcome::Write: break;
        }
        writeFile(data);
        written_ = id;
        return FlushStatus::Flushed;
    }

    void finish(uint64_t flushId, const ValueMap& snapshot, bool success) {
        // If flush 1 is held and flush 2 writes, written_ is 2; finishing 1 then skips the write,
        // but the event still reports success.
        if (success && flushId > written_) {
            try {
                writeFile(snapshot);
                written_ = flushId;
            } catch (const StorageError& e) {
                logError(std::string("pending flush failed: ") + e.what());
                // A failed write becomes a failure event instead of an exception out of
                // finishPending.
                success = false;
            }
        }
        StorageStatusEvent event;
        event.success = success;
        event.flushId = flushId;
        dispatchEvent(event);
    }

private:
    std::shared_ptr<HeadlessStorage::State> state_;
    std::string fileName_;
    uint64_t written_ = 0;  // serial of the newest flush on disk
};

HeadlessStorage::HeadlessStorage(std::string folder) : FileStorage(std::move(folder)), state_(std::make_shared<State>()) {}

std::shared_ptr<FileSharedObject> HeadlessStorage::makeObject(const std::string& fileName) {
    return std::make_shared<HeadlessSharedObject>(folder(), fileName, folderLock(), state_);
}

void HeadlessStorage::queueFlushOutcome(FlushOutcome outcome) { state_->outcomes.push_back(outcome); }

bool HeadlessStorage::finishPending(bool success) {
    while (!state_->pending.empty()) {
        // Taken off the queue before finish runs, since a listener may flush or finish again and
        // change the queue.
        State::Pending p = std::move(state_->pending.front());
        state_->pending.pop_front();
        // An entry whose object is gone is dropped without an event, and the next one is tried;
        // pendingCount includes such entries until then.
        if (auto object = p.object.lock()) {
            object->finish(p.flushId, p.snapshot, success);
            return true;
        }
    }
    return false;
}

int HeadlessStorage::pendingCount() const { return static_cast<int>(state_->pending.size()); }

const std::vector<HeadlessStorage::FlushRecord>& HeadlessStorage::flushes() const { return state_->records; }

}  // namespace platform

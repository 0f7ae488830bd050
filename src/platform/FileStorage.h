#pragma once
// Local storage as JSON files, one file per storage object, in one folder.
//
// A flush writes the whole map to a temporary file of its own (a unique name) in the same
// folder, syncs it, renames it over the object's file and syncs the folder: a crash, a kill or a
// full disk at any moment leaves either the previous file or the new one, whole. A value JSON cannot hold (NaN, an
// infinity, a text that is not UTF-8) is refused before anything is written. A stored file
// that does not parse is moved aside under a new name ("<name>.corrupt-<n>.json"), logged, and
// never overwritten; the object then starts empty. A document nested deeper than
// maxStorageNesting counts as one that does not parse.
//
// A storage service locks its folder (an advisory lock, held until the service is destroyed)
// when it first opens an object. When another program holds the lock already, every flush
// fails with a StorageError and unreadable files are left where they are: a second copy of
// the game reads the profile but never writes over the first copy's.
//
// The encoding is plain JSON: null, booleans, numbers (written so that every 64-bit real reads
// back exactly), texts, arrays for lists and objects for maps, inside
// {"format": "grillrangers-storage", "version": 1, "data": {...}}.

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Services.h"
#include "platform/Value.h"

namespace platform {

// $XDG_DATA_HOME/grillrangers when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/grillrangers.
std::string defaultStorageFolder();

// The file name of a storage object: the name, prefixed by the path when it is not "/", each
// encoded so that only letters, digits, '_' and '-' stand as they are (every other byte becomes
// %XX), so no name or path can reach outside the folder. Throws StorageError for an empty or
// over-long name.
std::string storageFileName(const std::string& name, const std::string& path);

// The JSON text of a map; throws StorageError for a value JSON cannot hold.
std::string encodeStorage(const ValueMap& data);
// Reads a stored JSON text; false (with the reason) when it is not a storage document.
bool decodeStorage(const std::string& text, ValueMap& out, std::string* error = nullptr);
// The deepest nesting of lists and maps in a JSON text (texts skipped); the game writes 4.
constexpr size_t maxStorageNesting = 64;
size_t nestingDepth(const std::string& text);

// The advisory lock of a storage folder, taken by the first acquire() that can make the folder.
class FolderLock {
public:
    explicit FolderLock(std::string folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Takes the lock (once; logged when another program holds it).
    void acquire();
    bool held() const { return fd_ >= 0; }
    // True when another program held the lock at the time of the try: nothing may be written.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    void removeLeftovers();
    std::string folder_;
    int fd_ = -1;
    bool tried_ = false;
    bool heldElsewhere_ = false;
};

class FileSharedObject : public SharedObject {
public:
    // Without a lock the object writes whatever other programs do.
    FileSharedObject(std::string folder, std::string fileName, std::shared_ptr<FolderLock> lock = nullptr);
    // Writes the map now; Flushed, or throws StorageError with the stored file left as it was.
    FlushStatus flush(int minDiskSpace = 0) override;
    bool writable() const override { return !lock_ || !lock_->heldElsewhere(); }
    std::string filePath() const { return folder_ + "/" + fileName_; }
    const std::string& folder() const { return folder_; }

    // Reads the stored file into `data` (nothing stored: an empty map). A file that does not
    // parse is moved aside and logged; throws StorageError when the file cannot be read or
    // moved aside.
    void load();

protected:
    // Writes a snapshot through a temporary file; throws StorageError on any failure.
    void writeFile(const ValueMap& snapshot);
    // One write(2) of the temporary file; a test can make it fail part-way.
    virtual ssize_t writeChunk(int fd, const char* bytes, size_t size);
    uint64_t nextFlushId() { return ++flushSerial_; }

private:
    std::string folder_;
    std::string fileName_;
    std::shared_ptr<FolderLock> lock_;
};

class FileStorage : public StorageService {
public:
    explicit FileStorage(std::string folder);
    // The same object for the same name and path while somebody holds it.
    std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& path) override;
    const std::string& folder() const { return folder_; }
    const FolderLock& lock() const { return *lock_; }

protected:
    virtual std::shared_ptr<FileSharedObject> makeObject(const std::string& fileName);
    const std::shared_ptr<FolderLock>& folderLock() const { return lock_; }

private:
    std::string folder_;
    std::shared_ptr<FolderLock> lock_;
    std::map<std::string, std::weak_ptr<FileSharedObject>> open_;
};

}  // namespace platform

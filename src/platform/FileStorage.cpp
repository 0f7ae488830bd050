/*
 * Stores named maps of values as JSON files in one folder, one file for each pair of name and
 * path. getLocal derives the file name, hands back the object already open under it if that is
 * still alive, and otherwise takes the folder lock and loads the file. A flush encodes the whole
 * map and swaps it in through a synced temporary file, so a reader meets either the old content or
 * the new. The objects of one storage share its folder lock, which has to be tried before a load,
 * since only a copy that may write moves an unreadable file aside. Failures that the caller must
 * know of are thrown as StorageError.
 */
#include "platform/FileStorage.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

using nlohmann::json;

namespace {

// Written into each file and compared on reading; with a changed value, existing files would count
// as unreadable and be moved aside.
constexpr const char* formatName = "grillrangers-storage";
// Counted in bytes after encoding. It leaves room for the longest suffixes added here, such as
// ".json.tmp-XXXXXX" or ".corrupt-9999.json", within the usual 255-byte limit for a file name.
constexpr size_t maxStemLength = 200;
constexpr off_t maxStoredBytes = 64 * 1024 * 1024;

// Works byte by byte and also escapes '%', '.', '/' and '@', so different inputs never give the
// same text and none can leave the folder. "a b/c" becomes "a%20b%2Fc".
std::string encodeComponent(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would index outside the hex table for bytes from 128 up.
    for (unsigned char c : s) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string systemError(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// `where` grows with the recursion and serves only the error text, for instance "scores.best[2]".
json toJson(const Value& v, const std::string& where) {
    const Value::Storage& s = v.storage();
    if (std::holds_alternative<std::monostate>(s)) return nullptr;
    if (const double* d = std::get_if<double>(&s)) {
        // JSON has no form for NaN or infinity; the library would write null and the number would
        // silently come back as an empty value.
        if (!std::isfinite(*d)) throw StorageError("cannot store a number that is not finite at " + where);
        return *d;
    }
    if (const bool* b = std::get_if<bool>(&s)) return *b;
    if (const std::string* t = std::get_if<std::string>(&s)) return *t;
    if (const ValueList* l = std::get_if<ValueList>(&s)) {
        json arr = json::array();
        for (size_t i = 0; i < l->size(); ++i) arr.push_back(toJson((*l)[i], where + "[" + std::to_string(i) + "]"));
        return arr;
    }
    json obj = json::object();
    // Takes a map as the last alternative left. A further kind of Value needs its own branch
    // above, or std::get throws here.
    for (const auto& [key, value] : std::get<ValueMap>(s)) obj[key] = toJson(value, where + "." + key);
    return obj;
}

Value fromJson(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean: return Value(j.get<bool>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        // All numbers come back as double, so whole numbers beyond 2^53 lose their last digits.
        case json::value_t::number_float: return Value(j.get<double>());
        case json::value_t::string: return Value(j.get<std::string>());
        case json::value_t::array: {
            ValueList list;
            list.reserve(j.size());
            for (const json& e : j) list.push_back(fromJson(e));
            return Value(std::move(list));
        }
        case json::value_t::object: {
            ValueMap map;
            for (auto it = j.begin(); it != j.end(); ++it) map.emplace(it.key(), fromJson(it.value()));
            return Value(std::move(map));
        }
        // JSON null lands here and becomes the empty Value, the reverse of the monostate case in
        // toJson.
        default: return Value();
    }
}

// Renames without replacing an existing file.
bool renameNoReplace(const std::string& from, const std::string& to, int& err) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    // Other errors go back to the caller, above all EEXIST, which load() takes as a sign to try
    // the next name.
    if (err != EINVAL && err != ENOSYS) return false;
    // The file system cannot rename without replacing: link then unlink does the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        err = errno;
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

bool makeFolders(const std::string& folder, int& err) {
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" gives "/a" and then, once find
        // returns npos, the whole "/a/b".
        pos = folder.find('/', pos + 1);
        partial = folder.substr(0, pos);
        if (partial.empty()) continue;
        // 0700 keeps new folders private to the user; folders that already exist keep their mode.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            err = errno;
            return false;
        }
    }
    struct stat st {};
    // EEXIST is also what mkdir reports for a plain file of that name, so the last component is
    // checked to be a folder.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err = ENOTDIR;
        return false;
    }
    return true;
}

}  // namespace

std::string defaultStorageFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask; otherwise the
    // place would depend on the working folder.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/grillrangers";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = "/tmp";
    }
    return home + "/.local/share/grillrangers";
}

std::string storageFileName(const std::string& name, const std::string& path) {
    if (name.empty()) throw StorageError("a storage object needs a name");
    size_t first = path.find_first_not_of('/');
    size_t last = path.find_last_not_of('/');
    const std::string trimmed = first == std::string::npos ? "" : path.substr(first, last - first + 1);
    std::string stem = encodeComponent(name);
    // An encoded part can't contain '@', so a name without a path never collides with a path and
    // name joined here.
    if (!trimmed.empty()) stem = encodeComponent(trimmed) + "@" + stem;
    if (stem.size() > maxStemLength) throw StorageError("storage name too long: " + name);
    return stem + ".json";
}

std::string encodeStorage(const ValueMap& data) {
    json doc = json::object();
    doc["format"] = formatName;
    doc["version"] = 1;
    json body = json::object();
    for (const auto& [key, value] : data) body[key] = toJson(value, key);
    doc["data"] = std::move(body);
    // The library checks texts for UTF-8 only while dumping, so the error appears here rather than
    // in toJson.
    try {
        return doc.dump(1, '\t') + "\n";
    } catch (const json::exception& ex) {
        throw StorageError(std::string("cannot store a text that is not UTF-8: ") + ex.what());
    }
}

// Counts brackets in a plain loop, without recursion, so deep input can't exhaust the stack here.
// Brackets inside quoted texts are skipped. {"a":[1,{"b":2}]} gives 3.
size_t nestingDepth(const std::string& text) {
    size_t depth = 0;
    size_t deepest = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the text
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Returns false with the reason in `error`, if given, and leaves `out` untouched; it is cleared
// only once all checks have passed. The outer object and "data" count as two of the allowed
// levels.
bool decodeStorage(const std::string& text, ValueMap& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Checked before parsing, so that nothing downstream recurses deeper than this.
    if (nestingDepth(text) > maxStorageNesting) return fail("nested deeper than " + std::to_string(maxStorageNesting) + " levels");
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_object()) return fail("not a storage document");
    if (!doc.contains("format") || doc["format"] != formatName) return fail("not a storage document");
    out.clear();
    for (auto it = doc["data"].begin(); it != doc["data"].end(); ++it) out.emplace(it.key(), fromJson(it.value()));
    return true;
}

// ---- FileSharedObject -----------------------------------------------------------------

FileSharedObject::FileSharedObject(std::string folder, std::string fileName, std::shared_ptr<FolderLock> lock)
    : folder_(std::move(folder)), fileName_(std::move(fileName)), lock_(std::move(lock)) {}

FlushStatus FileSharedObject::flush(int /*minDiskSpace*/) {
    // A local disk has no quota to ask the player about, so a flush is never pending here.
    nextFlushId();
    // Throws when the write fails, so Flushed is returned only after the new file is in place.
    writeFile(data);
    return FlushStatus::Flushed;
}

// writeFile relies on the contract of write(2): a short count is fine, and a negative result must
// come with errno set.
ssize_t FileSharedObject::writeChunk(int fd, const char* bytes, size_t size) { return ::write(fd, bytes, size); }

// The order carries the guarantee: encode, write beside the target, sync, close, rename, sync the
// folder. Until the rename succeeds the old file stays as it was, and the failures before it
// remove the temporary file and throw.
void FileSharedObject::writeFile(const ValueMap& snapshot) {
    if (!writable()) {
        throw StorageError("another copy of the game is using the storage folder " + folder_ +
                           ", so this copy saves nothing");
    }
    const std::string text = encodeStorage(snapshot);  // refuses bad values before touching a file
    int err = 0;
    if (!makeFolders(folder_, err)) throw StorageError(systemError("cannot make the storage folder " + folder_, err));

    // A temporary file of this write's own, beside the target, so that no other write can
    // truncate or replace it half-way.
    const std::string target = filePath();
    std::string temp = target + ".tmp-XXXXXX";
    // mkostemp fills in the X characters in place, so from here on `temp` holds the real name.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw StorageError(systemError("cannot write a temporary file beside " + target, errno));
    // The error number comes in as an argument because close and unlink may overwrite errno.
    auto abandon = [&](const std::string& what, int e) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw StorageError(systemError(what, e));
    };
    size_t done = 0;
    // A write may take only part of the bytes: if 60 of 100 go through, the next round sends the
    // remaining 40.
    while (done < text.size()) {
        const ssize_t n = writeChunk(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of zero sets no errno, so it is reported as a full disk instead of looping
        // forever.
        if (n <= 0) abandon("cannot write " + temp, n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
    // Has to come before the rename; otherwise a crash could leave the target name on a file whose
    // content never reached the disk.
    if (::fsync(fd) != 0) abandon("cannot sync " + temp, errno);
    // Linux frees the descriptor even when close reports an error, so this path doesn't go through
    // `abandon`, which would close it a second time.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        throw StorageError(systemError("cannot close " + temp, e));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        throw StorageError(systemError("cannot replace " + target, e));
    }
    // The rename is durable only once the folder is synced; the file is whole either way.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        // Only logged, because the new file has already replaced the old one. EINVAL comes from
        // file systems that can't sync a folder.
        if (::fsync(dir) != 0 && errno != EINVAL) logWarning(systemError("cannot sync the folder " + folder_, errno));
        ::close(dir);
    }
}

// A missing file gives empty data. One that can't be decoded also gives empty data, after being
// moved aside or left in place. Errors in opening, reading or moving throw.
void FileSharedObject::load() {
    data.clear();
    const std::string target = filePath();
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;  // nothing stored yet
        throw StorageError(systemError("cannot read " + target, errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw StorageError("cannot read " + target + ": not a regular file");
    }
    std::string text;
    bool tooBig = st.st_size > maxStoredBytes;
    char buf[65536];
    while (!tooBig) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            throw StorageError(systemError("cannot read " + target, e));
        }
        text.append(buf, static_cast<size_t>(n));
        // Checked again while reading, since the file can grow after fstat.
        tooBig = text.size() > static_cast<size_t>(maxStoredBytes);
    }
    ::close(fd);

    std::string why = "too large";
    // For an oversized file the decoder isn't run and `why` keeps its first text.
    if (!tooBig && decodeStorage(text, data, &why)) return;
    data.clear();
    if (!writable()) {
        // The copy that holds the folder decides what becomes of the file.
        logError("storage file " + target + " could not be read (" + why + "); left in place for the copy of the game that holds the folder");
        return;
    }

    // Keep the unreadable file for whoever wants to look at it, under the first free name.
    const std::string stem = target.substr(0, target.size() - 5);  // without ".json"
    // "save.json" goes to "save.corrupt-1.json", or to number 2 if 1 is taken, so earlier copies
    // are kept.
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = stem + ".corrupt-" + std::to_string(n) + ".json";
        int err = 0;
        if (renameNoReplace(target, aside, err)) {
            logError("storage file " + target + " could not be read (" + why + "); moved aside to " + aside);
            return;
        }
        if (err != EEXIST) throw StorageError(systemError("cannot move the unreadable " + target + " aside", err));
    }
    // Throwing keeps getLocal from returning an object whose next flush would replace the
    // unreadable file.
    throw StorageError("cannot move the unreadable " + target + " aside: too many earlier copies");
}

// ---- FileStorage ----------------------------------------------------------------------

// ---- FolderLock -----------------------------------------------------------------------

FolderLock::FolderLock(std::string folder) : folder_(std::move(folder)) {}

// Each object holds a share of the lock, so the folder stays locked until the storage and its last
// object are gone.
FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the folder releases the lock
}

void FolderLock::acquire() {
    // Once the folder exists there is a single attempt: a copy that was refused stays refused for
    // the life of this object, even if the other copy exits.
    if (tried_) return;
    int err = 0;
    if (!makeFolders(folder_, err)) return;  // tried again by the next call: writes fail meanwhile anyway
    tried_ = true;
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        logWarning(systemError("cannot open the storage folder " + folder_ + " to lock it; saving without the lock", errno));
        return;
    }
    // LOCK_NB returns at once instead of waiting for the other copy. The kernel drops the lock
    // when its holder dies, so a crash leaves no stale lock.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        removeLeftovers();
        return;
    }
    const int e = errno;
    ::close(fd_);
    fd_ = -1;
    // Only a lock held by someone else sets heldElsewhere_; other failures, such as a file system
    // without locking, just log a warning.
    if (e == EWOULDBLOCK) {
        heldElsewhere_ = true;
        logError("another copy of the game is running with the storage folder " + folder_ +
                 ": this copy plays on but saves nothing, so that it cannot overwrite that copy's profile");
        return;
    }
    logWarning(systemError("cannot lock the storage folder " + folder_ + "; saving without the lock", e));
}

void FolderLock::removeLeftovers() {
    // Temporary files of writes that a crash or a kill cut short; only the holder writes, so
    // none of them belongs to a write under way.
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const size_t at = name.rfind(".json.tmp");
        if (at == std::string::npos || at == 0) continue;
        // ".json.tmp" has 9 characters. In "save.json.tmp-Ab12Cd" the rest is "-Ab12Cd", a dash
        // and the six characters from mkostemp; an empty rest matches too, and other names are
        // kept.
        const std::string rest = name.substr(at + 9);
        if (!rest.empty() && (rest.size() != 7 || rest[0] != '-')) continue;
        ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

// ---- FileStorage ----------------------------------------------------------------------

FileStorage::FileStorage(std::string folder) : folder_(std::move(folder)), lock_(std::make_shared<FolderLock>(folder_)) {}

std::shared_ptr<FileSharedObject> FileStorage::makeObject(const std::string& fileName) {
    return std::make_shared<FileSharedObject>(folder_, fileName, lock_);
}

// While somebody holds an object, further calls for the same file share it and its unsaved
// changes. The map doesn't keep objects alive, so after the last holder lets go the file is read
// again.
std::shared_ptr<SharedObject> FileStorage::getLocal(const std::string& name, const std::string& path) {
    const std::string fileName = storageFileName(name, path);
    if (auto it = open_.find(fileName); it != open_.end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    // Must come before load(), which asks writable() to decide whether an unreadable file may be
    // moved.
    lock_->acquire();
    std::shared_ptr<FileSharedObject> object = makeObject(fileName);
    object->load();
    // Entered only after a successful load; if load() throws, the next call starts afresh.
    open_[fileName] = object;
    return object;
}

}  // namespace platform

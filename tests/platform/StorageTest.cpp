/*
 * Checks that profile data survives on disk: exact round trips, file names, unreadable files,
 * failed writes, and several programs on one folder. Tests run in a fresh temporary folder with
 * the log captured, and usually write through one storage object and read through another, so that
 * the answer comes from the file and not from memory. Failure tests keep the file's bytes from
 * before and compare them afterwards. Tests with several programs fork children that report
 * through their exit statuses while the parent reads the file beside them. The last tests use a
 * headless storage whose flush outcomes are queued in advance.
 */
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/FileStorage.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessStorage.h"

namespace {

namespace fs = std::filesystem;
using platform::FileStorage;
using platform::StorageError;
using platform::Value;
using platform::ValueList;
using platform::ValueMap;

// Global because the sink is a free function with no object to write to; SetUp empties it, so
// lines do not carry over from one test to the next.
std::vector<std::string> capturedLog;
void capture(const std::string& line) { capturedLog.push_back(line); }

// A missing file gives the same empty text as an empty one, so tests that care about the
// difference ask fs::exists as well.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream closes on return, so the text can be read back by the very next statement.
void writeAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A folder of its own for each test, removed afterwards.
class StorageTest : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the
        // folder's name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "storage-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        capturedLog.clear();
        platform::setLogSink(&capture);
    }
    void TearDown() override {
        // The sink is taken away before the folder goes, so removing it logs nothing into the next
        // test.
        platform::setLogSink(nullptr);
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        fs::remove_all(folder, ec);
    }

    // Writes the map through a first storage service and reads it back through a second.
    ValueMap roundTrip(const ValueMap& data) {
        {
            // The inner scope destroys this service and its object before the second one opens, so
            // the second can only answer from the file.
            FileStorage storage(folder.string());
            auto so = storage.getLocal("grillrangers", "/");
            so->data = data;
            EXPECT_EQ(so->flush(15360), platform::FlushStatus::Flushed);
        }
        FileStorage again(folder.string());
        return again.getLocal("grillrangers", "/")->data;
    }

    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // A directory iterator gives no fixed order; sorting lets tests compare the whole listing.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StorageTest, EveryValueTypeRoundTripsExactly) {
    ValueMap data;
    data["epoch"] = 1.7e12;
    data["half"] = -0.5;
    data["third"] = 1.0 / 3.0;
    // The smallest and largest doubles, like one third, come back equal only if the text carries
    // enough digits.
    data["tiny"] = std::numeric_limits<double>::denorm_min();
    data["huge"] = std::numeric_limits<double>::max();
    data["negzero"] = -0.0;
    // This is 2^53 + 1, which rounds to 9007199254740992 when the literal is read.
    data["big"] = 9007199254740993.0;  // not exactly representable: stays the double it became
    data["flag"] = true;
    data["off"] = false;
    data["name"] = std::string("Ranger \"Bun\"\n\u00e9\u6f22\u00a0/\\");
    data["empty"] = std::string();
    data["nothing"] = Value();
    // Nulls at the start, middle and end of lists must keep their places, and an empty list must
    // not turn into a null.
    data["rooms"] = ValueList{Value(1), Value(), Value(ValueList{}), Value(ValueList{Value(2.5), Value(), Value("x")}), Value()};
    data["nested"] = ValueMap{{"inner", ValueMap{{"list", ValueList{Value(true), Value(ValueMap{})}}}}, {"", Value(7)}};

    const ValueMap back = roundTrip(data);
    EXPECT_EQ(back, data);
    // -0.0 == 0.0 is true, so the comparison above would miss a lost sign.
    EXPECT_TRUE(std::signbit(back.at("negzero").asNumber()));
    EXPECT_EQ(back.at("epoch").asNumber(), 1700000000000.0);
    EXPECT_TRUE(back.at("nothing").isNull());
    EXPECT_TRUE(std::get<ValueList>(back.at("rooms").storage())[1].isNull());
}

TEST_F(StorageTest, SameObjectWhileHeldAndTheEmptyMapAfterClear) {
    FileStorage storage(folder.string());
    auto a = storage.getLocal("grillrangers", "/");
    auto b = storage.getLocal("grillrangers", "/");
    // Compares the pointers: while one is held, a second request gives the same object, so two
    // users cannot save over each other's changes.
    EXPECT_EQ(a, b);
    a->data["k"] = 1;
    a->flush();
    // The key was flushed first, so the empty map read below shows that the clearing reached the
    // disk, not that nothing was ever saved.
    a->clear();
    a->flush();
    FileStorage again(folder.string());
    EXPECT_TRUE(again.getLocal("grillrangers", "/")->data.empty());
}

TEST_F(StorageTest, NamesAndPathsCannotLeaveTheFolder) {
    struct Case {
        std::string name, path, file;
    };
    const std::vector<Case> cases = {
        {"grillrangers", "/", "grillrangers.json"},
        {"grillrangers", "", "grillrangers.json"},
        {"../../etc/passwd", "/", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.json"},
        {"save", "/../up/", "%2E%2E%2Fup@save.json"},
        {"a.b", "/x", "x@a%2Eb.json"},
        {"..", "/", "%2E%2E.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::storageFileName(c.name, c.path), c.file) << c.name << " " << c.path;
    EXPECT_THROW(platform::storageFileName("", "/"), StorageError);
    // 300 letters exceed the 255 bytes that common file systems allow for a name; the name is
    // refused rather than shortened, which could make two names share a file.
    EXPECT_THROW(platform::storageFileName(std::string(300, 'a'), "/"), StorageError);

    FileStorage storage(folder.string());
    auto so = storage.getLocal("../escape", "/../../");
    so->data["k"] = 1;
    so->flush();
    // The whole listing is compared, so the folder lock must not show up as an entry of its own
    // either.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"%2E%2E%2F%2E%2E@%2E%2E%2Fescape.json"});
}

TEST_F(StorageTest, ValuesJsonCannotHoldAreRefusedAndTheOldFileStays) {
    FileStorage storage(folder.string());
    auto so = storage.getLocal("grillrangers", "/");
    so->data["coins"] = 12;
    so->flush();
    const std::string before = readAll(folder / "grillrangers.json");

    // JSON has no NaN or infinity, and its text must be valid Unicode. Two of the values sit
    // inside a list or nested maps, so a check of the top level alone would not be enough.
    const std::vector<Value> bad = {
        Value(std::nan("")),
        Value(std::numeric_limits<double>::infinity()),
        Value(ValueList{Value(1), Value(-std::numeric_limits<double>::infinity())}),
        Value(ValueMap{{"deep", ValueMap{{"x", std::nan("")}}}}),
        Value(std::string("\xff\xfe not UTF-8")),
    };
    for (const Value& v : bad) {
        so->data["coins"] = v;
        // The same object is used again after each throw, so a refused flush must leave it usable.
        EXPECT_THROW(so->flush(), StorageError);
        EXPECT_EQ(readAll(folder / "grillrangers.json"), before);
    }
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"grillrangers.json"});
}

TEST_F(StorageTest, UnreadableFilesAreMovedAsideNeverOverwritten) {
    const std::vector<std::string> bad = {
        "",                                         // empty
        "{\"format\": \"grillrangers-storage\", \"ver",  // truncated
        "\x01\x02garbage\xff",                      // not text
        "[1, 2, 3]",                                // JSON, not ours
        "{\"format\": \"other\", \"data\": {}}",
    };
    int n = 0;
    // Kept files stay in the folder from pass to pass, so the number in the name grows with n: the
    // third text ends up in grillrangers.corrupt-3.json.
    for (const std::string& text : bad) {
        ++n;
        writeAll(folder / "grillrangers.json", text);
        capturedLog.clear();
        // A new service for each pass makes getLocal read the file again instead of returning an
        // object that is still held.
        FileStorage storage(folder.string());
        auto so = storage.getLocal("grillrangers", "/");
        EXPECT_TRUE(so->data.empty());
        const fs::path aside = folder / ("grillrangers.corrupt-" + std::to_string(n) + ".json");
        EXPECT_TRUE(fs::exists(aside)) << n;
        EXPECT_EQ(readAll(aside), text);
        EXPECT_FALSE(fs::exists(folder / "grillrangers.json"));
        // ASSERT rather than EXPECT, because the next check indexes the log.
        ASSERT_EQ(capturedLog.size(), 1u);
        EXPECT_NE(capturedLog[0].find("moved aside"), std::string::npos);

        so->data["fresh"] = true;  // the next flush writes a new file beside the kept one
        so->flush();
        EXPECT_EQ(readAll(aside), text);
        fs::remove(folder / "grillrangers.json");
    }
}

TEST_F(StorageTest, AHandWrittenFileWithIntegersReads) {
    writeAll(folder / "grillrangers.json",
             R"({"format": "grillrangers-storage", "version": 1, "data": {"coins": 14, "list": [1, null, [2]]}})");
    FileStorage storage(folder.string());
    auto so = storage.getLocal("grillrangers", "/");
    // Integers in the file become ordinary numbers, so 14 equals Value(14.0), and the null keeps
    // its place in the list.
    EXPECT_EQ(so->data.at("coins"), Value(14.0));
    EXPECT_EQ(so->data.at("list"), Value(ValueList{Value(1), Value(), Value(ValueList{Value(2)})}));
}

// A document of `lists` nested lists inside the profile: its nesting is lists + 2.
std::string nestedDocument(size_t lists) {
    // The outer object and "data" are the two extra levels, so one list gives a depth of 3. The
    // text entry holds eight unclosed brackets, which would spoil a count that looked inside
    // strings.
    return R"({"format": "grillrangers-storage", "version": 1, "data": {"deep": )" + std::string(lists, '[') +
           std::string(lists, ']') + R"(, "text": "[[[[{{{{"}})";
}

TEST_F(StorageTest, NestingDeeperThanTheLimitCountsAsUnreadable) {
    // With a limit of 64, 62 lists make 64 levels and still read, while 63 lists make 65 and do
    // not.
    const size_t limit = platform::maxStorageNesting;
    EXPECT_EQ(platform::nestingDepth(nestedDocument(limit - 2)), limit);  // brackets in texts do not count
    struct Case {
        size_t lists;
        bool reads;
    };
    // The deepest case overflowed the stack of a recursive reader before the file could be
    // moved aside.
    const Case cases[] = {{limit - 2, true}, {limit - 1, false}, {100000, false}};
    // Counts refused cases only. The first case reads and leaves nothing aside, so the first kept
    // file is number 1.
    int aside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lists);
        const std::string text = nestedDocument(c.lists);
        writeAll(folder / "grillrangers.json", text);
        capturedLog.clear();
        FileStorage storage(folder.string());
        auto so = storage.getLocal("grillrangers", "/");
        if (c.reads) {
            ASSERT_TRUE(so->data.count("deep"));
            EXPECT_EQ(so->data.at("text"), Value("[[[[{{{{"));
            fs::remove(folder / "grillrangers.json");
            continue;
        }
        EXPECT_TRUE(so->data.empty());
        const fs::path kept = folder / ("grillrangers.corrupt-" + std::to_string(++aside) + ".json");
        EXPECT_EQ(readAll(kept), text);
        ASSERT_EQ(capturedLog.size(), 1u);
        // The 64 is written out here and has to agree with maxStorageNesting.
        EXPECT_NE(capturedLog[0].find("nested deeper than 64 levels"), std::string::npos) << capturedLog[0];
    }
}

// Forks a child that runs `body` and ends with its answer as the exit status.
pid_t forkRunning(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    // _exit skips destructors and exit handlers, so the child neither runs the fixture's TearDown,
    // which would delete the shared folder, nor prints buffered test output a second time.
    if (pid == 0) ::_exit(body());
    return pid;
}

// Children forked by a test, with their exit statuses once they have ended (-1 for a crash).
struct Children {
    std::vector<pid_t> pids;
    // A child can be waited for only once, so its status is stored when it is collected.
    std::map<pid_t, int> ended;
    // Polls without blocking and stops at the first child still running; later ones are collected
    // by a later call.
    bool anyRunning() {
        for (pid_t pid : pids) {
            int status = 0;
            if (ended.count(pid)) continue;
            if (::waitpid(pid, &status, WNOHANG) == 0) return true;
            // A child ended by a signal has no exit status and gets -1, which no body here
            // returns.
            ended[pid] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return false;
    }
    // Waits until every child has ended, not just the one asked for, sleeping a millisecond
    // between polls. An unknown pid gives -1.
    int statusOf(pid_t pid) {
        while (anyRunning()) ::usleep(1000);
        return ended.count(pid) ? ended[pid] : -1;
    }
};

// Reads the profile file as a second program would, until `done` says stop: how many reads
// found it missing, empty or unreadable, out of how many.
struct ReadTally {
    int reads = 0;
    int broken = 0;
};
// `going` is asked before each read, so the loop stops at the first false, and that may be before
// any read.
ReadTally readWhile(const fs::path& file, const std::function<bool()>& going) {
    ReadTally tally;
    while (going()) {
        ValueMap data;
        ++tally.reads;
        // A missing file reads as empty text, which does not decode, so it counts as broken too.
        // Every map the writers save has "writer", so a file without that key is not one of
        // theirs.
        if (!platform::decodeStorage(readAll(file), data) || !data.count("writer")) ++tally.broken;
    }
    return tally;
}

// Two programs saving in a loop into one folder, each with its own temporary files: a reader
// beside them never finds the profile empty, torn or missing, and no temporary file is left.
TEST_F(StorageTest, TwoProgramsSavingInALoopNeverLeaveABrokenProfile) {
    // Uses the file object directly, without the storage service that takes the folder's lock, so
    // nothing but the way a file is replaced protects the reader.
    platform::FileSharedObject first(folder.string(), "grillrangers.json");
    first.data["writer"] = 0;
    // The profile must exist before the children start, or the reader's first look could count a
    // missing file as broken.
    first.flush();
    auto writer = [this](int id) {
        return [this, id] {
            platform::FileSharedObject so(folder.string(), "grillrangers.json");  // no lock: both write
            for (int n = 0; n < 300; ++n) {
                so.data["writer"] = id;
                so.data["n"] = n;
                // The length grows from 2000 to 2000 + 37 * 299 = 13063 bytes, and the letter is b
                // for writer 1 and c for writer 2, so successive saves differ in size and the two
                // writers in content.
                so.data["ballast"] = std::string(static_cast<size_t>(2000 + 37 * n), 'a' + static_cast<char>(id));
                try {
                    so.flush();
                } catch (const StorageError&) {
                    // The child cannot report a test failure to the parent, so a failed save
                    // becomes exit status 1.
                    return 1;
                }
            }
            return 0;
        };
    };
    Children children;
    const pid_t a = forkRunning(writer(1));
    const pid_t b = forkRunning(writer(2));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    children.pids = {a, b};
    // Reads go on while either writer runs, so they overlap with the saves.
    const ReadTally tally = readWhile(folder / "grillrangers.json", [&] { return children.anyRunning(); });
    EXPECT_EQ(children.statusOf(a), 0);
    EXPECT_EQ(children.statusOf(b), 0);
    EXPECT_EQ(tally.broken, 0) << "of " << tally.reads << " reads";
    EXPECT_GT(tally.reads, 0);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"grillrangers.json"});
}

// Two copies of the game on one folder: the first holds its lock; the second reads the profile,
// says so, and neither writes over it nor moves an unreadable file of it aside.
TEST_F(StorageTest, ASecondCopyOnTheFolderReadsButNeverWrites) {
    FileStorage first(folder.string());
    auto mine = first.getLocal("grillrangers", "/");
    // The lock has been taken by the time getLocal returns, before anything is saved.
    EXPECT_TRUE(first.lock().held());
    mine->data["coins"] = 5;
    mine->flush();
    const std::string saved = readAll(folder / "grillrangers.json");

    capturedLog.clear();
    {
        // Both services live in one process here, so the lock has to tell them apart even so; a
        // lock owned by the process, as fcntl record locks are, would let the second one in.
        FileStorage second(folder.string());
        auto theirs = second.getLocal("grillrangers", "/");
        EXPECT_TRUE(second.lock().heldElsewhere());
        EXPECT_EQ(theirs->data.at("coins"), Value(5));
        ASSERT_EQ(capturedLog.size(), 1u);
        EXPECT_NE(capturedLog[0].find("another copy of the game is running"), std::string::npos) << capturedLog[0];
        theirs->data["coins"] = 99;
        // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
        try {
            theirs->flush();
            ADD_FAILURE() << "the second copy saved";
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find("another copy"), std::string::npos) << e.what();
        }
        EXPECT_EQ(readAll(folder / "grillrangers.json"), saved);

        // The test writes this file itself, since neither service would produce a torn one.
        writeAll(folder / "other.json", "{torn");
        EXPECT_TRUE(second.getLocal("other", "/")->data.empty());
        EXPECT_EQ(readAll(folder / "other.json"), "{torn");  // left for the holder
    }
    // The second service is gone by now, and its end must not have released the first one's lock.
    mine->data["coins"] = 6;
    EXPECT_EQ(mine->flush(), platform::FlushStatus::Flushed);  // the holder goes on saving

    // A second copy started in its own process is refused the same way.
    const pid_t child = forkRunning([this] {
        FileStorage again(folder.string());
        auto so = again.getLocal("grillrangers", "/");
        so->data["coins"] = 99;
        try {
            so->flush();
        } catch (const StorageError&) {
            return again.lock().heldElsewhere() ? 0 : 2;
        }
        return 1;
    });
    Children one{{child}, {}};
    EXPECT_EQ(one.statusOf(child), 0);
    // A third service opened beside the holder sees 6, the holder's last save, and not the 99 the
    // others tried.
    FileStorage reader(folder.string());
    EXPECT_EQ(reader.getLocal("grillrangers", "/")->data.at("coins"), Value(6));
}

// Two programs with the real storage service (and so the lock) saving in a loop: one of them
// saves, the other is refused, and the profile always reads whole.
TEST_F(StorageTest, TwoLockedProgramsSavingInALoopKeepTheProfileWhole) {
    {
        // This scope ends before the forks so that the seed's lock is gone; otherwise both writers
        // would be refused.
        FileStorage seed(folder.string());
        auto so = seed.getLocal("grillrangers", "/");
        so->data["writer"] = 0;
        so->flush();
    }
    // Both open the folder before either saves, so that neither can finish before the other
    // has tried the lock.
    int ready[2];
    // The children report on `ready`; `go` carries no data, and closing it is the signal.
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    auto writer = [&](int id) {
        // The child first closes its own copy of the write end of `go`, because a read sees end of
        // file only once no process holds a write end open.
        return [&, id] {
            ::close(go[1]);
            FileStorage storage(folder.string());
            auto so = storage.getLocal("grillrangers", "/");
            const char one = 1;
            char none = 0;
            // The byte says that this child has tried the lock. The read then blocks until the
            // parent closes `go` and returns 0; anything else ends the child with status 3.
            if (::write(ready[1], &one, 1) != 1 || ::read(go[0], &none, 1) != 0) return 3;
            int saved = 0;
            for (int n = 0; n < 300; ++n) {
                so->data["writer"] = id;
                // From 1000 to 1000 + 53 * 299 = 16847 bytes, so each save has a different length.
                so->data["ballast"] = std::string(static_cast<size_t>(1000 + 53 * n), 'x');
                try {
                    so->flush();
                    // A refused save is skipped and the loop goes on, so the count shows whether
                    // the lock changed hands on the way: a number between 0 and 300 gives status
                    // 1.
                    ++saved;
                } catch (const StorageError&) {
                }
            }
            // Exactly one of the two saves each time; the other never.
            return saved == 300 ? 10 : saved == 0 ? 20 : 1;
        };
    };
    Children children;
    const pid_t a = forkRunning(writer(1));
    const pid_t b = forkRunning(writer(2));
    children.pids = {a, b};
    ::close(go[0]);
    char byte = 0;
    // One byte from each child means both have opened the folder; only then may `go` be closed.
    for (int n = 0; n < 2; ++n) ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(go[1]);  // both go
    ::close(ready[0]);
    ::close(ready[1]);
    const ReadTally tally = readWhile(folder / "grillrangers.json", [&] { return children.anyRunning(); });
    const int sa = children.statusOf(a);
    const int sb = children.statusOf(b);
    // 10 for the child that saved 300 times plus 20 for the one that saved none. Two savers would
    // give 20 and two refused ones 40, and it does not matter which child won.
    EXPECT_EQ(sa + sb, 30) << sa << " " << sb;
    EXPECT_EQ(tally.broken, 0) << "of " << tally.reads << " reads";
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"grillrangers.json"});
}

TEST_F(StorageTest, TheLockHolderRemovesTemporaryFilesOfCutShortWrites) {
    // Both forms of temporary name go, with and without a suffix, while a file of another name
    // stays.
    writeAll(folder / "grillrangers.json.tmp-Ab12Cd", "{\"format\": \"grill");
    writeAll(folder / "grillrangers.json.tmp", "");
    writeAll(folder / "notes.txt", "kept");
    FileStorage storage(folder.string());
    // Opening is enough to clean up; the result is dropped, and no profile appears because nothing
    // is flushed.
    storage.getLocal("grillrangers", "/");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"notes.txt"});
}

// A storage whose writes stop part-way with a full disk.
class FullDiskObject : public platform::FileSharedObject {
public:
    using FileSharedObject::FileSharedObject;
    // Writes at most 8 bytes a call, then fails: of 20 bytes, a caller that carries on with the
    // rest gets 8 and 8 written and an error for the last 4. The file is thus really begun before
    // the failure comes.
    ssize_t writeChunk(int fd, const char* bytes, size_t size) override {
        if (size > 8) return ::write(fd, bytes, 8);
        // A failed write is described by errno, so it has to be set before returning -1.
        errno = ENOSPC;
        return -1;
    }
};
class FullDiskStorage : public FileStorage {
public:
    using FileStorage::FileStorage;
    // Looked at when an object is made, so it must be set before getLocal; objects made earlier
    // keep writing normally.
    bool full = false;

protected:
    std::shared_ptr<platform::FileSharedObject> makeObject(const std::string& fileName) override {
        if (full) return std::make_shared<FullDiskObject>(folder(), fileName);
        return FileStorage::makeObject(fileName);
    }
};

TEST_F(StorageTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    {
        // Saves with the disk not yet full, and the scope frees the object and the lock before the
        // second storage opens.
        FullDiskStorage storage(folder.string());
        auto so = storage.getLocal("grillrangers", "/");
        so->data["coins"] = 12;
        so->flush();
    }
    const std::string before = readAll(folder / "grillrangers.json");
    FullDiskStorage storage(folder.string());
    storage.full = true;
    auto so = storage.getLocal("grillrangers", "/");
    EXPECT_EQ(so->data.at("coins"), Value(12));
    so->data["coins"] = 13;
    so->data["more"] = std::string(1000, 'x');
    // The new profile is over 1000 bytes, so well over a hundred chunks are written before the
    // error.
    EXPECT_THROW(so->flush(), StorageError);
    EXPECT_EQ(readAll(folder / "grillrangers.json"), before);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"grillrangers.json"});  // no temporary left
}

// Real file-system failures: a small tmpfs that fills up, and one mounted read-only. Mounting
// needs root; elsewhere a plain folder without write permission stands for the read-only case.
class MountedStorageTest : public StorageTest {
protected:
    bool mounted = false;
    // The mount goes first, because a mount point cannot be removed as a folder. MNT_DETACH takes
    // it away even while something still uses it.
    void TearDown() override {
        if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
        StorageTest::TearDown();
    }
    // The mount covers what the folder held before, so files needed in it must be written after
    // this call.
    bool mountTmpfs(const char* options) {
        mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
        return mounted;
    }
    // Writes until the file system takes no more, so a new file beside the old one finds no room.
    void fillUp() {
        const int fd = ::open((folder / "ballast").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        std::string block(4096, 'b');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
};

TEST_F(MountedStorageTest, FullDiskReportsFailureAndKeepsTheOldFile) {
    // The skip comes before anything is saved, and `mounted` stays false, so TearDown unmounts
    // nothing.
    if (!mountTmpfs("size=64k")) GTEST_SKIP() << "cannot mount a tmpfs here (not root); the injected full disk covers this";
    FileStorage storage(folder.string());
    auto so = storage.getLocal("grillrangers", "/");
    so->data["coins"] = 12;
    so->flush();
    const std::string before = readAll(folder / "grillrangers.json");
    fillUp();
    so->data["coins"] = 13;
    so->data["filler"] = std::string(20000, 'x');
    EXPECT_THROW(so->flush(), StorageError);
    EXPECT_EQ(readAll(folder / "grillrangers.json"), before);
    // The ballast is the test's own; any other name would be a temporary file left by the failed
    // save.
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_TRUE(e.path().filename() == "grillrangers.json" || e.path().filename() == "ballast") << e.path();
}

TEST_F(MountedStorageTest, ReadOnlyFolderReportsFailureAndKeepsTheOldFile) {
    // Encoded and written directly, because the storage service is opened only once the folder is
    // read-only.
    writeAll(folder / "grillrangers.json", platform::encodeStorage({{"coins", Value(12)}}));
    const std::string before = readAll(folder / "grillrangers.json");
    if (::geteuid() == 0) {
        // Root writes through permissions: make the folder a read-only mount holding the file.
        if (!mountTmpfs("size=64k")) GTEST_SKIP() << "cannot mount a tmpfs as root";
        // The new mount hides the first copy, so the same bytes are written again before the
        // remount shuts the folder to writing.
        writeAll(folder / "grillrangers.json", before);
        ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    } else {
        // Reading and entering stay allowed, so the profile still loads, but no file can be
        // created in the folder or renamed within it.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    FileStorage storage(folder.string());
    auto so = storage.getLocal("grillrangers", "/");
    EXPECT_EQ(so->data.at("coins"), Value(12));
    so->data["coins"] = 13;
    EXPECT_THROW(so->flush(), StorageError);
    EXPECT_EQ(readAll(folder / "grillrangers.json"), before);
    // TearDown needs write permission to remove the file; a mounted folder is unmounted there
    // instead.
    if (!mounted) fs::permissions(folder, fs::perms::owner_all);
}

// The headless storage's injected outcomes, as the save warning and the profile see them.
class HeadlessStorageTest : public StorageTest {};

TEST_F(HeadlessStorageTest, PendingThenLateOutcomes) {
    platform::HeadlessStorage storage(folder.string());
    auto so = storage.getLocal("grillrangers", "/");
    std::vector<std::pair<bool, uint64_t>> events;
    so->addEventListener(platform::events::NET_STATUS, [&](platform::Event& e) {
        auto& s = static_cast<platform::StorageStatusEvent&>(e);
        // The id ties a late outcome to the flush it belongs to.
        events.emplace_back(s.success, s.flushId);
    });

    so->data["coins"] = 1;
    // The queued outcome is used up by the next flush, so it has to be queued first.
    storage.queueFlushOutcome(platform::FlushOutcome::Pending);
    EXPECT_EQ(so->flush(15360), platform::FlushStatus::Pending);
    // Pending means that nothing is on disk yet; finishPending(true) does the writing.
    EXPECT_FALSE(fs::exists(folder / "grillrangers.json"));
    EXPECT_EQ(storage.pendingCount(), 1);

    ASSERT_TRUE(storage.finishPending(true));
    EXPECT_EQ(events, (std::vector<std::pair<bool, uint64_t>>{{true, 1}}));
    FileStorage reader(folder.string());
    EXPECT_EQ(reader.getLocal("grillrangers", "/")->data.at("coins"), Value(1));

    // A pending flush overtaken by a newer written one must not put its older copy back.
    so->data["coins"] = 2;
    // This flush has id 2 and the one after it id 3. Finishing the older one reports success for
    // 2, yet the file keeps the 3 coins of the newer.
    storage.queueFlushOutcome(platform::FlushOutcome::Pending);
    so->flush();
    so->data["coins"] = 3;
    EXPECT_EQ(so->flush(), platform::FlushStatus::Flushed);
    ASSERT_TRUE(storage.finishPending(true));
    EXPECT_EQ(events.back(), (std::pair<bool, uint64_t>{true, 2}));
    EXPECT_EQ(so->lastFlushId(), 3u);
    FileStorage reader2(folder.string());
    EXPECT_EQ(reader2.getLocal("grillrangers", "/")->data.at("coins"), Value(3));

    storage.queueFlushOutcome(platform::FlushOutcome::Pending);
    so->data["coins"] = 4;
    so->flush();
    // The fourth flush fails late: the listener hears (false, 4) and the file still has 3 coins.
    ASSERT_TRUE(storage.finishPending(false));
    EXPECT_EQ(events.back(), (std::pair<bool, uint64_t>{false, 4}));
    FileStorage reader3(folder.string());
    EXPECT_EQ(reader3.getLocal("grillrangers", "/")->data.at("coins"), Value(3));
    // With nothing pending the call returns false, which is why the calls above are asserted.
    EXPECT_FALSE(storage.finishPending(true));
}

TEST_F(HeadlessStorageTest, InjectedThrowWritesNothing) {
    platform::HeadlessStorage storage(folder.string());
    auto so = storage.getLocal("grillrangers", "/");
    so->data["coins"] = 1;
    storage.queueFlushOutcome(platform::FlushOutcome::Throw);
    EXPECT_THROW(so->flush(), StorageError);
    EXPECT_FALSE(fs::exists(folder / "grillrangers.json"));
    EXPECT_EQ(so->flush(), platform::FlushStatus::Flushed);  // one outcome serves one flush
    // The flush that threw is recorded as well, so the history has two entries with the failed one
    // first.
    ASSERT_EQ(storage.flushes().size(), 2u);
    EXPECT_EQ(storage.flushes()[0].outcome, platform::FlushOutcome::Throw);
}

}  // namespace

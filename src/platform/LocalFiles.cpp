/*
 * Keeps load requests as jobs in a map, with an id queue for their order, until pump() takes them
 * through complete() and finish(). Text, data and art are read and delivered there. A web image
 * without served content moves on to fetching_, and finishImage() decodes it at a later pump. Each
 * job is moved out of its container before its callback runs, so a callback may start or cancel
 * loads without disturbing the job in hand. No lock guards these containers, so loads, cancels and
 * pumps belong on one thread.
 */
#include "platform/LocalFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>

#include <cairo.h>

#include "platform/ArtFile.h"
#include "platform/Log.h"
#include "platform/WebFetcher.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// 268,435,456 bytes, which still fits the int arithmetic of the product. readFile() applies it
// twice, to the reported size and to the bytes really read.
constexpr off_t maxFileBytes = 256 * 1024 * 1024;

bool holdsDataAndAssets(const fs::path& folder) {
    // The error_code overloads answer false for a folder that cannot be examined, where the plain
    // ones would throw and end the search.
    std::error_code ec;
    return fs::is_directory(folder / "data", ec) && fs::is_directory(folder / "assets", ec);
}

// A path as it can stand in a log line.
std::string printable(const std::string& s) {
    std::string out;
    // The byte is taken as unsigned so that UTF-8 bytes from 0x80 up pass through; as a negative
    // char they would count as below 0x20. A line break becomes '?', so a path cannot begin a log
    // line of its own.
    for (unsigned char c : s) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return out;
}

}  // namespace

std::string findAssetRoot() {
    // An empty GR_ROOT counts as unset. A set one is returned without a check that it holds the
    // two folders.
    if (const char* env = std::getenv("GR_ROOT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path folder = exe.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            if (holdsDataAndAssets(folder)) return folder.string();
            // The parent of "/" is "/" itself, so without this stop the walk would never end.
            if (folder == folder.parent_path()) break;
        }
    }
#ifdef GR_SOURCE_DIR
    return GR_SOURCE_DIR;
#else
    return ".";
#endif
}

LocalFiles::LocalFiles(std::string root) : root_(std::move(root)) {}
// Defined here because the header only declares WebFetcher, and destroying web_ needs the complete
// type.
LocalFiles::~LocalFiles() = default;

bool LocalFiles::isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos ||
        path.find('\\') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // Tests whole components, so "a..b/c" passes while "a/.." is refused: the second round starts
    // at 2, ends at 4 and compares equal to "..". The last component sets start to size + 1, which
    // ends the loop; a trailing slash gives one empty component first.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// An empty result means the path was refused; readFile() relies on that. With root "/opt/game",
// "data/a.xml" gives "/opt/game/data/a.xml".
std::string LocalFiles::resolve(const std::string& path) const {
    if (!isSafeRelativePath(path)) return "";
    return root_ + "/" + path;
}

LoadError LocalFiles::refused(const std::string& path) {
    return {ACCESS_REFUSED, "access refused: \"" + printable(path) + "\" is not a relative path inside the game's folder", true};
}

// Leaves the success callback to the caller, which fills the one slot that finish() uses for this
// kind.
LocalFiles::Job LocalFiles::makeJob(Kind kind, const std::string& path, ErrorFn onError) {
    Job job;
    job.kind = kind;
    job.path = path;
    job.onError = std::move(onError);
    return job;
}

LoadId LocalFiles::enqueue(Job job) {
    job.id = nextId_++;
    // Read before the job is moved into the map. Ids rise from 1 and are appended, so queue_ stays
    // in starting order.
    const LoadId id = job.id;
    jobs_.emplace(id, std::move(job));
    queue_.push_back(id);
    return id;
}

LoadId LocalFiles::loadText(const std::string& path, std::function<void(const std::string&)> onComplete, ErrorFn onError) {
    Job job = makeJob(Kind::Text, path, std::move(onError));
    job.onBytes = std::move(onComplete);
    return enqueue(std::move(job));
}

LoadId LocalFiles::loadData(const std::string& path, std::function<void(const std::string&)> onComplete, ErrorFn onError) {
    Job job = makeJob(Kind::Data, path, std::move(onError));
    job.onBytes = std::move(onComplete);
    return enqueue(std::move(job));
}

LoadId LocalFiles::loadArt(const std::string& path, std::function<void(std::shared_ptr<ArtFile>)> onComplete, ErrorFn onError) {
    Job job = makeJob(Kind::Art, path, std::move(onError));
    job.onArt = std::move(onComplete);
    return enqueue(std::move(job));
}

LoadId LocalFiles::loadImage(const std::string& url, std::function<void(BitmapDataPtr)> onComplete, ErrorFn onError) {
    Job job = makeJob(Kind::Image, url, std::move(onError));
    job.onImage = std::move(onComplete);
    return enqueue(std::move(job));
}

// A load may be queued, held or being fetched, so each container is tried; an unknown or finished
// id changes nothing. The worker is told only when the id was really in fetching_.
void LocalFiles::cancel(LoadId id) {
    jobs_.erase(id);
    std::erase(queue_, id);
    if (fetching_.erase(id) && web_) web_->cancel(id);
}

void LocalFiles::enableWebImages(std::function<void()> wake) {
    // A second call keeps the existing worker and its first wake function; the new one is dropped.
    if (!web_) web_ = std::make_unique<WebFetcher>(std::move(wake));
}

bool LocalFiles::fetching() const { return !fetching_.empty(); }

// Held jobs stay in queue_ but do not count, so a loop that pumps while this is true does not spin
// on them.
bool LocalFiles::hasQueued() const {
    for (LoadId id : queue_) {
        auto it = jobs_.find(id);
        if (it != jobs_.end() && !it->second.held) return true;
    }
    return false;
}

void LocalFiles::pump() {
    if (web_ && !fetching_.empty()) {
        for (WebFetcher::Result& r : web_->takeResults()) {
            auto it = fetching_.find(r.id);
            if (it == fetching_.end()) continue;  // cancelled meanwhile
            Job job = std::move(it->second);
            fetching_.erase(it);
            if (r.ok) {
                finishImage(job, r.body);
            } else {
                // The forced error makes finish() report at once; without it the image would be
                // fetched again.
                job.forcedError = LoadError{READ_ERROR, r.error + ": " + job.path, false};
                finish(job);
            }
        }
    }
    // A copy, because complete() erases from queue_ and callbacks may append to it or cancel later
    // entries. Ids cancelled meanwhile are no longer in jobs_ and are skipped below.
    const std::vector<LoadId> batch = queue_;
    for (LoadId id : batch) {
        auto it = jobs_.find(id);
        if (it == jobs_.end() || it->second.held) continue;  // cancelled, or waiting
        Job& job = it->second;
        if (!job.forced) {
            const Decision d = decide(job);
            if (d == Decision::Hold) {
                // The job keeps its place in both containers, and later pumps pass over it until
                // held is cleared.
                job.held = true;
                continue;
            }
            // Used only when an override answers Fail without giving its own error.
            if (d == Decision::Fail && !job.forcedError) job.forcedError = LoadError{READ_ERROR, "load failed: " + job.path};
        }
        complete(id);
    }
}

void LocalFiles::complete(LoadId id) {
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return;
    // The job leaves both containers before it runs, so cancelling its own id from a callback
    // finds nothing to erase.
    Job job = std::move(it->second);
    jobs_.erase(it);
    std::erase(queue_, id);
    finish(job);
}

// Fills `out` only for use on true: a read that fails half-way leaves the bytes gathered so far in
// it.
bool LocalFiles::readFile(const std::string& path, std::string& out, LoadError& error) const {
    const std::string full = resolve(path);
    if (full.empty()) {
        error = refused(path);
        return false;
    }
    auto fail = [&](int err) {
        error = {READ_ERROR, std::string(std::strerror(err)) + ": " + path, false};
        return false;
    };
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxFileBytes) {
        // Anything that is not a regular file, such as a folder, is reported as EISDIR, an
        // oversized file as EFBIG.
        const int err = !S_ISREG(st.st_mode) ? EISDIR : EFBIG;
        ::close(fd);
        return fail(err);
    }
    out.clear();
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close(), which may change errno.
            const int err = errno;
            ::close(fd);
            return fail(err);
        }
        out.append(buf, static_cast<size_t>(n));
        // The file can grow after fstat(), so the limit is checked again on what was read.
        if (out.size() > static_cast<size_t>(maxFileBytes)) {
            ::close(fd);
            return fail(EFBIG);
        }
    }
    ::close(fd);
    return true;
}

// Ends a job by one of its callbacks, or hands a web image to the worker. A forced error comes
// before everything else, which also lets finishImage() call back into here without looping.
void LocalFiles::finish(Job& job) {
    auto reportError = [&job](const LoadError& e) {
        logWarning("load of \"" + printable(job.path) + "\" failed: " + printable(e.text));
        guarded("load error callback", [&] {
            if (job.onError) job.onError(e);
        });
    };
    if (job.forcedError) return reportError(*job.forcedError);
    if (job.kind == Kind::Image) {
        const bool web = job.path.rfind("https://", 0) == 0 || job.path.rfind("http://", 0) == 0;
        if (!web) return reportError({ACCESS_REFUSED, "not a web address: " + printable(job.path), true});
        std::string served;
        // Asked before web_ is looked at, so served images work even without a worker.
        if (servedContent(job.path, served)) return finishImage(job, served);
        if (!web_) return reportError({NOT_SUPPORTED, "images by web address are not fetched here: " + job.path, false});
        web_->fetch(job.id, job.path);
        // The job has already left jobs_; from here its id in fetching_ is what pump() and
        // cancel() look for.
        fetching_.emplace(job.id, std::move(job));
        return;
    }
    // Checked before servedContent(), so a refused path fails even where an override would have
    // content for it.
    if (!isSafeRelativePath(job.path)) return reportError(refused(job.path));

    std::string bytes;
    LoadError error;
    if (!servedContent(job.path, bytes) && !readFile(job.path, bytes, error)) return reportError(error);
    if (job.kind == Kind::Art) {
        std::string why;
        std::shared_ptr<ArtFile> art;
        // An exception from the parser becomes a BAD_CONTENT error like any other unusable file,
        // instead of leaving the pump.
        try {
            art = ArtFile::fromSvg(bytes, &why, printable(job.path));
        } catch (const std::exception& ex) {
            why = ex.what();
        }
        if (!art) return reportError({BAD_CONTENT, "not a usable art file (" + why + "): " + job.path, false});
        guarded("art load callback", [&] {
            if (job.onArt) job.onArt(std::move(art));
        });
        return;
    }
    guarded("load callback", [&] {
        if (job.onBytes) job.onBytes(bytes);
    });
}

void LocalFiles::finishImage(Job& job, const std::string& bytes) {
    std::string why;
    BitmapDataPtr bitmap = decodePng(bytes, &why);
    if (!bitmap) {
        job.forcedError = LoadError{BAD_CONTENT, "not a bitmap image (" + why + "): " + job.path, false};
        return finish(job);
    }
    guarded("image load callback", [&] {
        if (job.onImage) job.onImage(std::move(bitmap));
    });
}

bool LocalFiles::pngSize(const std::string& bytes, int& width, int& height) {
    // The 8-byte signature, then the first chunk, which must be the 13-byte header: its length,
    // "IHDR", the width and the height (big-endian).
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach exactly to the end of the height: signature 8, length 4, type 4, width 4,
    // height 4.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0) return false;
    auto word = [&bytes](size_t at) {
        uint32_t v = 0;
        // Bytes 00 00 01 00 build up to 256. The unsigned cast keeps bytes from 0x80 up from
        // filling the higher bits with ones.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    if (word(8) != 13 || bytes.compare(12, 4, "IHDR") != 0) return false;
    const uint32_t w = word(16);
    const uint32_t h = word(20);
    // Zero sides are refused, and the upper bound keeps both casts to int in range.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

BitmapDataPtr LocalFiles::decodePng(const std::string& bytes, std::string* error, int maxSide) {
    // The size is read from the header first: a small file may declare a picture that would
    // take gigabytes to decode.
    int declaredWidth = 0;
    int declaredHeight = 0;
    if (!pngSize(bytes, declaredWidth, declaredHeight)) {
        if (error) *error = "not a PNG file";
        return nullptr;
    }
    if (declaredWidth > maxSide || declaredHeight > maxSide) {
        if (error) {
            *error = "the picture declares " + std::to_string(declaredWidth) + " by " + std::to_string(declaredHeight) +
                     " pixels, more than " + std::to_string(maxSide) + " by " + std::to_string(maxSide);
        }
        return nullptr;
    }
    struct Reader {
        const std::string& bytes;
        size_t at = 0;
    } reader{bytes};
    auto read = [](void* closure, unsigned char* out, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // `at` never passes the size, so the subtraction cannot wrap; a truncated file ends as a
        // cairo read error.
        if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read, &reader);
    const cairo_status_t status = cairo_surface_status(surface);
    const int w = status == CAIRO_STATUS_SUCCESS ? cairo_image_surface_get_width(surface) : 0;
    const int h = status == CAIRO_STATUS_SUCCESS ? cairo_image_surface_get_height(surface) : 0;
    // The decoded size must equal the declared one, since only the declared one was held against
    // maxSide.
    if (status != CAIRO_STATUS_SUCCESS || w != declaredWidth || h != declaredHeight) {
        if (error) *error = status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : "no usable size";
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Every format cairo gives is drawn onto a premultiplied ARGB32 copy, the bitmaps' layout.
    auto bitmap = std::make_shared<BitmapData>(w, h, true, 0);
    cairo_surface_t* target = cairo_image_surface_create_for_data(bitmap->data(), CAIRO_FORMAT_ARGB32, w, h, bitmap->stride());
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, surface, 0, 0);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    // The target draws straight into the bitmap's memory, so it is flushed and released before the
    // bitmap is handed out.
    cairo_surface_destroy(target);
    cairo_surface_destroy(surface);
    bitmap->touch();
    return bitmap;
}

}  // namespace platform

#pragma once
// The file service over the local file system: text files, art files and raw data (music) by
// a path relative to the asset root. A load never completes inside the call that starts it:
// it is queued, and `pump()` (called by the backend's loop between ticks) reads the file and
// runs the callbacks, in the order the loads were started. Cancelling a queued load drops it
// and its callbacks.
//
// Paths that are empty, absolute or that hold a ".." component are refused as access errors,
// also delivered by the pump.
//
// Images by web address (http and https only) are fetched on a worker once enableWebImages has
// been called, decoded (PNG, at most MAX_IMAGE_SIDE pixels a side) at the pump after the fetch
// ends; without it they fail with NOT_SUPPORTED.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace platform {

class WebFetcher;

// The folder that holds data/ and assets/: the environment's GR_ROOT when set; else the first
// of the executable's folder and its parents that holds both; else the source tree the program
// was built from.
std::string findAssetRoot();

class LocalFiles : public FileService {
public:
    // Error codes of LoadError (the text says more, with the system's reason).
    static constexpr int READ_ERROR = 2032;
    static constexpr int ACCESS_REFUSED = 2048;
    static constexpr int NOT_SUPPORTED = 2036;
    static constexpr int BAD_CONTENT = 2124;

    explicit LocalFiles(std::string root);
    ~LocalFiles() override;

    LoadId loadText(const std::string& path, std::function<void(const std::string&)> onComplete, ErrorFn onError) override;
    LoadId loadArt(const std::string& path, std::function<void(std::shared_ptr<ArtFile>)> onComplete, ErrorFn onError) override;
    LoadId loadImage(const std::string& url, std::function<void(BitmapDataPtr)> onComplete, ErrorFn onError) override;
    // The file's bytes, for the sound system's music loads.
    virtual LoadId loadData(const std::string& path, std::function<void(const std::string&)> onComplete, ErrorFn onError);
    void cancel(LoadId id) override;
    std::string resolve(const std::string& path) const override;

    // Starts the web worker; `wake` is called from the worker's thread when a fetch has ended.
    void enableWebImages(std::function<void()> wake = {});
    // Runs the loads queued before this call, in order, and the fetches that have ended. Loads
    // started by a callback wait for the next pump.
    void pump();
    // Whether the next pump has a load to run.
    bool hasQueued() const;
    // Whether a web fetch is under way.
    bool fetching() const;

    // The largest side of an image by web address: more than any button of the game needs.
    static constexpr int MAX_IMAGE_SIDE = 1024;
    // The pixels of a PNG file; null (with the reason) when it is not one, or when its header
    // declares a side above maxSide (refused before anything is decoded).
    static BitmapDataPtr decodePng(const std::string& bytes, std::string* error = nullptr, int maxSide = MAX_IMAGE_SIDE);
    // The size a PNG file's header declares; false when the bytes do not start as a PNG file.
    static bool pngSize(const std::string& bytes, int& width, int& height);
    const std::string& root() const { return root_; }

    // A path the service accepts: not empty, relative, no "..", no NUL, no backslash.
    static bool isSafeRelativePath(const std::string& path);

protected:
    enum class Kind { Text, Art, Image, Data };
    struct Job {
        LoadId id = 0;
        Kind kind = Kind::Text;
        std::string path;
        std::function<void(const std::string&)> onBytes;  // Text, Data
        std::function<void(std::shared_ptr<ArtFile>)> onArt;
        std::function<void(BitmapDataPtr)> onImage;
        ErrorFn onError;
        bool held = false;   // waiting for the headless controls to let it go
        bool forced = false; // let go by the controls: not asked about again
        std::optional<LoadError> forcedError;
    };
    enum class Decision { Proceed, Fail, Hold };

    // Asked once for each job when the pump reaches it; the default lets every load proceed.
    // An override may set `job.forcedError` and answer Fail, or answer Hold to keep it waiting.
    virtual Decision decide(Job& /*job*/) { return Decision::Proceed; }
    // Reads the whole file at a checked relative path.
    virtual bool readFile(const std::string& path, std::string& out, LoadError& error) const;
    // Content served for a path or web address instead of the disk or the network (none here).
    virtual bool servedContent(const std::string& /*path*/, std::string& /*out*/) const { return false; }
    // Runs a job now (reading its file, or failing with its forced error) and drops it.
    void complete(LoadId id);
    static LoadError refused(const std::string& path);

    std::map<LoadId, Job> jobs_;
    std::vector<LoadId> queue_;

private:
    static Job makeJob(Kind kind, const std::string& path, ErrorFn onError);
    LoadId enqueue(Job job);
    void finish(Job& job);

    void finishImage(Job& job, const std::string& bytes);

    std::string root_;
    LoadId nextId_ = 1;
    std::unique_ptr<WebFetcher> web_;
    std::map<LoadId, Job> fetching_;
};

}  // namespace platform

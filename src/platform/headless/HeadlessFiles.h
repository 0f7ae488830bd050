#pragma once
// The headless file service: reads the real files under the asset root, completing each load at
// the next pump like the desktop, and lets a test change that per path. A path rule names one
// path, or a prefix when it ends with '*' ("assets/tilesets/*").
//   - setFile: serve this content instead of the file on disk (also for a path that has none),
//     or instead of the network for a web address (the bytes of a PNG for an image);
//   - failLoads: loads of the path fail with the given error;
//   - holdLoads: loads of the path wait until completeWaiting or failWaiting lets them go.
// Every request is recorded in the order it was made.

#include <string>
#include <vector>

#include "platform/LocalFiles.h"

namespace platform {

class HeadlessFiles : public LocalFiles {
public:
    using LocalFiles::LocalFiles;

    struct Request {
        std::string kind;  // "text", "art", "image" or "data"
        std::string path;
    };

    LoadId loadText(const std::string& path, std::function<void(const std::string&)> onComplete, ErrorFn onError) override;
    LoadId loadArt(const std::string& path, std::function<void(std::shared_ptr<ArtFile>)> onComplete, ErrorFn onError) override;
    LoadId loadImage(const std::string& url, std::function<void(BitmapDataPtr)> onComplete, ErrorFn onError) override;
    LoadId loadData(const std::string& path, std::function<void(const std::string&)> onComplete, ErrorFn onError) override;

    void setFile(const std::string& path, std::string content);
    void unsetFile(const std::string& path);
    void failLoads(const std::string& pathRule, LoadError error = {READ_ERROR, "Error #2032: Stream Error.", false});
    void holdLoads(const std::string& pathRule);
    // Drops the fail and hold rules (loads already waiting keep waiting).
    void clearRules();

    // Paths of the loads that wait, in the order they were started.
    std::vector<std::string> waiting() const;
    // Lets the waiting loads of the path rule complete now (reading the file then) or fail now;
    // gives how many there were.
    int completeWaiting(const std::string& pathRule);
    int failWaiting(const std::string& pathRule, LoadError error = {READ_ERROR, "Error #2032: Stream Error.", false});

    const std::vector<Request>& requests() const { return requests_; }
    // Whether the path was asked for (of any kind).
    bool requested(const std::string& path) const;

protected:
    Decision decide(Job& job) override;
    bool servedContent(const std::string& path, std::string& out) const override;

private:
    static bool matches(const std::string& rule, const std::string& path);
    std::vector<LoadId> waitingIds(const std::string& pathRule) const;

    std::map<std::string, std::string> files_;
    std::vector<std::pair<std::string, LoadError>> failRules_;
    std::vector<std::string> holdRules_;
    std::vector<Request> requests_;
};

}  // namespace platform

/*
 * Records each load request and passes it on to the base class, with two overrides that bring in
 * the rules set per path: one decides whether a job fails, waits or proceeds, the other supplies
 * content in place of the file. Held jobs stay in the base's `queue_` and `jobs_`, where the
 * waiting methods find them by path until they are completed or failed.
 */
#include "platform/headless/HeadlessFiles.h"

#include <algorithm>

namespace platform {

LoadId HeadlessFiles::loadText(const std::string& path, std::function<void(const std::string&)> onComplete, ErrorFn onError) {
    // Recorded first, so the request is listed whatever becomes of the load.
    requests_.push_back({"text", path});
    return LocalFiles::loadText(path, std::move(onComplete), std::move(onError));
}

LoadId HeadlessFiles::loadArt(const std::string& path, std::function<void(std::shared_ptr<ArtFile>)> onComplete, ErrorFn onError) {
    requests_.push_back({"art", path});
    return LocalFiles::loadArt(path, std::move(onComplete), std::move(onError));
}

LoadId HeadlessFiles::loadImage(const std::string& url, std::function<void(BitmapDataPtr)> onComplete, ErrorFn onError) {
    requests_.push_back({"image", url});
    return LocalFiles::loadImage(url, std::move(onComplete), std::move(onError));
}

LoadId HeadlessFiles::loadData(const std::string& path, std::function<void(const std::string&)> onComplete, ErrorFn onError) {
    requests_.push_back({"data", path});
    return LocalFiles::loadData(path, std::move(onComplete), std::move(onError));
}

void HeadlessFiles::setFile(const std::string& path, std::string content) { files_[path] = std::move(content); }
void HeadlessFiles::unsetFile(const std::string& path) { files_.erase(path); }

void HeadlessFiles::failLoads(const std::string& pathRule, LoadError error) { failRules_.emplace_back(pathRule, std::move(error)); }
void HeadlessFiles::holdLoads(const std::string& pathRule) { holdRules_.push_back(pathRule); }

void HeadlessFiles::clearRules() {
    failRules_.clear();
    holdRules_.clear();
}

bool HeadlessFiles::matches(const std::string& rule, const std::string& path) {
    if (!rule.empty() && rule.back() == '*') return path.compare(0, rule.size() - 1, rule, 0, rule.size() - 1) == 0;
    return rule == path;
}

LocalFiles::Decision HeadlessFiles::decide(Job& job) {
    // The latest matching fail rule wins over the earlier ones; failing wins over holding.
    for (auto it = failRules_.rbegin(); it != failRules_.rend(); ++it) {
        if (matches(it->first, job.path)) {
            // The job gets its own copy of the error, so clearing the rules later doesn't change
            // it.
            job.forcedError = it->second;
            return Decision::Fail;
        }
    }
    for (const std::string& rule : holdRules_) {
        if (matches(rule, job.path)) return Decision::Hold;
    }
    return Decision::Proceed;
}

bool HeadlessFiles::servedContent(const std::string& path, std::string& out) const {
    auto it = files_.find(path);
    // Content set to an empty string still counts as served; without an entry `out` keeps its
    // value.
    if (it == files_.end()) return false;
    out = it->second;
    return true;
}

std::vector<LoadId> HeadlessFiles::waitingIds(const std::string& pathRule) const {
    std::vector<LoadId> ids;
    // Going through `queue_` rather than `jobs_` keeps the order of the loads; an id without a job
    // is passed over.
    for (LoadId id : queue_) {
        auto it = jobs_.find(id);
        if (it != jobs_.end() && it->second.held && matches(pathRule, it->second.path)) ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> HeadlessFiles::waiting() const {
    std::vector<std::string> paths;
    for (LoadId id : waitingIds("*")) paths.push_back(jobs_.at(id).path);
    return paths;
}

int HeadlessFiles::completeWaiting(const std::string& pathRule) {
    // The ids are collected first because callbacks may start or cancel loads; one that begins to
    // wait meanwhile is left for a later call.
    const std::vector<LoadId> ids = waitingIds(pathRule);
    for (LoadId id : ids) complete(id);
    return static_cast<int>(ids.size());
}

int HeadlessFiles::failWaiting(const std::string& pathRule, LoadError error) {
    const std::vector<LoadId> ids = waitingIds(pathRule);
    for (LoadId id : ids) {
        auto it = jobs_.find(id);
        if (it == jobs_.end()) continue;  // cancelled by an earlier callback
        // Copied rather than moved, since several loads may fail with the same error.
        it->second.forcedError = error;
        complete(id);
    }
    // Counts the loads that waited at the start, including those a callback has cancelled since.
    return static_cast<int>(ids.size());
}

bool HeadlessFiles::requested(const std::string& path) const {
    return std::any_of(requests_.begin(), requests_.end(), [&](const Request& r) { return r.path == path; });
}

}  // namespace platform

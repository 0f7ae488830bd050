/*
 * Puts each link through the allow-list check and records it with the verdict, so a refused link
 * shows in the records but not among the opened ones.
 */
#include "platform/headless/HeadlessLinkOpener.h"

#include "platform/Log.h"

namespace platform {

bool HeadlessLinkOpener::openLink(const std::string& url) {
    const bool allowed = isAllowed(url);
    if (!allowed) logWarning("link refused: " + printable(url));
    records_.push_back({url, allowed});
    return allowed;
}

std::vector<std::string> HeadlessLinkOpener::opened() const {
    std::vector<std::string> out;
    for (const Record& r : records_) {
        if (r.allowed) out.push_back(r.url);
    }
    return out;
}

}  // namespace platform

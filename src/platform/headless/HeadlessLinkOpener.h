#pragma once
// The headless link opener: opens nothing, records every link asked for and whether the
// allow-list let it through.

#include <string>
#include <vector>

#include "platform/Services.h"

namespace platform {

class HeadlessLinkOpener : public LinkOpener {
public:
    struct Record {
        std::string url;
        bool allowed = false;
    };
    bool openLink(const std::string& url) override;
    const std::vector<Record>& records() const { return records_; }
    // The links that would have been opened, in order.
    std::vector<std::string> opened() const;

private:
    std::vector<Record> records_;
};

}  // namespace platform

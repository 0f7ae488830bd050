#pragma once
// The desktop's link opener: https links go to the desktop's opener (xdg-open), started
// directly with the link as its one argument, never through a shell. market:// links have no
// handler on a desktop: they are logged and refused. Everything else is refused by the
// allow-list.

#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/Services.h"

namespace platform {

class DesktopLinkOpener : public LinkOpener {
public:
    ~DesktopLinkOpener() override;
    bool openLink(const std::string& url) override;
    // The argument vector that opens an allowed link.
    static std::vector<std::string> commandFor(const std::string& url);
    // Collects openers that have ended.
    void reap();

private:
    std::vector<pid_t> children_;
};

}  // namespace platform

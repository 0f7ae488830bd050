/*
 * Starts a child process for an accepted link and keeps its pid until the process is seen to have
 * ended. Pids are collected without waiting, on the next openLink and in the destructor. A true
 * result means the opener was started, not that a page was shown.
 */
#include "platform/sdl/DesktopLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Log.h"

extern char** environ;

namespace platform {

DesktopLinkOpener::~DesktopLinkOpener() { reap(); }

std::vector<std::string> DesktopLinkOpener::commandFor(const std::string& url) { return {"xdg-open", url}; }

bool DesktopLinkOpener::openLink(const std::string& url) {
    reap();
    if (!isAllowed(url)) {
        logWarning("link refused (only market:// and https:// links open): " + printable(url));
        return false;
    }
    if (std::tolower(static_cast<unsigned char>(url[0])) == 'm') {
        logInfo("no store to open market:// links on this desktop: " + printable(url));
        return false;
    }
    std::vector<std::string> args = commandFor(url);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // posix_spawnp reads argv up to a null pointer. The entries point into args, which must stay
    // unchanged until the call returns.
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        logError(std::string("cannot start xdg-open: ") + std::strerror(err));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopLinkOpener::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running, so that pid is kept.
        return ::waitpid(pid, &status, WNOHANG) != 0;  // ended (or not ours any more)
    });
}

}  // namespace platform

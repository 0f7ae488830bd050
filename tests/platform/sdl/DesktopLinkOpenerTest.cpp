#include <gtest/gtest.h>

#include "platform/Services.h"
#include "platform/sdl/DesktopLinkOpener.h"

namespace {

TEST(LinkOpenerTest, OnlyMarketAndHttpsLinksAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"market://search?q=pub:Tarnwick Studios", true},
        {"https://example.com/promo?id=3", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"Market://details?id=x", true},
        {"http://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"market://", false},
        {"", false},
        {" https://example.com/", false},
        {"xhttps://example.com/", false},
        {"https:example.com", false},
        {"https://example.com/\nrm -rf ~", false},
        {"https://example.com/\x1b[2J", false},
        {"mailto:someone@example.com", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::LinkOpener::isAllowed(c.url), c.allowed) << c.url;
}

TEST(LinkOpenerTest, TheLinkIsOneArgumentOfTheOpenerNeverAShellLine) {
    const std::string url = "https://example.com/a b;$(touch /tmp/x)`id`|&'\"";
    const std::vector<std::string> argv = platform::DesktopLinkOpener::commandFor(url);
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(argv[0], "xdg-open");
    EXPECT_EQ(argv[1], url);
}

TEST(LinkOpenerTest, DesktopRefusesWhatItCannotOpen) {
    platform::DesktopLinkOpener opener;
    EXPECT_FALSE(opener.openLink("file:///etc/passwd"));
    EXPECT_FALSE(opener.openLink("market://search?q=pub:Tarnwick Studios"));  // no store on this desktop
}

}  // namespace

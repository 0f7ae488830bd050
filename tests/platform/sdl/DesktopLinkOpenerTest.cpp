/*
 * Checks which links may be opened, how they appear in the log and which command opens them. The
 * link filters and the log formatting are static functions over plain text, tested with tables of
 * accepted and refused cases. Opening a link adds the desktop's own limits to the general filter.
 * The openLink calls here are refusals, so a passing run starts no browser.
 */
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

TEST(LinkOpenerTest, StoreLinksNameOneAppByItsPackage) {
    struct Case {
        std::string url;
        bool store;
    };
    // The id takes letters, digits, dots and underscores, from 1 to 150 characters. Unlike
    // isAllowed, this check wants the scheme in lower case.
    const Case cases[] = {
        {"market://details?id=com.tarnwick.pondpatrol", true},
        {"market://details?id=a", true},
        {"market://details?id=Com_X.y9", true},
        {"market://details?id=" + std::string(150, 'a'), true},
        {"market://details?id=" + std::string(151, 'a'), false},
        {"market://details?id=", false},
        {"market://details?id=com.x&referrer=y", false},
        {"market://details?id=com.x/../y", false},
        {"market://details?id=com x", false},
        {"market://details?id=com.x\n", false},
        {"market://search?q=pub:Tarnwick Studios", false},
        {"MARKET://details?id=com.x", false},
        {"https://example.com/promo", false},
        {"market://details?id=com.\xc3\xa9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::LinkOpener::isStoreLink(c.url), c.store) << c.url;
}

// A link in a log line cannot start a line of its own, nor fill the log.
TEST(LinkOpenerTest, LinksAreLoggedEscapedAndCutShort) {
    EXPECT_EQ(platform::LinkOpener::printable("https://x/\n[00:00:000] error: forged"),
              "https://x/\\n[00:00:000] error: forged");
    // Doubling the backslash keeps a real one apart from an escape such as \x1b in the output.
    EXPECT_EQ(platform::LinkOpener::printable(std::string("a\r\tb\x1b[2J\\\x7f\xff", 11)), "a\\r\\tb\\x1b[2J\\\\\\x7f\\xff");
    const std::string longLink = "https://x/" + std::string(500, 'y');
    const std::string shown = platform::LinkOpener::printable(longLink);
    // The link has 10 + 500 = 510 characters and is cut to 200 plus dots; exactly 200 stay whole.
    EXPECT_EQ(shown, longLink.substr(0, 200) + "...");
    EXPECT_EQ(platform::LinkOpener::printable(std::string(200, 'z')), std::string(200, 'z'));
}

TEST(LinkOpenerTest, TheLinkIsOneArgumentOfTheOpenerNeverAShellLine) {
    // Spaces, quotes, $( ), backticks and pipes mean something to a shell, so they must arrive
    // unchanged in one argument.
    const std::string url = "https://example.com/a b;$(touch /tmp/x)`id`|&'\"";
    const std::vector<std::string> argv = platform::DesktopLinkOpener::commandFor(url);
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(argv[0], "xdg-open");
    EXPECT_EQ(argv[1], url);
}

TEST(LinkOpenerTest, DesktopRefusesWhatItCannotOpen) {
    platform::DesktopLinkOpener opener;
    EXPECT_FALSE(opener.openLink("file:///etc/passwd"));
    // isAllowed accepts this link, so the refusal comes from the desktop opener itself.
    EXPECT_FALSE(opener.openLink("market://search?q=pub:Tarnwick Studios"));  // no store on this desktop
}

}  // namespace

/*
 * Parses small XML texts held in memory and checks what can be read back from them. A parse fills
 * the document, root() gives the entry node, and child, children, text and attribute walk on from
 * there. The failure side matters as much: a missing element gives an invalid node instead of an
 * error, and a failed parse leaves no old content behind. Each test makes its own documents, so
 * the tests do not depend on one another.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/Xml.h"

namespace {

using platform::XmlDocument;
using platform::XmlNode;

// Only levels 1 and 3 have special 0, only level 1 has a start point, and a comment stands between
// levels 2 and 3.
const char* levels = R"(<?xml version="1.0" encoding="utf-8"?>
<response>
  <levels>
    <level><roomID>1</roomID><special>0</special><startPoint>3,4</startPoint></level>
    <level><roomID>2</roomID><special>1</special></level>
    <!-- a comment is no element -->
    <level><roomID>3</roomID><special>0</special><note><![CDATA[a <b> & c]]></note></level>
  </levels>
  <other kind="x &amp; y"/>
</response>)";

TEST(XmlTest, ChildrenTextsAndFilteredQueries) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.parse(levels, &error)) << error;
    const XmlNode root = doc.root();
    EXPECT_EQ(root.name(), "response");
    const XmlNode list = root.child("levels");
    ASSERT_TRUE(list.valid());
    EXPECT_EQ(list.children("level").size(), 3u);
    // Without a name, children() counts elements only; the comment in the list does not make it
    // four.
    EXPECT_EQ(list.children().size(), 3u);
    EXPECT_EQ(list.children("level")[0].child("startPoint").text(), "3,4");

    // The filter passes rooms 1 and 3, so index 1 below is room 3 and not room 2.
    const auto normal = list.children([](const XmlNode& n) { return n.child("special").text() == "0"; });
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[1].child("roomID").text(), "3");
    EXPECT_EQ(normal[1].child("note").text(), "a <b> & c");
    EXPECT_EQ(root.child("other").attribute("kind"), "x & y");
    EXPECT_EQ(root.child("").name(), "levels");  // the first element of any name
}

TEST(XmlTest, MissingNodesAreInvalidAndHarmless) {
    XmlDocument empty;
    EXPECT_FALSE(empty.root().valid());  // an empty document before anything is parsed
    // A child of an invalid node is invalid too, so a chain needs no check between its steps.
    const XmlNode none = empty.root().child("levels").child("level");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.text(), "");
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.attribute("x"), "");
    EXPECT_TRUE(none.children("level").empty());
}

TEST(XmlTest, MalformedTextFailsWithAReasonAndLeavesAnEmptyDocument) {
    for (const char* text : {"", "<response><levels></response>", "not xml at all", "<a></a><b></b>", "\xff\xfe\x00"}) {
        XmlDocument doc;
        // A good parse comes first, so the invalid root below proves that the failed parse dropped
        // the earlier content.
        ASSERT_TRUE(doc.parse("<ok/>"));
        std::string error;
        EXPECT_FALSE(doc.parse(text, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(doc.root().valid());
    }
}

TEST(XmlTest, DeclaredEntitiesAreNeverExpanded) {
    // An external entity would read a local file; a nested one would blow up in memory.
    const std::string hostile = R"(<?xml version="1.0"?>
<!DOCTYPE response [
  <!ENTITY secret SYSTEM "file:///etc/passwd">
  <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
  <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
  <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
  <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
]>
<response><levels><level><roomID>&secret;</roomID><special>&d;</special></level></levels></response>)";
    XmlDocument doc;
    const auto start = std::chrono::steady_clock::now();
    const bool parsed = doc.parse(hostile);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Refusing the text and parsing it without expansion are both accepted; the checks inside
    // matter only for the second.
    if (parsed) {
        const XmlNode level = doc.root().child("levels").child("level");
        // A Unix password file normally has a line starting with "root:", so finding that text
        // would show that the file had been read.
        EXPECT_EQ(level.child("roomID").text().find("root:"), std::string::npos);
        EXPECT_LT(level.child("special").text().size(), 100u);
        EXPECT_TRUE(doc.root().children([](const XmlNode& n) { return n.name().empty(); }).empty());
    }
}

TEST(XmlTest, MovedDocumentKeepsItsNodes) {
    XmlDocument a;
    ASSERT_TRUE(a.parse("<r><x>1</x></r>"));
    XmlDocument b = std::move(a);
    EXPECT_EQ(b.root().child("x").text(), "1");
    EXPECT_FALSE(a.root().valid());  // NOLINT(bugprone-use-after-move): a moved-from document is empty
}

}  // namespace

/*
 * Checks the shrinking of a text field's font until its text fits the width. Each test starts with
 * a field 120 wide at y 100 and size 12, then reads back the size, position and captured log
 * lines. Fitting means a text width of at most the field width less 4, here 116.
 */
#include "tarnwick/api/utils/StringUtility.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/HeadlessTest.h"
#include "support/LogCapture.h"

using tarnwick::StringUtility;

class StringUtilityTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        field = std::make_shared<platform::TextField>();
        field->setFieldSize(120, 30);
        field->setY(100);
        setSize(12);
    }
    // Sets the default format, which size() reads back, and also the format of text already in the
    // field, so the two agree.
    void setSize(double size) {
        platform::TextFormat f = field->defaultTextFormat();
        f.size = size;
        field->setDefaultTextFormat(f);
        field->setTextFormat(f);
    }
    double size() const { return field->defaultTextFormat().size; }

    std::shared_ptr<platform::TextField> field;
    LogCapture capture;
    std::vector<std::string>& lines = capture.lines;
};

TEST_F(StringUtilityTest, ATextThatFitsChangesNothing) {
    StringUtility::resizeTextToFit(field.get(), "Ranger");
    EXPECT_EQ(field->text(), "Ranger");
    EXPECT_EQ(size(), 12);
    EXPECT_EQ(field->y(), 100);
}

TEST_F(StringUtilityTest, ShrinksUntilItFitsAndKeepsTheVerticalCentre) {
    const std::string title = "Garlic Bread Grove Ranger";
    field->setText(title);
    ASSERT_GT(field->textWidth(), field->fieldWidth() - 4) << "the title must start too wide";
    const double startHeight = field->textHeight();

    StringUtility::resizeTextToFit(field.get(), title);
    EXPECT_LT(size(), 12);
    EXPECT_LE(field->textWidth(), field->fieldWidth() - 4);
    // One size larger would not have fitted.
    platform::TextField probe;
    // The probe has the same width and text but a font one size larger; its overflow proves that
    // shrinking stopped at the first size that fits.
    probe.setFieldSize(120, 30);
    platform::TextFormat f = field->defaultTextFormat();
    f.size += 1;
    probe.setDefaultTextFormat(f);
    probe.setText(title);
    EXPECT_GT(probe.textWidth(), probe.fieldWidth() - 4);
    // Half of the lost height is added to y: a text that shrinks from 16 to 10 high would move
    // down by 3, to 103.
    EXPECT_DOUBLE_EQ(field->y(), 100 + (startHeight - field->textHeight()) / 2);
    EXPECT_TRUE(lines.empty());

    // A later, shorter text keeps the smaller size.
    const double reached = size();
    StringUtility::resizeTextToFit(field.get(), "X");
    EXPECT_EQ(size(), reached);
}

TEST_F(StringUtilityTest, StopsAtTheSmallestSize) {
    const std::string longText(80, 'W');
    StringUtility::resizeTextToFit(field.get(), longText);
    // The size floor wins over fitting, so the text is still too wide here.
    EXPECT_EQ(size(), 5);
    EXPECT_GT(field->textWidth(), field->fieldWidth() - 4);

    // Already at the smallest size: lowered once more, then left.
    setSize(5);
    StringUtility::resizeTextToFit(field.get(), longText);
    EXPECT_EQ(size(), 4);
}

TEST_F(StringUtilityTest, OtherAlignmentsAndFailuresAreLogged) {
    const std::string longText(40, 'W');
    // With "none" the text shrinks but y stays put, and nothing is logged: the two lines counted
    // below come from the unknown alignment and the null field.
    StringUtility::resizeTextToFit(field.get(), longText, 5, "none");
    EXPECT_EQ(field->y(), 100);
    StringUtility::resizeTextToFit(field.get(), "abc", 5, "top");
    StringUtility::resizeTextToFit(nullptr, "abc");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "3:Text not set up for this alignment: top");
    // Only the start of the line is compared, since the rest is the error's own text.
    EXPECT_EQ(lines[1].rfind("3:Error resizing text: ", 0), 0u);
}

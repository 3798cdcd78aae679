/*
 * Tests the skinned controls. SkinButton clicks only on the release of a key that went down on it
 * while it had the focus. SkinEdit's password character changes what is displayed and drawn but
 * not the text, SkinComboBox keeps typed text exactly as typed, SkinListBox throws Error for an
 * index outside its items, and SkinMemo keeps its window's font after a restyle. Each control is
 * parented to a local window, which deletes it.
 */
#include "platform/error.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// ---- SkinButton

class SkinButtonTest : public ::testing::TestWithParam<Qt::Key> {
protected:
    SkinButtonTest()
    {
        window.resize(300, 100);
        edit = new SkinEdit(&window);
        edit->setGeometry(10, 10, 135, 21);
        button = new SkinButton(QStringLiteral("确  定"), &window);
        button->setGeometry(10, 50, 80, 27);
        window.show();
        // The events are processed so that the window is shown before the button takes the focus.
        QCoreApplication::processEvents();
        button->setFocus();
    }

    QWidget window;
    SkinEdit* edit = nullptr;
    SkinButton* button = nullptr;
};

TEST_P(SkinButtonTest, KeyDownAndUpOnTheButtonPressesItOnRelease)
{
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // The press alone only shows the button as down; clicked comes with the release.
    QTest::keyPress(button, GetParam());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(button->isDown());
    QTest::keyRelease(button, GetParam());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button->isDown());
}

TEST_P(SkinButtonTest, ReleaseOfAKeyThatWentDownElsewhereDoesNothing)
{
    // As in the login window: Enter in the password edit moves the focus to the button, and
    // that Enter's release must not press it.
    edit->setFocus();
    // Return pressed in the edit moves the focus through this connection, so the matching release
    // reaches a button that saw no press of its own.
    QObject::connect(edit, &QLineEdit::returnPressed, button, [this] { button->setFocus(); });
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyPress(edit, Qt::Key_Return);
    QTest::keyRelease(button, GetParam());
    EXPECT_EQ(clicked.count(), 0);

    // A key that went down here and was let go after the focus left presses nothing either.
    button->setFocus();
    QTest::keyPress(button, GetParam());
    edit->setFocus();
    // A release that comes after the focus has left must neither click nor leave the button down.
    QTest::keyRelease(button, GetParam());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(button->isDown());
}

// Each SkinButton test runs once for each of Space, Return and Enter.
INSTANTIATE_TEST_SUITE_P(PressingKeys, SkinButtonTest, ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter));

// ---- SkinEdit

class SkinEditPasswordTest : public ::testing::TestWithParam<QChar> {};

TEST_P(SkinEditPasswordTest, ShowsEachCharacterAsThePasswordCharacter)
{
    const QChar mask = GetParam();
    QWidget window;
    auto* masked = new SkinEdit(&window);
    masked->setGeometry(10, 10, 135, 21);
    // Setting the mask before the first show checks that it still applies once the edit is shown.
    masked->setPasswordChar(mask); // set before the edit was ever shown
    masked->setText(QStringLiteral("pass word"));
    auto* plain = new SkinEdit(&window);
    plain->setGeometry(10, 40, 135, 21);
    // Nine mask characters, one for each character of "pass word", the space included.
    plain->setText(QString(9, mask));
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(masked->passwordChar(), mask);
    EXPECT_EQ(masked->text(), QStringLiteral("pass word"));
    EXPECT_EQ(masked->displayText(), QString(9, mask));
    // On the screen exactly as the mask characters typed into a plain edit (neither showing a
    // cursor).
    masked->clearFocus();
    // The plain edit never had the focus, so once the masked one loses its focus neither draws a
    // cursor, and the two grabs can be compared pixel for pixel.
    EXPECT_EQ(masked->grab().toImage(), plain->grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(Masks, SkinEditPasswordTest, ::testing::Values(QChar(u'@'), QChar(u'*'), QChar(u'|')));

TEST(SkinEditTest, PasswordCharacterChangesOnAShownEditAndNullShowsTheText)
{
    QWidget window;
    auto* edit = new SkinEdit(&window);
    edit->setText(QStringLiteral("abc"));
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->displayText(), QStringLiteral("abc"));
    // Unlike the parameterised test, every change here is made on an edit that is already shown.
    edit->setPasswordChar(u'*');
    EXPECT_EQ(edit->displayText(), QStringLiteral("***"));
    edit->setBorderColor(QColor(104, 104, 104)); // restyling keeps the mask
    EXPECT_EQ(edit->displayText(), QStringLiteral("***"));
    edit->setPasswordChar(u'@');
    EXPECT_EQ(edit->displayText(), QStringLiteral("@@@"));
    // A null QChar turns the mask off, and the real text shows again.
    edit->setPasswordChar(QChar());
    EXPECT_EQ(edit->displayText(), QStringLiteral("abc"));
}

// ---- SkinComboBox

TEST(SkinComboBoxTest, TypedTextStaysExactlyAsTyped)
{
    QWidget window;
    auto* combo = new SkinComboBox(&window);
    combo->addItems(
        {QStringLiteral("QQ"), QStringLiteral("家庭电话"), QStringLiteral("工作电话"), QStringLiteral("手机")});
    window.show();
    QCoreApplication::processEvents();
    // The first item is current as soon as the items are added.
    EXPECT_EQ(combo->currentText(), QStringLiteral("QQ"));

    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("qq"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    // The typed text is not matched to the item QQ by ignoring case, and Return adds no item, so
    // the count stays at four.
    EXPECT_EQ(combo->currentText(), QStringLiteral("qq"));
    EXPECT_EQ(combo->count(), 4);

    // A beginning of an item is not completed to the item.
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Q"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Q"));
    EXPECT_EQ(combo->count(), 4);
}

// ---- SkinListBox

TEST(SkinListBoxTest, ItemTextOfAMissingEntryIsAnError)
{
    SkinListBox list;
    list.addItems({QStringLiteral("admin"), QStringLiteral("guest")});
    // Valid indexes are 0 and count - 1, here 0 and 1.
    EXPECT_EQ(list.itemText(1), QStringLiteral("guest"));
    // An index just below the range and one just above it both throw, and the message carries the
    // index given.
    for (int index : {-1, 2}) {
        try {
            list.itemText(index);
            ADD_FAILURE() << "no error for index " << index;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
}

} // namespace

// A memo restyled by a new border colour still takes its window's font.
TEST(SkinMemoTest, KeepsTheWindowFontAfterANewBorderColour)
{
    QWidget window;
    QFont windowFont = window.font();
    windowFont.setFamily(QStringLiteral("WenQuanYi Micro Hei"));
    windowFont.setPixelSize(17);
    window.setFont(windowFont);
    auto* memo = new SkinMemo(&window);
    memo->setBorderColor(QColor(104, 104, 104));
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(memo->font().pixelSize(), 17);
    // The family is compared with the window font's own requested family, so the check does not
    // depend on that font being installed.
    EXPECT_EQ(memo->font().family(), windowFont.family());
}

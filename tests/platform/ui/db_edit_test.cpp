#include "platform/data/data_fixture.h"
#include "platform/data/data_source.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>

namespace {

// Types text as key presses that carry the characters (QTest's own typing takes Latin-1 only).
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The contacts query behind a data source that starts no edit by itself, as the contact
// windows have it, and two edits on it.
class DBEditTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        addContacts({"甲", "乙"});
        exec("UPDATE 数据库 SET 性别='男'");
        openSystem();
        source.autoEdit = false;
        name.setDataSource(&source);
        name.setDataField(QStringLiteral("姓名"));
        sex.setDataSource(&source);
        sex.setDataField(QStringLiteral("性别"));
    }

    std::string stored(const std::string& column, const std::string& where)
    {
        const auto rows = selectRows("lib/user.mdb", "SELECT \"" + column + "\" FROM 数据库 WHERE " + where);
        return rows.empty() ? "<no row>" : rows[0][0];
    }

    DataSource source{&contacts};
    DBEdit name;
    DBEdit sex;
};

} // namespace

TEST_F(DBEditTest, ShowsTheCurrentRowAndFollowsMoves)
{
    EXPECT_EQ(name.text(), QStringLiteral("甲"));
    EXPECT_EQ(sex.text(), QStringLiteral("男"));
    contacts.next();
    EXPECT_EQ(name.text(), QStringLiteral("乙"));
    contacts.close();
    EXPECT_EQ(name.text(), QStringLiteral(""));
    contacts.open();
    EXPECT_EQ(name.text(), QStringLiteral("甲"));
}

TEST_F(DBEditTest, RefusesInputUnlessARowIsOpen)
{
    QApplication::clipboard()->setText(QStringLiteral("贴"));
    QTest::keyClicks(&name, QStringLiteral("xy"));
    QTest::keyClick(&name, Qt::Key_Backspace);
    QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name.text(), QStringLiteral("甲"));
    EXPECT_EQ(contacts.state(), DataSetState::Browse);

    contacts.edit();
    name.end(false);
    QTest::keyClicks(&name, QStringLiteral("xy"));
    QTest::keyClick(&name, Qt::Key_Backspace);
    QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name.text(), QStringLiteral("甲x贴"));

    // A read-only edit refuses even an open row; after Cancel the stored value shows again and input
    // is refused once more.
    sex.setReadOnly(true);
    QTest::keyClicks(&sex, QStringLiteral("z"));
    EXPECT_EQ(sex.text(), QStringLiteral("男"));
    contacts.cancel();
    EXPECT_EQ(name.text(), QStringLiteral("甲"));
    QTest::keyClicks(&name, QStringLiteral("q"));
    EXPECT_EQ(name.text(), QStringLiteral("甲"));
}

TEST_F(DBEditTest, AutoEditOpensTheRowOnTheFirstKey)
{
    source.autoEdit = true;
    name.end(false);
    QTest::keyClicks(&name, QStringLiteral("x"));
    EXPECT_EQ(contacts.state(), DataSetState::Edit);
    EXPECT_EQ(name.text(), QStringLiteral("甲x"));
    QTest::keyClick(&name, Qt::Key_Right); // moving the cursor opens nothing
    contacts.next();
    EXPECT_EQ(stored("姓名", "rowid=1"), "甲x");
}

TEST_F(DBEditTest, TypedTextIsPostedByAMoveAndAnUntouchedEditWritesNothing)
{
    contacts.edit();
    name.end(false);
    type(&name, QStringLiteral("改"));
    // A field assigned from code leaves the text typed into the other edits alone.
    contacts.fieldByName("血型").setAsString("A");
    EXPECT_EQ(name.text(), QStringLiteral("甲改"));
    ASSERT_NO_THROW(contacts.next());
    EXPECT_EQ(contacts.state(), DataSetState::Browse);
    EXPECT_EQ(stored("姓名", "rowid=1"), "甲改");
    EXPECT_EQ(stored("性别", "rowid=1"), "男");
    EXPECT_EQ(stored("血型", "rowid=1"), "A");
    EXPECT_EQ(name.text(), QStringLiteral("乙"));

    // A row opened and left unchanged is given up, not posted: had the edits written their
    // values back, the post would find the row changed by another program and fail.
    contacts.edit();
    exec("UPDATE 数据库 SET 姓名='别人' WHERE rowid=2");
    ASSERT_NO_THROW(contacts.first());
    EXPECT_EQ(stored("姓名", "rowid=2"), "别人");
}

TEST_F(DBEditTest, TextTypedIntoANewRowIsStoredAndCancelDropsIt)
{
    contacts.insert();
    EXPECT_EQ(name.text(), QStringLiteral(""));
    type(&name, QStringLiteral("丙"));
    type(&sex, QStringLiteral("女"));
    contacts.post();
    EXPECT_EQ(count("姓名='丙' AND 性别='女'"), 1);
    EXPECT_EQ(name.text(), QStringLiteral("丙"));

    contacts.edit();
    name.setText(QStringLiteral("丁")); // text set from code while the row is open is a change as well
    contacts.cancel();
    EXPECT_EQ(name.text(), QStringLiteral("丙"));
    name.setText(QStringLiteral("戊")); // while browsing it is only shown
    contacts.edit();
    EXPECT_EQ(name.text(), QStringLiteral("丙"));
    contacts.post();
    EXPECT_EQ(count("姓名='戊'"), 0);
}

TEST_F(DBEditTest, CharacterLimitIsTheColumnSize)
{
    const std::pair<const char*, int> cases[] = {{"姓名", 20}, {"性别", 4}, {"E-MAIL", 60}, {"家庭地址", 100}};
    for (const auto& [column, size] : cases) {
        name.setDataField(QString::fromUtf8(column));
        EXPECT_EQ(name.characterLimit(), size) << column;
    }
    name.setDataField(QStringLiteral("出生日期"));
    EXPECT_EQ(name.characterLimit(), 0);

    contacts.edit();
    name.setDataField(QStringLiteral("性别"));
    name.selectAll();
    QTest::keyClicks(&name, QStringLiteral("abcdefg"));
    EXPECT_EQ(name.text(), QStringLiteral("abcd"));
}

// The database counts a character beyond the Basic Multilingual Plane as one, the edit holds it
// as two UTF-16 units: the limit follows the database, so a stored name of fifteen such
// characters shows whole and one Backspace takes one of them.
TEST_F(DBEditTest, CharactersBeyondTheBasicPlaneCountAsOneEach)
{
    const auto extensionB = [](char32_t first, int count) {
        std::u32string text;
        for (int i = 0; i < count; ++i)
            text += char32_t(first + char32_t(i));
        return QString::fromStdU32String(text);
    };
    const QString fifteen = extensionB(0x20000, 15);
    exec("UPDATE 数据库 SET 姓名='" + fifteen.toStdString() + "' WHERE rowid=1");
    contacts.refresh();
    EXPECT_EQ(name.text(), fifteen);

    contacts.edit();
    name.end(false);
    QTest::keyClick(&name, Qt::Key_Backspace);
    contacts.post();
    EXPECT_EQ(stored("姓名", "rowid=1"), fifteen.chopped(2).toStdString());

    // Typed one character a key: six fit, the seventh is refused; a paste at the front fits
    // as far as the limit reaches.
    contacts.edit();
    name.end(false);
    const QString seven = extensionB(0x2A700, 7);
    for (const char32_t c : seven.toStdU32String()) {
        const QString key = QString::fromStdU32String(std::u32string(1, c));
        QTest::sendKeyEvent(QTest::Press, &name, Qt::Key_unknown, key, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &name, Qt::Key_unknown, key, Qt::NoModifier);
    }
    const QString twenty = fifteen.chopped(2) + seven.chopped(2);
    EXPECT_EQ(name.text(), twenty);
    QTest::keyClick(&name, Qt::Key_Backspace);
    QTest::keyClick(&name, Qt::Key_Backspace);
    name.home(false);
    QApplication::clipboard()->setText(QStringLiteral("ab") + extensionB(0x2B740, 2));
    QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name.text(), QStringLiteral("ab") + twenty.chopped(4));
    contacts.post();
    EXPECT_EQ(stored("姓名", "rowid=1"), (QStringLiteral("ab") + twenty.chopped(4)).toStdString());
}

TEST_F(DBEditTest, PasswordCharacterMasksTheText)
{
    Query accounts{"mylibsys", &connection};
    accounts.sql().add("select * from 系统库");
    accounts.open();
    DataSource mylib{&accounts};
    mylib.autoEdit = false;
    DBEdit password;
    password.setDataSource(&mylib);
    password.setDataField(QStringLiteral("pass"));
    password.setPasswordChar(u'*');
    EXPECT_EQ(password.characterLimit(), 255);

    accounts.insert();
    QTest::keyClicks(&password, QStringLiteral("abc"));
    EXPECT_EQ(password.text(), QStringLiteral("abc"));
    EXPECT_EQ(password.displayText(), QStringLiteral("***"));
    password.setPasswordChar(QChar());
    EXPECT_EQ(password.displayText(), QStringLiteral("abc"));
}

// A bound column that the result lacks is an error naming it, when the edit is bound and when
// its dataset opens; the other controls still show the opened rows.
TEST_F(DBEditTest, AColumnTheResultLacksIsAnErrorNamingIt)
{
    const auto errorOf = [](const std::function<void()>& step) -> std::string {
        try {
            step();
        } catch (const Error& e) {
            return e.what();
        }
        return "no error";
    };
    DBEdit blood;
    blood.setDataSource(&source);
    EXPECT_EQ(errorOf([&] { blood.setDataField(QStringLiteral("血液")); }), "system: Field '血液' not found");

    contacts.close();
    contacts.sql().clear();
    contacts.sql().add("select 性别, 血型 from 数据库");
    EXPECT_EQ(errorOf([&] { contacts.open(); }), "system: Field '姓名' not found");
    EXPECT_EQ(sex.text(), QStringLiteral("男"));
    EXPECT_EQ(name.text(), QStringLiteral(""));
}

TEST_F(DBEditTest, MemoFollowsTheSameRules)
{
    exec("UPDATE 数据库 SET 备注='第一行' WHERE rowid=1");
    contacts.refresh();
    DBMemo memo;
    memo.setDataSource(&source);
    memo.setDataField(QStringLiteral("备注"));
    EXPECT_EQ(memo.text(), QStringLiteral("第一行"));

    QTest::keyClicks(&memo, QStringLiteral("x"));
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.text(), QStringLiteral("第一行"));

    contacts.edit();
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    type(&memo, QStringLiteral("第二行"));
    contacts.next();
    EXPECT_EQ(stored("备注", "rowid=1"), "第一行\n第二行");
    EXPECT_EQ(memo.text(), QStringLiteral(""));

    contacts.edit();
    contacts.next(); // unchanged: nothing written
    EXPECT_EQ(stored("备注", "rowid=2"), "<null>");
}

TEST_F(DBEditTest, AHiddenMemoLoadsItsTextWhenShownOrAskedFor)
{
    exec("UPDATE 数据库 SET 备注='第一行' WHERE rowid=1");
    exec("UPDATE 数据库 SET 备注='其二' WHERE rowid=2");
    contacts.refresh();
    DBMemo memo;
    memo.setDataSource(&source);
    memo.setDataField(QStringLiteral("备注"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("")); // nothing read while hidden
    memo.show();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("第一行"));

    memo.hide();
    contacts.next();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("第一行"));
    EXPECT_EQ(memo.text(), QStringLiteral("其二"));
    contacts.prior();
    memo.show();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("第一行"));
}

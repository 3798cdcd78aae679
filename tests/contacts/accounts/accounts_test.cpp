/*
 * Tests the contacts book's account window and password window: adding, refusing and deleting
 * accounts, and changing passwords, each checked against the screen, the shared accounts query and
 * the database file itself. A template database gets its two extra accounts once per suite; each
 * test then works on a copy of it and opens the windows, whose controls are found by object name.
 * Helpers read the stored rows through SQLite directly and try a login over a separate connection,
 * so a test can tell what the file holds apart from what the windows show. The fixture's messages
 * object lists each box shown, can be cleared, and is told beforehand which button answers the
 * next question.
 */
#include "contacts/account_window.h"
#include "contacts/contacts_book_fixture.h"
#include "contacts/main_window.h"
#include "contacts/password_window.h"
#include "platform/data/connection.h"
#include "platform/data/password.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "support/find_control.h"
#include "support/sqlite_exec.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using tolvane::AccountWindow;
using tolvane::MainWindow;
using tolvane::PasswordWindow;

// The login's query with named parameters; pass_matches compares the stored pass with the typed
// one, and the tests show it admits both hashed passes and passes stored in the clear.
const char* const kLogin = "select * from 系统库 where name=:uname and pass_matches(pass, :upass)";

// Types text as key presses that carry the characters, so a data edit takes them only while
// its dataset holds an open row (QTest's own typing takes Latin-1 only).
void type(QWidget* widget, const QString& text)
{
    // One press and one release per character with Key_unknown, so the widget can take the
    // character only from the event's text.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// For UTF-8 literals, so Chinese names can be written directly in the tests.
void type(QWidget* widget, const char* text)
{
    type(widget, QString::fromUtf8(text));
}

// The account window's controls, found by their names.
struct AccountForm {
    SkinListBox* accountList;
    SkinButton* addButton;
    SkinButton* deleteButton;
    SkinButton* refreshButton;
    SkinButton* exitButton;
    QFrame* entryPanel;
    DBEdit* nameEdit;
    DBEdit* passwordEdit;
    SkinEdit* confirmationEdit;
    SkinButton* okButton;
    SkinButton* cancelButton;
};

// Each field is found by its object name, so these names must match the ones the account window
// gives its controls.
AccountForm controlsOf(const AccountWindow* window)
{
    return {.accountList = control<SkinListBox>(window, "accountList"),
            .addButton = control<SkinButton>(window, "addButton"),
            .deleteButton = control<SkinButton>(window, "deleteButton"),
            .refreshButton = control<SkinButton>(window, "refreshButton"),
            .exitButton = control<SkinButton>(window, "exitButton"),
            .entryPanel = control<QFrame>(window, "entryPanel"),
            .nameEdit = control<DBEdit>(window, "nameEdit"),
            .passwordEdit = control<DBEdit>(window, "passwordEdit"),
            .confirmationEdit = control<SkinEdit>(window, "confirmationEdit"),
            .okButton = control<SkinButton>(window, "okButton"),
            .cancelButton = control<SkinButton>(window, "cancelButton")};
}

// The password window's controls, found by their names.
struct PasswordForm {
    SkinListBox* accountList;
    SkinButton* exitButton;
    QFrame* changePanel;
    SkinEdit* oldPasswordEdit;
    SkinEdit* newPasswordEdit;
    SkinEdit* confirmationEdit;
    SkinButton* okButton;
    SkinButton* cancelButton;
};

// The same lookup for the password window; its names must match that window's.
PasswordForm controlsOf(const PasswordWindow* window)
{
    return {.accountList = control<SkinListBox>(window, "accountList"),
            .exitButton = control<SkinButton>(window, "exitButton"),
            .changePanel = control<QFrame>(window, "changePanel"),
            .oldPasswordEdit = control<SkinEdit>(window, "oldPasswordEdit"),
            .newPasswordEdit = control<SkinEdit>(window, "newPasswordEdit"),
            .confirmationEdit = control<SkinEdit>(window, "confirmationEdit"),
            .okButton = control<SkinButton>(window, "okButton"),
            .cancelButton = control<SkinButton>(window, "cancelButton")};
}

// The item texts in row order; an empty list gives an empty result.
QStringList entries(const SkinListBox* list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// The box expected when an action fails with the given error text: a system box under the
// application's title, an error icon and OK only.
MessageRequest errorBox(const char* text)
{
    return {MessageKind::System,
            Application::instance().title(),
            QString::fromUtf8(text),
            MessageIcon::Error,
            {MessageButton::Ok}};
}

// Shown when the name, the password or the confirmation is empty in the account window.
const MessageRequest kEmptyBox{MessageKind::Dialog,
                               QStringLiteral("Information"),
                               QStringLiteral("用户名或密码不能为空！请重输入！"),
                               MessageIcon::Information,
                               {MessageButton::Ok}};
// Asked before each deletion; the answer set with messages.answer decides it.
const MessageRequest kDeleteQuestion{MessageKind::Dialog,
                                     QStringLiteral("Information"),
                                     QStringLiteral("您确定要删除该用户吗？"),
                                     MessageIcon::Information,
                                     {MessageButton::Yes, MessageButton::No}};
// The password window's box for an old password that does not match.
const MessageRequest kOldPasswordBox{MessageKind::System,
                                     QStringLiteral("警告"),
                                     QStringLiteral("旧密码错误！请重新输入！"),
                                     MessageIcon::Error,
                                     {MessageButton::Ok}};
// The password window's box for a new password and confirmation that are refused, with full-width
// punctuation.
const MessageRequest kPassMismatchBox{MessageKind::System,
                                      QStringLiteral("警告"),
                                      QStringLiteral("两次密码输入不相同！请重新输入！"),
                                      MessageIcon::Error,
                                      {MessageButton::Ok}};

// The account window's own mismatch box: ASCII exclamation marks, a plain box with no icon. Made
// on each call, so it carries the application's title as it is at that moment.
MessageRequest userMismatchBox()
{
    return {MessageKind::Plain,
            Application::instance().title(),
            QStringLiteral("两次密码输入不相同!请重新输入!"),
            MessageIcon::None,
            {MessageButton::Ok}};
}

// A working folder whose lib/user.mdb holds three accounts: "admin" made by the creation code,
// "王五" stored as a hash, and "old" stored in the clear as databases written before hashing
// hold it. Then the main window and the two account windows, created in the start-up's order
// while mylibsys still holds every account.
class AccountsTest : public ContactsBookTest {
protected:
    // Hashing is slow on purpose, so the accounts are added once to a copy of the book's
    // database, which is copied for each test.
    static void SetUpTestSuite()
    {
        // Kept for the whole suite and removed in TearDownTestSuite, taking the template file with
        // it.
        templateDir = new QTemporaryDir;
        const QString file = templateDir->filePath(QStringLiteral("user.mdb"));
        ASSERT_TRUE(QFile::copy(databaseTemplate(), file));
        // Both rows go in one call; the hash is put into the SQL text as a quoted literal.
        execSql(file.toStdString(),
                "INSERT INTO 系统库 (name, pass) VALUES ('王五', '" + hashPassword("Wang 5") +
                    "');"
                    "INSERT INTO 系统库 (name, pass) VALUES ('old', 'plain 9');",
                SQLITE_OPEN_READWRITE);
    }

    static void TearDownTestSuite()
    {
        delete templateDir;
        templateDir = nullptr;
    }

    void SetUp() override
    {
        // Each test starts from the template's file, so rows one test adds never reach another.
        useDatabase(templateDir->filePath(QStringLiteral("user.mdb")));
        openForms();
    }

    // Closes and reopens the windows so the start-up reads the file again, for instance after rows
    // were written with exec; the controls are looked up again afterwards.
    void restart()
    {
        closeWindows();
        openForms();
    }

    void openForms()
    {
        openWindows();
        accountForm = controlsOf(accountWindow);
        passwordForm = controlsOf(passwordWindow);
    }

    // The one query that the login and both windows share, held by the fixture's data.
    Query& mylibsys() { return data->accounts; }

    // Writes directly, as another program would.
    static void exec(const std::string& sql) { execSql("lib/user.mdb", sql, SQLITE_OPEN_READWRITE); }

    // The stored accounts in table order: name and pass as the file holds them.
    std::vector<std::pair<std::string, std::string>> accounts()
    {
        std::vector<std::pair<std::string, std::string>> rows;
        // Ordered by rowid, the order in which rows were inserted, which is also the order the
        // lists show.
        for (const auto& row : selectRows("lib/user.mdb", "SELECT name, pass FROM 系统库 ORDER BY rowid"))
            rows.emplace_back(row.at(0), row.at(1));
        return rows;
    }

    std::vector<std::string> accountNames()
    {
        std::vector<std::string> names;
        for (const auto& row : accounts())
            names.push_back(row.first);
        return names;
    }

    // The pass of the first row in table order with that name, or <no row> when no row holds it.
    std::string storedPass(const std::string& name)
    {
        for (const auto& row : accounts())
            if (row.first == name)
                return row.second;
        return "<no row>";
    }

    // What the login does to the shared accounts query.
    void logIn(const std::string& name, const std::string& password)
    {
        // Closed and refilled the way the login does it, so afterwards the query holds only the
        // matching row; several tests check that the windows leave this SQL and row as they are.
        Query& q = mylibsys();
        q.close();
        q.sql().clear();
        q.sql().add(kLogin);
        q.paramByName("uname").setValue(name);
        q.paramByName("upass").setValue(password);
        q.open();
        // A fatal assertion here ends only this helper, not the calling test.
        ASSERT_FALSE(q.eof()) << name << " cannot log in";
    }

    // Whether the login would admit name and password at the next start (a connection of its own).
    bool canLogIn(const std::string& name, const std::string& password)
    {
        // A connection of its own reads only what is written to the file, not a row still pending
        // in the shared query.
        Connection connection;
        connection.setConnectionString(kContactsConnectionString);
        connection.open();
        Query q{"mylibsys", &connection};
        q.sql().add(kLogin);
        q.paramByName("uname").setValue(name);
        q.paramByName("upass").setValue(password);
        q.open();
        return !q.eof();
    }

    // Whether the database file, or a journal beside it, holds these bytes anywhere.
    bool fileHolds(const char* text)
    {
        // Every file in lib is read, so a journal beside user.mdb counts too; a file that cannot
        // be opened is skipped.
        for (const QString& name : QDir(QStringLiteral("lib")).entryList(QDir::Files)) {
            QFile file(QStringLiteral("lib/") + name);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                return true;
        }
        return false;
    }

    // "添加用户", then the three texts typed into their edits.
    void beginAccount(const char* name, const char* password, const char* confirmation)
    {
        // The window's own method, so the entry panel opens and the shared query enters Insert
        // before anything is typed.
        accountWindow->beginNewAccount();
        type(accountForm.nameEdit, name);
        type(accountForm.passwordEdit, password);
        // The confirmation edit is a plain edit, not one of the data edits.
        type(accountForm.confirmationEdit, confirmation);
    }

    void addAccount(const char* name, const char* password)
    {
        beginAccount(name, password, password);
        accountWindow->storeNewAccount();
    }

    // The answer is set before the click, because the question is asked during the click; Yes
    // unless told otherwise.
    void deleteEntry(int row, MessageButton answer = MessageButton::Yes)
    {
        accountForm.accountList->setCurrentRow(row);
        messages.answer(answer);
        accountForm.deleteButton->click();
    }

    // "修　改", the three texts, "确　定", as the password window's user does it.
    void changePassword(int row, const char* oldPassword, const char* newPassword, const char* confirmation)
    {
        // The row is chosen before beginChange; only the OK click applies the change.
        passwordForm.accountList->setCurrentRow(row);
        passwordWindow->beginChange();
        type(passwordForm.oldPasswordEdit, oldPassword);
        type(passwordForm.newPasswordEdit, newPassword);
        type(passwordForm.confirmationEdit, confirmation);
        passwordForm.okButton->click();
    }

    bool browsing() const
    {
        // Browsing: entry panel hidden and all four buttons enabled.
        return accountForm.entryPanel->isHidden() && accountForm.addButton->isEnabled() &&
               accountForm.deleteButton->isEnabled() && accountForm.refreshButton->isEnabled() &&
               accountForm.exitButton->isEnabled();
    }

    bool entering() const
    {
        // Entering: entry panel shown, add, delete and refresh disabled, exit still enabled so the
        // window can be left during an entry.
        return !accountForm.entryPanel->isHidden() && !accountForm.addButton->isEnabled() &&
               !accountForm.deleteButton->isEnabled() && !accountForm.refreshButton->isEnabled() &&
               accountForm.exitButton->isEnabled();
    }

    // The template's accounts in rowid order: admin from the creation code first, then the two
    // rows the suite adds.
    const QStringList kStartList{QStringLiteral("admin"), QStringLiteral("王五"), QStringLiteral("old")};
    static inline QTemporaryDir* templateDir = nullptr;
    AccountForm accountForm{};
    PasswordForm passwordForm{};
};

// ---------------------------------------------------------------- start-up

TEST_F(AccountsTest, BothListsHoldEveryAccountFromStartUpWithTheFirstSelected)
{
    // Both windows fill their lists at start-up and select the first row.
    for (const SkinListBox* list : {accountForm.accountList, passwordForm.accountList}) {
        EXPECT_EQ(entries(list), kStartList);
        EXPECT_EQ(list->currentRow(), 0);
    }
    EXPECT_TRUE(browsing());
    EXPECT_TRUE(passwordForm.changePanel->isHidden());
    EXPECT_TRUE(messages.shown().empty());

    // Once logged in, the shared query holds one row; the lists stay whole.
    logIn("old", "plain 9");
    EXPECT_EQ(mylibsys().recordCount(), 1);
    EXPECT_EQ(entries(accountForm.accountList), kStartList);
}

// A row without a name cannot be read as text: each list shows the conversion error and holds
// the names read before that row, with none selected; the start-up goes on.
TEST_F(AccountsTest, AnAccountWithoutANameStopsTheListWithTheConversionError)
{
    // The NULL name comes fourth, so the three names before it are read and 'last' never is.
    exec("INSERT INTO 系统库 (name, pass) VALUES (NULL, 'x')");
    exec("INSERT INTO 系统库 (name, pass) VALUES ('last', 'y')");
    restart();
    const QStringList expected{QStringLiteral("admin"), QStringLiteral("王五"), QStringLiteral("old")};
    EXPECT_EQ(entries(accountForm.accountList), expected);
    EXPECT_EQ(entries(passwordForm.accountList), expected);
    EXPECT_EQ(accountForm.accountList->currentRow(), -1);
    // One box per window, both with the same conversion text.
    ASSERT_EQ(messages.shown().size(), 2u);
    for (const auto& box : messages.shown())
        EXPECT_EQ(box.text.toStdString(), "Could not convert variant of type (Null) into type (String)");
    // The main window still exists: the error does not end the start-up.
    EXPECT_TRUE(mainWindow != nullptr);
}

// ---------------------------------------------------------------- adding and deleting

TEST_F(AccountsTest, AnAccountAddedAndDeletedInTheSameRun)
{
    // Logged in first, so the shared query holds the single admin row when the insert begins.
    logIn("admin", "secret");
    accountWindow->beginNewAccount();
    EXPECT_TRUE(entering());
    EXPECT_EQ(mylibsys().state(), DataSetState::Insert);
    EXPECT_EQ(accountWindow->focusWidget(), accountForm.nameEdit);

    type(accountForm.nameEdit, "赵六");
    type(accountForm.passwordEdit, "Zhao 6!");
    type(accountForm.confirmationEdit, "Zhao 6!");
    // Each typed character shows as one asterisk: seven characters, seven asterisks.
    EXPECT_EQ(accountForm.passwordEdit->displayText(), QStringLiteral("*******"));
    EXPECT_EQ(accountForm.confirmationEdit->displayText(), QStringLiteral("*******"));
    accountForm.okButton->click();

    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(browsing());
    EXPECT_EQ(entries(accountForm.accountList), kStartList + QStringList{QStringLiteral("赵六")});
    EXPECT_EQ(mylibsys().state(), DataSetState::Browse);
    // Stored as a hash of exactly what was typed; the typed text is nowhere in the file.
    const std::string stored = storedPass("赵六");
    EXPECT_TRUE(isPasswordHash(stored)) << stored;
    EXPECT_TRUE(passwordMatches(stored, "Zhao 6!"));
    EXPECT_FALSE(fileHolds("Zhao 6!"));
    // The login compares the password exactly; a different case is refused.
    EXPECT_TRUE(canLogIn("赵六", "Zhao 6!"));
    EXPECT_FALSE(canLogIn("赵六", "zhao 6!"));

    // The new account is row 3, after the three start-up rows.
    deleteEntry(3);
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{kDeleteQuestion});
    EXPECT_EQ(entries(accountForm.accountList), kStartList);
    // After the deletion nothing is selected, and the shared query stays open but holds no row.
    EXPECT_EQ(accountForm.accountList->currentRow(), -1);
    EXPECT_EQ(accountNames(), (std::vector<std::string>{"admin", "王五", "old"}));
    EXPECT_TRUE(mylibsys().active());
    EXPECT_EQ(mylibsys().recordCount(), 0);
}

TEST_F(AccountsTest, BlanksCountAndOnlyEmptyTextsAreRefused)
{
    // A one-blank name and a password with blanks at both ends are taken as typed; blanks are not
    // trimmed.
    addAccount(" ", " pw ");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(browsing());
    EXPECT_EQ(entries(accountForm.accountList).last(), QStringLiteral(" "));
    EXPECT_TRUE(passwordMatches(storedPass(" "), " pw "));
    EXPECT_FALSE(passwordMatches(storedPass(" "), "pw"));
}

struct EntryCase {
    const char* what;
    const char* name;
    const char* password;
    const char* confirmation;
    bool mismatch; // else: an empty text
};

// Gives gtest the case's short name to print instead of a dump of its bytes.
void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.what;
}

class AccountEntryRefused : public AccountsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(AccountEntryRefused, ShowsItsMessageClearsAndKeepsTheRowPending)
{
    const EntryCase& c = GetParam();
    beginAccount(c.name, c.password, c.confirmation);
    accountForm.okButton->click();

    // An empty text shows kEmptyBox and clears the name as well; a mismatch keeps the name and
    // clears only the two passwords.
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{c.mismatch ? userMismatchBox() : kEmptyBox});
    EXPECT_EQ(accountForm.nameEdit->text(), c.mismatch ? QString::fromUtf8(c.name) : QString());
    EXPECT_EQ(accountForm.passwordEdit->text(), QString());
    EXPECT_EQ(accountForm.confirmationEdit->text(), QString());
    // Focus goes back to the password edit after a mismatch, to the name edit after an empty text.
    EXPECT_EQ(accountWindow->focusWidget(),
              c.mismatch ? static_cast<QWidget*>(accountForm.passwordEdit) : accountForm.nameEdit);
    EXPECT_TRUE(entering());
    // The row stays pending in Insert, and the file still holds only the three start-up rows.
    EXPECT_EQ(mylibsys().state(), DataSetState::Insert);
    EXPECT_EQ(entries(accountForm.accountList), kStartList);
    EXPECT_EQ(accounts().size(), 3u);

    // The entry goes on: typed again correctly, the account is stored.
    messages.clear();
    // After an empty-text refusal the name edit was cleared, so a name is typed again; after a
    // mismatch it still holds c.name.
    if (!c.mismatch)
        type(accountForm.nameEdit, "新户");
    type(accountForm.passwordEdit, "again");
    type(accountForm.confirmationEdit, "again");
    accountForm.okButton->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(browsing());
    const std::string name = c.mismatch ? c.name : "新户";
    EXPECT_TRUE(passwordMatches(storedPass(name), "again")) << name;
}

// CaseDiffers shows the comparison is case-sensitive, TrailingBlank that blanks are compared too.
INSTANTIATE_TEST_SUITE_P(Cases, AccountEntryRefused,
                         ::testing::Values(EntryCase{"NoName", "", "pw", "pw", false},
                                           EntryCase{"NoPassword", "甲", "", "pw", false},
                                           EntryCase{"NoConfirmation", "甲", "pw", "", false},
                                           EntryCase{"NothingTyped", "", "", "", false},
                                           EntryCase{"CaseDiffers", "甲", "Secret", "secret", true},
                                           EntryCase{"TrailingBlank", "甲", "pw ", "pw", true}),
                         [](const ::testing::TestParamInfo<EntryCase>& tc) { return std::string(tc.param.what); });

TEST_F(AccountsTest, CancelStoresNothingThenOrLater)
{
    logIn("admin", "secret");
    beginAccount("丢", "lost pw", "lost pw");
    // Cancel returns to browsing and takes the shared query out of Insert.
    accountForm.cancelButton->click();
    EXPECT_TRUE(browsing());
    EXPECT_EQ(mylibsys().state(), DataSetState::Browse);

    // A second entry begun and cancelled, a refresh and a password change afterwards must not
    // bring a cancelled row into the file.
    accountWindow->beginNewAccount();
    accountWindow->cancelNewAccount();
    accountForm.refreshButton->click();
    changePassword(1, "Wang 5", "Wang 6", "Wang 6");

    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(accountNames(), (std::vector<std::string>{"admin", "王五", "old"}));
    EXPECT_EQ(entries(accountForm.accountList), kStartList);
    // The cancelled password is in no file, not even a journal.
    EXPECT_FALSE(fileHolds("lost pw"));
}

TEST_F(AccountsTest, ANameHeldTwiceIsStoredTwiceAndDeletedFirstRowFirst)
{
    // Names need not be unique: the second 王五 is added to the list and stored as a fourth row.
    addAccount("王五", "second");
    EXPECT_EQ(entries(accountForm.accountList), kStartList + QStringList{QStringLiteral("王五")});
    EXPECT_EQ(accountNames(), (std::vector<std::string>{"admin", "王五", "old", "王五"}));

    // Row 1 is the first 王五 in table order, the one with Wang 5; that row goes and the newer one
    // stays.
    deleteEntry(1);
    EXPECT_EQ(entries(accountForm.accountList),
              (QStringList{QStringLiteral("admin"), QStringLiteral("old"), QStringLiteral("王五")}));
    EXPECT_EQ(accountNames(), (std::vector<std::string>{"admin", "old", "王五"}));
    EXPECT_TRUE(passwordMatches(storedPass("王五"), "second"));
    // The remaining 王五 has only the new password.
    EXPECT_FALSE(canLogIn("王五", "Wang 5"));
}

TEST_F(AccountsTest, TheLoggedInAccountCanBeDeletedAndTheWindowGoesOn)
{
    logIn("admin", "secret");
    // Row 0 is admin, the account logged in; deleting it ends no window.
    deleteEntry(0);
    EXPECT_EQ(accountNames(), (std::vector<std::string>{"王五", "old"}));
    EXPECT_FALSE(canLogIn("admin", "secret"));

    // Added again, the account goes to the end of the list and logs in with its new password.
    addAccount("admin", "neu");
    EXPECT_TRUE(canLogIn("admin", "neu"));
    EXPECT_EQ(entries(accountForm.accountList),
              (QStringList{QStringLiteral("王五"), QStringLiteral("old"), QStringLiteral("admin")}));
}

TEST_F(AccountsTest, NoToTheQuestionChangesNothing)
{
    logIn("admin", "secret");
    // Row 1 selected, then No answers the question.
    accountForm.accountList->setCurrentRow(1);
    messages.answer(MessageButton::No);
    accountForm.deleteButton->click();
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{kDeleteQuestion});
    // The shared query keeps the login's SQL and its one row.
    EXPECT_EQ(mylibsys().sql().text(), kLogin);
    EXPECT_EQ(mylibsys().recordCount(), 1);
    EXPECT_EQ(accounts().size(), 3u);
    EXPECT_EQ(entries(accountForm.accountList), kStartList);
    // The selection stays on row 1.
    EXPECT_EQ(accountForm.accountList->currentRow(), 1);
}

TEST_F(AccountsTest, DeleteWithoutSelectionOrWithoutARowReportsTheError)
{
    logIn("admin", "secret");
    // With no row selected the error text names index -1, and the shared query keeps the login's
    // SQL.
    accountForm.accountList->setCurrentRow(-1);
    accountForm.deleteButton->click();
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{errorBox("List index out of bounds (-1)")});
    EXPECT_EQ(mylibsys().sql().text(), kLogin);

    // The account went meanwhile (another program deleted it): the entry stays.
    messages.clear();
    // Removed behind the window's back: the list still names old, the question is asked, and the
    // deletion then finds no row.
    exec("DELETE FROM 系统库 WHERE name='old'");
    deleteEntry(2);
    EXPECT_EQ(messages.shown(),
              (std::vector<MessageRequest>{kDeleteQuestion,
                                           errorBox("mylibsys: Cannot perform this operation on an empty dataset.")}));
    EXPECT_EQ(entries(accountForm.accountList), kStartList);
    EXPECT_TRUE(mylibsys().active());
    // The shared query is left open and at its end.
    EXPECT_TRUE(mylibsys().eof());
}

TEST_F(AccountsTest, ARefusedStoreKeepsTheRowPendingForAnotherTry)
{
    // A trigger aborts any insert of the name 拒 with its own text; the error box shows that text
    // with a full stop added.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON 系统库 WHEN NEW.name='拒' BEGIN SELECT RAISE(ABORT, '不收此名'); END");
    logIn("admin", "secret");
    beginAccount("拒", "try pw", "try pw");
    accountForm.okButton->click();

    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{errorBox("不收此名.")});
    EXPECT_TRUE(entering());
    EXPECT_EQ(mylibsys().state(), DataSetState::Insert);
    // The list already shows 拒, while the file still holds only three rows.
    EXPECT_EQ(entries(accountForm.accountList), kStartList + QStringList{QStringLiteral("拒")});
    // The edits still hold what was typed, so only the name needs changing.
    EXPECT_EQ(accountForm.nameEdit->text(), QStringLiteral("拒"));
    EXPECT_EQ(accountForm.passwordEdit->text(), QStringLiteral("try pw"));
    EXPECT_EQ(accountForm.confirmationEdit->text(), QStringLiteral("try pw"));
    EXPECT_EQ(accounts().size(), 3u);

    messages.clear();
    // Selected first so the typed character replaces the whole name.
    accountForm.nameEdit->selectAll();
    type(accountForm.nameEdit, "收");
    accountForm.okButton->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(browsing());
    EXPECT_EQ(entries(accountForm.accountList), (kStartList + QStringList{QStringLiteral("拒"), QStringLiteral("收")}));
    // The retried row is stored, hashed, with the password typed the first time.
    EXPECT_TRUE(passwordMatches(storedPass("收"), "try pw"));
    EXPECT_TRUE(isPasswordHash(storedPass("收")));
    EXPECT_FALSE(fileHolds("try pw"));
}

TEST_F(AccountsTest, APendingRowDiscardedByThePasswordWindowIsNotStored)
{
    logIn("admin", "secret");
    beginAccount("新人", "np", "np");
    // Closing keeps the entry pending with the panel shown.
    accountWindow->close();
    EXPECT_TRUE(entering());

    // The password change works on the shared query, which leaves Insert, so the pending row is
    // dropped without being stored.
    changePassword(0, "secret", "secret2", "secret2");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(mylibsys().state(), DataSetState::Browse);

    // The edits show the row of the password window's query and refuse typing.
    EXPECT_TRUE(entering());
    // The edits now show admin, the row of the shared query, and take no typing.
    EXPECT_EQ(accountForm.nameEdit->text(), QStringLiteral("admin"));
    EXPECT_TRUE(accountForm.nameEdit->isReadOnly());
    EXPECT_TRUE(accountForm.passwordEdit->isReadOnly());

    // The confirmation is copied from the password edit so that only the dataset's state can
    // refuse the store.
    accountForm.confirmationEdit->setText(accountForm.passwordEdit->text());
    accountForm.okButton->click();
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{errorBox("mylibsys: Dataset not in edit or insert mode.")});
    // The refused store still adds admin to the list, and the panel stays open.
    EXPECT_EQ(entries(accountForm.accountList), kStartList + QStringList{QStringLiteral("admin")});
    EXPECT_TRUE(entering());

    // Cancel leaves the entry; the file keeps its three rows and admin keeps the password changed
    // in the other window.
    accountForm.cancelButton->click();
    EXPECT_TRUE(browsing());
    EXPECT_EQ(accountNames(), (std::vector<std::string>{"admin", "王五", "old"}));
    EXPECT_TRUE(canLogIn("admin", "secret2"));
}

TEST_F(AccountsTest, RefreshLeavesTheListAsItIs)
{
    logIn("admin", "secret");
    // Another program adds an account and renames admin.
    exec("INSERT INTO 系统库 (name, pass) VALUES ('别处', 'x')");
    exec("UPDATE 系统库 SET name='管理员' WHERE name='admin'");
    // Refresh shows no box and reloads the list with none of these changes.
    accountForm.refreshButton->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(entries(accountForm.accountList), kStartList);
    // The shared query's row, admin's, now reads the new name.
    EXPECT_EQ(mylibsys().fieldByName("name").asString(), "管理员");
}

TEST_F(AccountsTest, ClosingTheAccountWindowKeepsWhatItShows)
{
    accountWindow->bringToFront();
    beginAccount("半", "half", "");
    // Exit only hides the window; the entry survives.
    accountForm.exitButton->click();
    EXPECT_FALSE(accountWindow->isVisible());
    accountWindow->bringToFront();
    // Shown again, the window is still entering with the typed texts, and the query is still in
    // Insert.
    EXPECT_TRUE(entering());
    EXPECT_EQ(accountForm.nameEdit->text(), QStringLiteral("半"));
    EXPECT_EQ(accountForm.passwordEdit->text(), QStringLiteral("half"));
    EXPECT_EQ(mylibsys().state(), DataSetState::Insert);
}

// ---------------------------------------------------------------- changing passwords

TEST_F(AccountsTest, AnotherAccountsPasswordChangesAndOnlyTheNewOneLogsIn)
{
    logIn("admin", "secret");
    // Row 1 is 王五, not the account logged in.
    passwordForm.accountList->setCurrentRow(1);
    passwordWindow->beginChange();
    EXPECT_FALSE(passwordForm.changePanel->isHidden());
    EXPECT_EQ(passwordWindow->focusWidget(), passwordForm.oldPasswordEdit);
    type(passwordForm.oldPasswordEdit, "Wang 5");
    type(passwordForm.newPasswordEdit, " Neu Pass 42 ");
    type(passwordForm.confirmationEdit, " Neu Pass 42 ");
    // Thirteen characters, the blanks at both ends included, so thirteen asterisks.
    EXPECT_EQ(passwordForm.newPasswordEdit->displayText(), QString(13, u'*'));
    passwordForm.okButton->click();

    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(passwordForm.changePanel->isHidden());
    // After the change the panel hides, row 1 stays selected and all three edits are empty.
    EXPECT_EQ(passwordForm.accountList->currentRow(), 1);
    for (const SkinEdit* edit :
         {passwordForm.oldPasswordEdit, passwordForm.newPasswordEdit, passwordForm.confirmationEdit})
        EXPECT_EQ(edit->text(), QString());
    EXPECT_TRUE(isPasswordHash(storedPass("王五")));
    EXPECT_FALSE(fileHolds("Neu Pass 42"));
    // The new password counts with its blanks; without them it is refused.
    EXPECT_TRUE(canLogIn("王五", " Neu Pass 42 "));
    EXPECT_FALSE(canLogIn("王五", "Neu Pass 42"));
    EXPECT_FALSE(canLogIn("王五", "Wang 5"));
    // Other accounts keep their passwords.
    EXPECT_TRUE(canLogIn("admin", "secret"));
    // The shared query holds the changed account's row.
    EXPECT_EQ(mylibsys().recordCount(), 1);
    EXPECT_EQ(mylibsys().fieldByName("name").asString(), "王五");
}

TEST_F(AccountsTest, AnAccountStoredInTheClearStillLogsInAndIsHashedWhenChanged)
{
    // A pass stored in the clear is compared exactly, case included.
    EXPECT_TRUE(canLogIn("old", "plain 9"));
    EXPECT_FALSE(canLogIn("old", "Plain 9"));
    // Row 2 is old; changing its password stores a hash in place of the clear text.
    changePassword(2, "plain 9", "fresh 9", "fresh 9");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(isPasswordHash(storedPass("old")));
    EXPECT_TRUE(canLogIn("old", "fresh 9"));
    EXPECT_FALSE(canLogIn("old", "plain 9"));
}

struct ChangeCase {
    const char* what;
    const char* oldPassword;
    const char* newPassword;
    const char* confirmation;
    bool wrongOld; // else: new password and confirmation refused
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.what;
}

class PasswordChangeRefused : public AccountsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PasswordChangeRefused, ShowsItsMessageAndClearsAllThreeEdits)
{
    const ChangeCase& c = GetParam();
    changePassword(0, c.oldPassword, c.newPassword, c.confirmation);

    // The password-window boxes are system boxes titled 警告; the old password is judged first.
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{c.wrongOld ? kOldPasswordBox : kPassMismatchBox});
    for (const SkinEdit* edit :
         {passwordForm.oldPasswordEdit, passwordForm.newPasswordEdit, passwordForm.confirmationEdit})
        EXPECT_EQ(edit->text(), QString());
    // Focus goes to the edit to be typed again: the old password, or the new one.
    EXPECT_EQ(passwordWindow->focusWidget(),
              (c.wrongOld ? passwordForm.oldPasswordEdit : passwordForm.newPasswordEdit));
    EXPECT_FALSE(passwordForm.changePanel->isHidden());
    // A wrong old password leaves the shared query at its end, a refused new one leaves it on a
    // row; either way in Browse.
    EXPECT_EQ(mylibsys().eof(), c.wrongOld);
    EXPECT_EQ(mylibsys().state(), DataSetState::Browse);
    // admin's password is unchanged.
    EXPECT_TRUE(canLogIn("admin", "secret"));
}

// Every case changes row 0, admin, whose password is secret. BothNewEmpty shows that empty new
// passwords are refused even though they match.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordChangeRefused,
                         ::testing::Values(ChangeCase{"WrongOld", "wrong", "a", "a", true},
                                           ChangeCase{"OldDiffersInCase", "Secret", "a", "a", true},
                                           ChangeCase{"NoOld", "", "a", "a", true},
                                           ChangeCase{"NewDiffersInCase", "secret", "abc", "ABC", false},
                                           ChangeCase{"BothNewEmpty", "secret", "", "", false},
                                           ChangeCase{"NoConfirmation", "secret", "abc", "", false}),
                         [](const ::testing::TestParamInfo<ChangeCase>& tc) { return std::string(tc.param.what); });

TEST_F(AccountsTest, ThePasswordListKeepsTheAccountsOfStartUp)
{
    logIn("admin", "secret");
    // Added and deleted in the account window; row 1 there is 王五, so that account leaves the file.
    addAccount("新来", "n1");
    deleteEntry(1);
    messages.clear();
    // The password window's list is not refilled: it still shows the start-up accounts.
    EXPECT_EQ(entries(passwordForm.accountList), kStartList);

    // The deleted account is still listed; its change fails like a wrong old password.
    changePassword(1, "Wang 5", "x", "x");
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{kOldPasswordBox});
}

TEST_F(AccountsTest, PasswordChangeWithoutSelectionLeavesTheQueryAlone)
{
    logIn("admin", "secret");
    // No row selected: the click shows the index error.
    passwordForm.accountList->setCurrentRow(-1);
    passwordWindow->beginChange();
    type(passwordForm.oldPasswordEdit, "secret");
    passwordForm.okButton->click();
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{errorBox("List index out of bounds (-1)")});
    // The shared query keeps the login's SQL and single row.
    EXPECT_EQ(mylibsys().sql().text(), kLogin);
    EXPECT_EQ(mylibsys().recordCount(), 1);
}

TEST_F(AccountsTest, ARefusedChangeKeepsThePanelAndTheNextTryStartsAfresh)
{
    // A trigger refuses every update, so the change fails in the database, after the passwords
    // were accepted.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON 系统库 BEGIN SELECT RAISE(ABORT, '不可修改'); END");
    changePassword(0, "secret", "next", "next");
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{errorBox("不可修改.")});
    // The panel stays open with the typed texts in place, and the stored password is unchanged.
    EXPECT_FALSE(passwordForm.changePanel->isHidden());
    EXPECT_EQ(passwordForm.oldPasswordEdit->text(), QStringLiteral("secret"));
    EXPECT_EQ(passwordForm.newPasswordEdit->text(), QStringLiteral("next"));
    EXPECT_TRUE(canLogIn("admin", "secret"));

    messages.clear();
    exec("DROP TRIGGER refuse");
    // Clicked again with the same texts once the trigger is gone; the change now goes through
    // without retyping.
    passwordForm.okButton->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(passwordForm.changePanel->isHidden());
    EXPECT_TRUE(canLogIn("admin", "next"));
}

TEST_F(AccountsTest, CancelHidesThePanelAndTouchesNothing)
{
    logIn("admin", "secret");
    passwordWindow->beginChange();
    type(passwordForm.oldPasswordEdit, "secret");
    type(passwordForm.newPasswordEdit, "n");
    // Called again while the panel is open: the edits are emptied once more.
    passwordWindow->beginChange(); // again: the edits are emptied again
    EXPECT_EQ(passwordForm.oldPasswordEdit->text(), QString());
    type(passwordForm.confirmationEdit, "n");
    passwordForm.cancelButton->click();
    EXPECT_TRUE(passwordForm.changePanel->isHidden());
    for (const SkinEdit* edit :
         {passwordForm.oldPasswordEdit, passwordForm.newPasswordEdit, passwordForm.confirmationEdit})
        EXPECT_EQ(edit->text(), QString());
    // Cancel leaves the shared query with the login's SQL.
    EXPECT_EQ(mylibsys().sql().text(), kLogin);

    passwordWindow->bringToFront();
    // Exit hides the password window.
    passwordForm.exitButton->click();
    EXPECT_FALSE(passwordWindow->isVisible());
}

} // namespace

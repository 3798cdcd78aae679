#include "main_window_fixture.h"

#include "platform/data/password.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "support/find_control.h"

#include <QTest>

namespace {

using namespace tolvane;

// Accounts beside admin / secret (stored hashed): clear-text passwords of older databases, an
// account with empty name and password beside one with absent values, punctuation, and a name
// held twice with one password.
class Login : public MainWindowFixture {
protected:
    void prepareDatabase() override
    {
        execSql("lib/user.mdb",
                "INSERT INTO 系统库 (name, pass) VALUES ('old', 'plain'), ('', ''), (NULL, NULL),"
                " ('o''neil \"x\"', 'p\"a;ss''--'), ('twin', 'twice'), ('twin', 'twice'), ('twin', 'other')");
    }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        mainCloses = std::make_unique<CloseCounter>(mainWindow);
        // The account without a name stops both account lists with their conversion error at
        // start-up (the account tests check those); the boxes counted here are the login's.
        ASSERT_EQ(messages.shown().size(), 2u);
        messages.clear();
    }

    // Types the two texts and presses 确  定; a fresh login window stands in for one that
    // closed after a success.
    void attempt(const std::string& name, const std::string& password)
    {
        if (!loginWindow)
            loginWindow = new LoginWindow(*data, *mainWindow);
        loginWindow->bringToFront();
        control<SkinEdit>(loginWindow, "nameEdit")->setText(QString::fromStdString(name));
        control<SkinEdit>(loginWindow, "passwordEdit")->setText(QString::fromStdString(password));
        QTest::mouseClick(control<SkinButton>(loginWindow, "okButton"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A login made by attempt() is the test's own; the book's frees itself or goes with the book.
    void TearDown() override
    {
        delete loginWindow.data();
        MainWindowFixture::TearDown();
    }

    std::unique_ptr<CloseCounter> mainCloses;
};

TEST_F(Login, AdmitsExactlyTheMatchingAccounts)
{
    struct Case {
        std::string name;
        std::string password;
        int rows; // 0: refused
    };
    const Case cases[] = {
        {"admin", "secret", 1}, // stored as a hash
        {"old", "plain", 1},    // stored in the clear by an older version
        {"admin", "wrong", 0},
        {"admin", "", 0},
        {"ADMIN", "secret", 0},  // no change of case
        {"admin ", "secret", 0}, // no trimming
        {"admin", "secret ", 0},
        {"", "", 1},                       // the empty account, not the one with absent values
        {"o'neil \"x\"", "p\"a;ss'--", 1}, // character for character
        {"' or '1'='1", "' or '1'='1", 0},
        {"twin", "twice", 2}, // both rows that hold the name and the password
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.password);
        messages.clear();
        attempt(c.name, c.password);
        EXPECT_EQ(mainCloses->count, 0);
        EXPECT_TRUE(data->accounts.active());
        EXPECT_EQ(data->accounts.recordCount(), c.rows);
        if (c.rows > 0) {
            EXPECT_TRUE(messages.shown().empty());
            EXPECT_EQ(loginWindow, nullptr); // it closed and freed itself
            for (int i = 0; i < c.rows; ++i, data->accounts.next())
                EXPECT_EQ(data->accounts.fieldByName("name").asString(), c.name);
        } else {
            ASSERT_NE(loginWindow, nullptr);
            EXPECT_TRUE(loginWindow->isVisible());
            EXPECT_EQ(messages.shown(), (std::vector<MessageRequest>{{MessageKind::System,
                                                                      QStringLiteral("登录错误"),
                                                                      QStringLiteral("用户名或密码错误！请重新登录！"),
                                                                      MessageIcon::Error,
                                                                      {MessageButton::Ok}}}));
            SkinEdit* name = control<SkinEdit>(loginWindow, "nameEdit");
            EXPECT_EQ(name->text(), QString());
            EXPECT_EQ(control<SkinEdit>(loginWindow, "passwordEdit")->text(), QString());
            EXPECT_EQ(loginWindow->focusWidget(), name);
        }
    }
}

// A password stored in the clear by an older version is stored as its hash once its owner has
// logged in with it; a wrong attempt and an account already hashed keep what they hold.
TEST_F(Login, ClearTextPasswordsAreStoredHashedAtTheirNextLogin)
{
    const auto passwordsOf = [](const std::string& name) {
        std::vector<std::string> passwords;
        for (const auto& row :
             selectRows("lib/user.mdb", "SELECT pass FROM 系统库 WHERE name=? ORDER BY rowid", {name}))
            passwords.push_back(row.at(0));
        return passwords;
    };
    const std::vector<std::string> admin = passwordsOf("admin");

    attempt("old", "wrong");
    EXPECT_EQ(passwordsOf("old"), std::vector<std::string>{"plain"});

    attempt("old", "plain");
    EXPECT_EQ(loginWindow, nullptr);
    EXPECT_EQ(messages.shown().size(), 1u); // only the wrong attempt's message
    const std::vector<std::string> old = passwordsOf("old");
    ASSERT_EQ(old.size(), 1u);
    EXPECT_TRUE(isPasswordHash(old[0])) << old[0];
    EXPECT_TRUE(passwordMatches(old[0], "plain"));
    // The query still stands on the account that logged in.
    EXPECT_EQ(data->accounts.recordCount(), 1);
    EXPECT_EQ(data->accounts.fieldByName("pass").asString(), old[0]);

    // Both rows of a name held twice with one password; the row with another password stays.
    attempt("twin", "twice");
    const std::vector<std::string> twins = passwordsOf("twin");
    ASSERT_EQ(twins.size(), 3u);
    EXPECT_TRUE(passwordMatches(twins[0], "twice") && isPasswordHash(twins[0])) << twins[0];
    EXPECT_TRUE(passwordMatches(twins[1], "twice") && isPasswordHash(twins[1])) << twins[1];
    EXPECT_EQ(twins[2], "other");

    // Punctuation and the empty password are hashed as typed.
    attempt("o'neil \"x\"", "p\"a;ss'--");
    attempt("", "");
    for (const auto& [name, typed] : {std::pair<std::string, std::string>{"o'neil \"x\"", "p\"a;ss'--"}, {"", ""}}) {
        const std::vector<std::string> stored = passwordsOf(name);
        ASSERT_EQ(stored.size(), 1u) << name;
        EXPECT_TRUE(isPasswordHash(stored[0]) && passwordMatches(stored[0], typed)) << name;
    }

    attempt("admin", "secret");
    EXPECT_EQ(passwordsOf("admin"), admin); // already a hash: not written again
    attempt("old", "plain");                // and the hashed one still admits its owner
    EXPECT_EQ(loginWindow, nullptr);
    EXPECT_EQ(data->accounts.recordCount(), 1);
}

// Storing the hash is housekeeping: a database that refuses the write (read-only, or here a
// trigger) still admits the account's owner, and the next login tries again.
TEST_F(Login, ALoginWhoseHashCannotBeStoredStillSucceeds)
{
    execSql("lib/user.mdb", "CREATE TRIGGER keep BEFORE UPDATE ON 系统库 BEGIN SELECT RAISE(ABORT, 'read-only'); END");
    attempt("old", "plain");
    EXPECT_EQ(loginWindow, nullptr);
    EXPECT_EQ(mainCloses->count, 0);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(data->accounts.state(), DataSetState::Browse);
    EXPECT_EQ(data->accounts.fieldByName("pass").asString(), "plain");
    EXPECT_EQ(selectRows("lib/user.mdb", "SELECT pass FROM 系统库 WHERE name='old'"),
              std::vector<std::vector<std::string>>{{"plain"}});
}

TEST_F(Login, WrongAttemptsAreRefusedEachTimeWithoutLockOut)
{
    for (int i = 0; i < 3; ++i)
        attempt("admin", "guess");
    EXPECT_EQ(messages.shown().size(), 3u);
    ASSERT_NE(loginWindow, nullptr);
    EXPECT_TRUE(loginWindow->isVisible());
    attempt("admin", "secret");
    EXPECT_EQ(loginWindow, nullptr);
    EXPECT_EQ(mainCloses->count, 0);
}

TEST_F(Login, TheKeyboardAloneLogsIn)
{
    loginWindow->bringToFront();
    SkinEdit* name = control<SkinEdit>(loginWindow, "nameEdit");
    SkinEdit* password = control<SkinEdit>(loginWindow, "passwordEdit");
    SkinButton* ok = control<SkinButton>(loginWindow, "okButton");
    EXPECT_EQ(loginWindow->focusWidget(), name);

    QTest::keyClicks(name, QStringLiteral("admin"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(loginWindow->focusWidget(), password);
    QTest::keyClicks(password, QStringLiteral("secret"));
    EXPECT_EQ(password->displayText(), QStringLiteral("@@@@@@"));

    // Enter in the password edit only moves on: its release on the button presses nothing.
    QTest::keyPress(password, Qt::Key_Return);
    EXPECT_EQ(loginWindow->focusWidget(), ok);
    QTest::keyRelease(ok, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(loginWindow, nullptr);
    EXPECT_EQ(data->accounts.recordCount(), 8); // still every account: no attempt yet

    QTest::keyClick(ok, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(loginWindow, nullptr);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(mainCloses->count, 0);
}

TEST_F(Login, CancelOrClosingWithoutSuccessClosesTheMainWindow)
{
    // 取  消: the main window closes (which ends the program); the login is not closed first.
    loginWindow->bringToFront();
    QTest::mouseClick(control<SkinButton>(loginWindow, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(mainCloses->count, 1);
    ASSERT_NE(loginWindow, nullptr);
    EXPECT_TRUE(loginWindow->isVisible());

    // Its frame's close button: the login frees itself and closes the main window.
    loginWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(loginWindow, nullptr);
    EXPECT_EQ(mainCloses->count, 2);
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace

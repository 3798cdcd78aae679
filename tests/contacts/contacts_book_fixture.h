#pragma once
#include "contacts/contacts_book.h"
#include "contacts/contacts_data.h"
#include "contacts/database/contacts_database.h"
#include "contacts/main_window.h"
#include "support/fake_clock.h"
#include "support/scripted_messages.h"
#include "support/sqlite_exec.h"
#include "support/work_dir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One contact as stored before the program starts.
struct SeedContact {
    std::string name;
    std::optional<double> birthDate = std::nullopt;
    std::optional<QByteArray> photo = std::nullopt;
    std::string email = {};
};

// The contacts book in a working folder of its own: lib/user.mdb with the one account
// admin / secret and no contacts, a fake clock on which every reading moves one second on (so
// the start-up pause ends after a few readings), and scripted message boxes. A test stores what
// it needs, then makes the windows with openWindows(), as the start-up makes them; it reaches
// them by their names (mainWindow, loginWindow, contactEditor, ...) and the shared datasets
// through data.
class ContactsBookTest : public ::testing::Test, protected tolvane::ContactsWindows {
protected:
    ContactsBookTest()
    {
        // As at the program's start; an earlier test's clock ticks set them.
        tolvane::clockDateText.clear();
        tolvane::clockTimeText.clear();
        useDatabase(databaseTemplate());
    }

    void TearDown() override { closeWindows(); }

    void openWindows()
    {
        book_ = std::make_unique<tolvane::ContactsBook>();
        static_cast<tolvane::ContactsWindows&>(*this) = book_->windows();
        data = &book_->data();
    }

    // The windows go as at the end of the run, the main window last.
    void closeWindows()
    {
        book_.reset();
        static_cast<tolvane::ContactsWindows&>(*this) = {};
        data = nullptr;
    }

    // The database that every test starts from, made once per test program: the password's
    // hash is slow on purpose.
    static QString databaseTemplate()
    {
        static QTemporaryDir folder;
        static const QString path = [] {
            const QString file = folder.filePath(QStringLiteral("user.mdb"));
            createContactsDatabase(file.toStdString(), "admin", "secret");
            return file;
        }();
        return path;
    }

    // Puts a copy of file in place of lib/user.mdb.
    static void useDatabase(const QString& file)
    {
        QFile::remove(QStringLiteral("lib/user.mdb"));
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("lib")));
        ASSERT_TRUE(QFile::copy(file, QStringLiteral("lib/user.mdb"))) << file.toStdString();
    }

    // Stores contacts as another program would, before the windows read them.
    static void storeContacts(const std::vector<SeedContact>& contacts)
    {
        SqliteFile db("lib/user.mdb", SQLITE_OPEN_READWRITE);
        SqlStatement insert(db.handle(), "INSERT INTO 数据库 (姓名, 出生日期, 照片, \"E-MAIL\") VALUES (?, ?, ?, ?)");
        for (const SeedContact& contact : contacts) {
            insert.run({contact.name, contact.birthDate ? SqlParam(*contact.birthDate) : SqlParam(nullptr),
                        contact.photo ? SqlParam(SqlBlob{contact.photo->toStdString()}) : SqlParam(nullptr),
                        contact.email.empty() ? SqlParam(nullptr) : SqlParam(contact.email)});
        }
    }

    tolvane::ContactsData* data = nullptr; // while the windows are open
    WorkDir dir;
    FakeClock clock{QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)), 1000};
    ScriptedMessages messages;

private:
    std::unique_ptr<tolvane::ContactsBook> book_;
};

#pragma once
#include "contacts/contact_editor.h"
#include "contacts/contacts_pictures.h"
#include "contacts/database/contacts_database.h"
#include "contacts/field_view.h"
#include "contacts/find_window.h"
#include "contacts/main_window.h"
#include "contacts/table_view.h"
#include "platform/data/date_time.h"
#include "platform/data/query.h"
#include "support/fake_clock.h"
#include "support/scripted_messages.h"
#include "support/work_dir.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QWidget>

#include <sqlite3.h>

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

// A temporary working folder with lib/user.mdb made by the creation code and the contacts given,
// then the main window (which opens the shared datasets) and the windows of this area in their
// start-up order. Message boxes are scripted; the start-up pause runs on a fake clock.
class RecordWindowsTest : public ::testing::Test {
protected:
    void start(const std::vector<SeedContact>& contacts)
    {
        registerContactsPictures();
        createContactsDatabase("lib/user.mdb", "admin", "secret");
        for (const SeedContact& contact : contacts)
            store(contact);
        mainWindow = std::make_unique<tolvane::MainWindow>();
        editor = std::make_unique<tolvane::ContactEditor>();
        fieldView = std::make_unique<tolvane::FieldView>();
        findWindow = std::make_unique<tolvane::FindWindow>();
        tableView = std::make_unique<tolvane::TableView>();
    }

    void TearDown() override
    {
        tableView.reset();
        findWindow.reset();
        fieldView.reset();
        editor.reset();
        mainWindow.reset();
    }

    Query& records() { return tolvane::mainWindow->contacts; }
    std::string currentName() { return records().fieldByName("姓名").asString(); }

    // Moves the contacts dataset onto the contact of that name (setting up, not a user step).
    void standOn(const std::string& name)
    {
        records().first();
        while (currentName() != name && !records().eof())
            records().next();
        ASSERT_EQ(currentName(), name);
    }

    // Types text into a control as key presses, one character each (CJK included).
    static void type(QWidget* control, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &release);
        }
    }

    // What the database file holds, read as another program would.
    int storedCount() { return int(storedNumber("SELECT count(*) FROM 数据库").value_or(0)); }
    std::optional<double> storedBirthDate(const std::string& name)
    {
        return storedNumber("SELECT 出生日期 FROM 数据库 WHERE " + whereName(name));
    }
    std::optional<std::string> storedText(const std::string& name, const std::string& column)
    {
        std::optional<std::string> value;
        withRow("SELECT \"" + column + "\" FROM 数据库 WHERE " + whereName(name), [&](sqlite3_stmt* st) {
            if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        });
        return value;
    }
    std::optional<QByteArray> storedPhoto(const std::string& name)
    {
        std::optional<QByteArray> value;
        withRow("SELECT 照片 FROM 数据库 WHERE " + whereName(name), [&](sqlite3_stmt* st) {
            if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                value = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        });
        return value;
    }

    WorkDir dir;
    FakeClock clock{QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)), 1000};
    ScriptedMessages messages;
    std::unique_ptr<tolvane::MainWindow> mainWindow;
    std::unique_ptr<tolvane::ContactEditor> editor;
    std::unique_ptr<tolvane::FieldView> fieldView;
    std::unique_ptr<tolvane::FindWindow> findWindow;
    std::unique_ptr<tolvane::TableView> tableView;

private:
    static std::string whereName(const std::string& name)
    {
        return name.empty() ? "姓名 IS NULL" : "姓名 = '" + name + "'";
    }

    template <typename Read>
    void withRow(const std::string& sql, Read read)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2("lib/user.mdb", &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        if (sqlite3_step(st) == SQLITE_ROW)
            read(st);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    std::optional<double> storedNumber(const std::string& sql)
    {
        std::optional<double> value;
        withRow(sql, [&](sqlite3_stmt* st) {
            if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                value = sqlite3_column_double(st, 0);
        });
        return value;
    }

    void store(const SeedContact& contact)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open("lib/user.mdb", &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO 数据库 (姓名, 出生日期, 照片, \"E-MAIL\") VALUES (?, ?, ?, ?)", -1,
                                     &st, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_bind_text(st, 1, contact.name.c_str(), -1, SQLITE_TRANSIENT);
        if (contact.birthDate)
            sqlite3_bind_double(st, 2, *contact.birthDate);
        if (contact.photo)
            sqlite3_bind_blob(st, 3, contact.photo->constData(), int(contact.photo->size()), SQLITE_TRANSIENT);
        if (!contact.email.empty())
            sqlite3_bind_text(st, 4, contact.email.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
};

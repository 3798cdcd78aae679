#pragma once
#include "contacts/contact_editor.h"
#include "contacts/contacts_book_fixture.h"
#include "contacts/field_view.h"
#include "contacts/find_window.h"
#include "contacts/main_window.h"
#include "contacts/table_view.h"
#include "platform/data/date_time.h"
#include "platform/data/query.h"
#include "platform/ui/skin_button.h"
#include "support/find_control.h"
#include "support/sqlite_exec.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// The record windows (contact editor, field view, table view, find window) over the contacts
// given: start() stores them, then makes the windows as the start-up makes them.
class RecordWindowsTest : public ContactsBookTest {
protected:
    void start(const std::vector<SeedContact>& contacts)
    {
        storeContacts(contacts);
        openWindows();
    }

    Query& records() { return data->contacts; }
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
        return selectValue("lib/user.mdb", "SELECT \"" + column + "\" FROM 数据库 WHERE " + whereName(name));
    }
    std::optional<QByteArray> storedPhoto(const std::string& name)
    {
        const auto bytes = selectValue("lib/user.mdb", "SELECT 照片 FROM 数据库 WHERE " + whereName(name));
        return bytes ? std::optional<QByteArray>(QByteArray::fromStdString(*bytes)) : std::nullopt;
    }

private:
    static std::string whereName(const std::string& name)
    {
        return name.empty() ? "姓名 IS NULL" : "姓名 = '" + name + "'";
    }

    // A number as the file holds it, read without a round trip through text.
    static std::optional<double> storedNumber(const std::string& sql)
    {
        std::optional<double> value;
        SqliteFile db("lib/user.mdb", SQLITE_OPEN_READONLY);
        SqlStatement(db.handle(), sql).run({}, [&](sqlite3_stmt* st) {
            if (!value && sqlite3_column_type(st, 0) != SQLITE_NULL)
                value = sqlite3_column_double(st, 0);
        });
        return value;
    }
};

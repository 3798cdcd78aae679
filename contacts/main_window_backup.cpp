#include "contacts/main_window.h"

#include "platform/data/database_check.h"
#include "platform/os/error.h"
#include "platform/os/whole_file_copy.h"
#include "platform/ui/message_box.h"

#include <QFile>

#include <sqlite3.h>

#include <string>

namespace tolvane {

namespace {

std::string engineText(sqlite3* db, int rc, char* err)
{
    std::string text = err ? err : (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_free(err);
    return text;
}

// A read transaction on the open database for as long as it lives. While it stands the engine
// lets no writer, of this program or another, change the file, so a whole-file copy taken
// meanwhile is one consistent database rather than a mix of two states.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* db) : db_(db)
    {
        if (!db_)
            throw Error("the database is not open");
        char* err = nullptr;
        if (const int rc = sqlite3_exec(db_, "BEGIN;", nullptr, nullptr, &err); rc != SQLITE_OK)
            throw Error(engineText(db_, rc, err));
        // BEGIN alone takes no lock; the first read does.
        if (const int rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, &err);
            rc != SQLITE_OK) {
            const std::string text = engineText(db_, rc, err);
            end();
            throw Error(text);
        }
    }
    ~ReadTransaction() { end(); }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    // Nothing was written, so ending it cannot lose anything.
    void end() { sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr); }

    sqlite3* db_;
};

} // namespace

void MainWindow::backUp()
{
    try {
        const ReadTransaction reading(connection.handle());
        copyWholeFile(QStringLiteral("lib/user.mdb"), QStringLiteral("backup/back.mdb"), [](const QString& copy) {
            requireSoundDatabaseCopy(QFile::encodeName(copy).toStdString(), "lib/user.mdb", "backup/back.mdb");
        });
    } catch (const std::exception& error) {
        messageDlg(QStringLiteral("数据库备份失败: ") + QString::fromUtf8(error.what()), mtError, {mbOK}, 0);
        return;
    }
    messageDlg(QStringLiteral("恭喜您!数据库备份成功"), mtInformation, {mbOK}, 0);
}

} // namespace tolvane

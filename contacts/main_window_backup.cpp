/*
 * Copies the open contacts database to the backup file and reports the outcome in a message box. A
 * failure shows the exception's text in an error box and returns before the success box.
 */
#include "contacts/contacts_data.h"
#include "contacts/database/contacts_database.h"
#include "contacts/database/contacts_files.h"
#include "contacts/main_window.h"
#include "platform/data/database_copy.h"
#include "platform/ui/message_box.h"

namespace tolvane {

void MainWindow::backUp()
{
    try {
        copyDatabase(data_.connection.databasePath(), kBackupFile, requireContactsBook);
    } catch (const std::exception& error) {
        messageDlg(QStringLiteral("数据库备份失败: ") + QString::fromUtf8(error.what()), MessageType::Error,
                   {MessageButton::Ok});
        return;
    }
    messageDlg(QStringLiteral("恭喜您!数据库备份成功"), MessageType::Information, {MessageButton::Ok});
}

} // namespace tolvane

#include "restore/restore_window.h"

#include "contacts/database/contacts_database.h"
#include "contacts/database/contacts_files.h"
#include "platform/data/database_copy.h"
#include "platform/data/database_file_lock.h"
#include "platform/error.h"
#include "platform/os/window_title_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/message_box.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"
#include "restore/restore_settings.h"

#include <QGroupBox>

namespace brimvale {

namespace {

// The warning text, the maker's settings of the installation filled in.
QStringList warningLines()
{
    return {
        QStringLiteral("警告: "),
        QStringLiteral("   恢复数据库时请不要运行主程序!否则将导致系统数据库"),
        QStringLiteral("损坏!一切后果自"),
        QStringLiteral("付!"),
        QStringLiteral("   如有什么问题请与作者联系!"),
        QStringLiteral("   邮箱: ") + mailAddress(),
        QStringLiteral("   主页: ") + homePage(),
        QString(),
        QString(),
        QString(46, QLatin1Char(' ')) + signature(),
    };
}

} // namespace

RestoreWindow::RestoreWindow(QWidget* parent) : Form(parent)
{
    setCaption(QStringLiteral("数据库恢复系统!"));
    QFont smallFont = font();
    smallFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("WenQuanYi Micro Hei")});
    smallFont.setPointSize(8);
    setFont(smallFont);

    skinFrame_ = new SkinFrame(this);
    skinFrame_->setObjectName(QStringLiteral("skinFrame"));
    skinFrame_->setCaption(QStringLiteral("数据库恢复系统!"));
    skinFrame_->setTitleBarDrawAppIcon(false);
    skinFrame_->setTitleBarButtons(
        {TitleButton::ControlBox, TitleButton::Close, TitleButton::Custom, TitleButton::Minimize});
    skinFrame_->setControlBoxMenu(false); // a control box with nothing behind it
    // The frame sets limits of its own; the window's are these.
    setMinimumSize(150, 50);
    setMaximumSize(800, 572);
    setGeometry(285, 126, 347, 290);

    warningBox_ = new QGroupBox(skinFrame_);
    warningBox_->setObjectName(QStringLiteral("warningBox"));
    warningBox_->setGeometry(16, 40, 305, 153);

    warningMemo_ = new SkinMemo(warningBox_);
    warningMemo_->setObjectName(QStringLiteral("warningMemo"));
    warningMemo_->setGeometry(0, 6, 305, 146);
    warningMemo_->setBorderColor(QColor(104, 104, 104));
    warningMemo_->setReadOnly(true);
    warningMemo_->setLines(warningLines());

    restoreButton_ = new SkinButton(QStringLiteral("开始恢复"), skinFrame_);
    restoreButton_->setObjectName(QStringLiteral("restoreButton"));
    restoreButton_->setGeometry(48, 208, 80, 27);
    exitButton_ = new SkinButton(QStringLiteral("退出程序"), skinFrame_);
    exitButton_->setObjectName(QStringLiteral("exitButton"));
    exitButton_->setGeometry(200, 208, 80, 27);

    setTabOrder(warningMemo_, restoreButton_);
    setTabOrder(restoreButton_, exitButton_);

    onClick(restoreButton_, this, &RestoreWindow::restoreDatabase);
    onClick(exitButton_, this, &RestoreWindow::exitProgram);
}

RestoreWindow::~RestoreWindow() = default;

void RestoreWindow::restoreDatabase()
{
    // The title finds a contacts book on this desktop, whatever database it uses; the lock finds
    // one that has this database open, whatever its environment. The lock stays taken until the
    // copy is in place, so a contacts book starting meanwhile waits for the restored file.
    DatabaseFileLock databaseLock;
    try {
        if (WindowTitleRegistry::exists(QString::fromUtf8(kContactsBookTitle)) ||
            databaseLock.lockExclusive(kDatabaseFile) == DatabaseFileLock::Outcome::Busy) {
            messageDlg(QStringLiteral("错误!主程序运行中不能恢复.请关闭主程序后再试!"), MessageType::Error,
                       {MessageButton::Ok});
            return;
        }
        copyDatabase(kBackupFile, kDatabaseFile, requireContactsBook);
    } catch (const std::exception& error) {
        databaseLock.unlock(); // not kept while the message waits for the user
        messageDlg(QStringLiteral("数据库恢复失败: ") + QString::fromUtf8(error.what()), MessageType::Error,
                   {MessageButton::Ok});
        return;
    }
    databaseLock.unlock();
    messageDlg(QStringLiteral("恭喜您!数据库恢复成功"), MessageType::Information, {MessageButton::Ok});
}

void RestoreWindow::exitProgram()
{
    close();
}

} // namespace brimvale

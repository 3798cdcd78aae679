#include "platform/ui/widget_desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>

QString WidgetDesktop::chooseFile(const FileChoice& choice)
{
    // Qt's dialog leaves the working directory alone, which the programs' relative paths rely on.
    QFileDialog dialog(QApplication::activeWindow(), choice.caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.existingOnly ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Only Qt's own dialog lets its file-type list be relabelled. Qt takes a filter's patterns
    // from its last parentheses and folds runs of blanks in its text, so the label is set after
    // the filter; the patterns stay the filter's.
    if (!choice.filterLabel.isEmpty())
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(choice.filter);
    if (!choice.filterLabel.isEmpty())
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            types->setItemText(0, choice.filterLabel);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void WidgetDesktop::showAbout(const QString& title, const QString& otherText, const QIcon& icon)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("About ") + title);
    box.setTextFormat(Qt::PlainText);
    box.setText(title);
    box.setInformativeText(
        QString(otherText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(32, 32));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void WidgetDesktop::beep()
{
    QApplication::beep();
}

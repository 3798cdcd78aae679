#include "platform/ui/widget_desktop.h"

#include "platform/ui/picture_preview.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>

QString WidgetDesktop::chooseFile(const FileChoice& choice)
{
    // Qt's dialog leaves the working directory alone, which the programs' relative paths rely on.
    QFileDialog dialog(QApplication::activeWindow(), choice.caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.existingOnly ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Only Qt's own dialog lets its file-type list be relabelled or takes a pane of ours. Qt takes
    // a filter's patterns from its last parentheses and folds runs of blanks in its text, so the
    // label is set after the filter; the patterns stay the filter's.
    if (!choice.filterLabel.isEmpty() || choice.picturePreview)
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(choice.filter);
    if (!choice.filterLabel.isEmpty())
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            types->setItemText(0, choice.filterLabel);
    // The preview stands right of the list, in the row that holds it; the dialog widens by as
    // much, so the list keeps its room.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && choice.picturePreview) {
        auto* preview = new PicturePreview(&dialog);
        grid->addWidget(preview, 1, grid->columnCount(), Qt::AlignTop);
        QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
        dialog.resize(dialog.width() + preview->width() +
                          dialog.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing),
                      dialog.height());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

namespace {

// Title bars draw the caption in a bold face beside an icon and three buttons, and cut what does
// not fit; a message box makes room only for the caption in the normal face.
int captionRoom(const QString& caption)
{
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const int titleButton = title.height() + 8;
    return title.horizontalAdvance(caption) + 4 * titleButton + 16;
}

} // namespace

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
    // Added last: setting the texts may lay the box out anew. The box sizes itself to its
    // layout's minimum width, which this row raises; never past the screen.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int room = std::min(captionRoom(box.windowTitle()), box.screen()->availableGeometry().width());
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
}

void WidgetDesktop::beep()
{
    QApplication::beep();
}

/*
 * Builds the field view over the main window's contacts source and drives it from a row of record
 * buttons. Fourteen labelled edits in two columns and a photo control are all bound to
 * contactsSource, and the window's own DBNavigator points at the same source, so the current
 * record is the one the table view's grid and navigator use too. First, last and refresh go
 * through the navigator, while prior and next go through PriorWithWrap and NextWithWrap with the
 * main window's contacts dataset. The constructor records itself in main_brow, which the table
 * view and the destructor rely on.
 */
#include "contacts/main_brow.h"

#include "contacts/main_find.h"
#include "contacts/main_find2.h"
#include "contacts/main_window.h"
#include "contacts/record_windows.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_image.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_frame.h"

#include <QGroupBox>

namespace tolvane {

// Set by the constructor; the destructor clears it only while it still points at that instance, so
// destroying an older instance never wipes a newer one.
Tmain_brow* main_brow = nullptr;

namespace {

const QString kCaption = QStringLiteral("数据库浏览系统!");

// Places inside GroupBox1: seven rows of two labelled edits, the photo group at the right.
constexpr int kFirstRowTop = 28;
constexpr int kRowSpacing = 50;
constexpr int kLeftEditLeft = 112;
constexpr int kRightEditLeft = 332;

} // namespace

Tmain_brow::Tmain_brow(QWidget* parent) : Form(parent)
{
    main_brow = this;
    // Without a main window, the navigator and every bound control get a null source instead of
    // dereferencing a missing window.
    DataSource* records = mainWindow ? &mainWindow->contactsSource : nullptr;
    DBNavigator1.dataSource = records;

    suiForm1 = MakeRecordWindowFrame(this, kCaption);
    setMinimumSize(150, 50);
    setMaximumSize(800, 612);
    resize(800, 612);
    move(0, -1);

    GroupBox1 = new QGroupBox(suiForm1);
    GroupBox1->setGeometry(27, 36, 745, 396);

    // Each edit is 121 by 21 at the given column, with its top taken from the row. LabelLeftOf
    // then places its caption to its left. The left column passes readOnly true and the right
    // column false.
    const auto edit = [&](const QString& label, const char* field, int left, int row, bool readOnly) {
        auto* control = new DBEdit(GroupBox1);
        control->setGeometry(left, kFirstRowTop + row * kRowSpacing, 121, 21);
        control->setDataSource(records);
        control->setDataField(QString::fromUtf8(field));
        control->setReadOnly(readOnly);
        LabelLeftOf(control, label);
        return control;
    };
    DBEdit1 = edit(QStringLiteral("姓 名:"), "姓名", kLeftEditLeft, 0, true);
    DBEdit2 = edit(QStringLiteral("出生日期:"), "出生日期", kLeftEditLeft, 1, true);
    DBEdit3 = edit(QStringLiteral("I C Q:"), "ICQ", kLeftEditLeft, 2, true);
    DBEdit4 = edit(QStringLiteral("家庭地址:"), "家庭地址", kLeftEditLeft, 3, true);
    DBEdit5 = edit(QStringLiteral("家庭电话:"), "家庭电话", kLeftEditLeft, 4, true);
    DBEdit6 = edit(QStringLiteral("工作地址:"), "工作地址", kLeftEditLeft, 5, true);
    DBEdit7 = edit(QStringLiteral("手  机:"), "手机", kLeftEditLeft, 6, true);
    DBEdit8 = edit(QStringLiteral("性 别:"), "性别", kRightEditLeft, 0, false);
    DBEdit9 = edit(QStringLiteral("血 型:"), "血型", kRightEditLeft, 1, false);
    DBEdit10 = edit(QStringLiteral("O I C Q:"), "OICQ", kRightEditLeft, 2, false);
    DBEdit11 = edit(QStringLiteral("家庭邮编:"), "家庭邮编", kRightEditLeft, 3, false);
    DBEdit12 = edit(QStringLiteral("工作电话:"), "工作电话", kRightEditLeft, 4, false);
    DBEdit13 = edit(QStringLiteral("工作邮编"), "工作邮编", kRightEditLeft, 5, false);
    DBEdit14 = edit(QStringLiteral("E-MAIL:"), "E-MAIL", kRightEditLeft, 6, false);

    GroupBox2 = new QGroupBox(QStringLiteral("图片信息"), GroupBox1);
    // Its left edge is 745 - 265 - 16 = 464, which leaves 16 pixels between the photo group and
    // the right edge of GroupBox1.
    GroupBox2->setGeometry(745 - 265 - 16, 24, 265, 339);
    DBImage1 = new DBImage(GroupBox2);
    DBImage1->setGeometry(0, 16, 265, 295);
    DBImage1->setDataSource(records);
    DBImage1->setDataField(QStringLiteral("照片"));

    const auto button = [&](QWidget* parentWidget, const QString& caption, int left, int top) {
        auto* control = new SkinButton(caption, parentWidget);
        control->setGeometry(left, top, 80, 27);
        return control;
    };
    // (265 - 80) / 2 = 92 centres the 80-wide button, and 16 + 295 = 311 puts it just under the
    // image.
    suiButton1 = button(GroupBox2, QStringLiteral("图像放大"), (265 - 80) / 2, 16 + 295);

    constexpr int rowTop = 452;
    suiButton4 = button(suiForm1, QStringLiteral("首 条"), 27, rowTop);
    suiButton5 = button(suiForm1, QStringLiteral("上一条"), 117, rowTop);
    suiButton6 = button(suiForm1, QStringLiteral("下一条"), 207, rowTop);
    suiButton7 = button(suiForm1, QStringLiteral("未 条"), 297, rowTop);
    suiButton8 = button(suiForm1, QStringLiteral("刷 新"), 387, rowTop);
    suiButton9 = button(suiForm1, QStringLiteral("查 找"), 477, rowTop);
    // The two right-hand buttons share x 692, with 以表格式显示 on the bottom row and 打印 40 pixels
    // lower.
    suiButton2 = button(suiForm1, QStringLiteral("以表格式显示"), 692, rowTop);
    suiButton3 = button(suiForm1, QStringLiteral("打  印"), 692, rowTop + 40);

    // Only seven handlers are connected; suiButton1 and suiButton3 stay without one.
    onClick(suiButton2, this, &Tmain_brow::suiButton2Click);
    onClick(suiButton4, this, &Tmain_brow::suiButton4Click);
    onClick(suiButton5, this, &Tmain_brow::suiButton5Click);
    onClick(suiButton6, this, &Tmain_brow::suiButton6Click);
    onClick(suiButton7, this, &Tmain_brow::suiButton7Click);
    onClick(suiButton8, this, &Tmain_brow::suiButton8Click);
    onClick(suiButton9, this, &Tmain_brow::suiButton9Click);

    // After 姓名 and 出生日期, focus runs up the left column from 手机 to ICQ, then down the right column,
    // the photo and the buttons.
    QWidget* const tabOrder[] = {DBEdit1,    DBEdit2,    DBEdit7,    DBEdit6,    DBEdit5,    DBEdit4,
                                 DBEdit3,    DBEdit8,    DBEdit9,    DBEdit10,   DBEdit11,   DBEdit12,
                                 DBEdit13,   DBEdit14,   DBImage1,   suiButton1, suiButton2, suiButton3,
                                 suiButton4, suiButton5, suiButton6, suiButton7, suiButton8, suiButton9};
    // Each pass links the previous widget to the next one, so the loop starts at 1 and makes 23
    // links for 24 widgets.
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

Tmain_brow::~Tmain_brow()
{
    if (main_brow == this)
        main_brow = nullptr;
}

// 以表格式显示: closing ends a modal show once this handler has returned; the table view
// then stays open without modality.
void Tmain_brow::suiButton2Click()
{
    // main_find2 is used without a check, so the table view must already have been constructed.
    close();
    main_find2->bringToFront();
}

void Tmain_brow::suiButton4Click()
{
    DBNavigator1.btnClick(nbFirst);
}

void Tmain_brow::suiButton5Click()
{
    // Prior uses the shared helper with the contacts dataset rather than the navigator's own prior
    // button.
    PriorWithWrap(DBNavigator1, mainWindow->contacts);
}

void Tmain_brow::suiButton6Click()
{
    NextWithWrap(DBNavigator1, mainWindow->contacts);
}

void Tmain_brow::suiButton7Click()
{
    DBNavigator1.btnClick(nbLast);
}

void Tmain_brow::suiButton8Click()
{
    DBNavigator1.btnClick(nbRefresh);
}

void Tmain_brow::suiButton9Click()
{
    // The same find window serves this view and the table view.
    main_find->showModal();
}

} // namespace tolvane

#include "contacts/find_window.h"

#include "contacts/contacts_data.h"
#include "contacts/database/contacts_columns.h"
#include "contacts/dialog_parts.h"
#include "contacts/window_frame.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/message_box.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <iterator>
#include <string>
#include <string_view>

namespace tolvane {

namespace {

// The range searches, one per item of the combo box, in the box's order: the rows whose column
// lies between the two bounds, each a parameter of its own.
struct RangeSearch {
    const char* item;
    TableColumn column;
    const char* lower;
    const char* upper;

    std::string statement() const
    {
        const std::string name = column.name;
        return std::string("select * from ") + contacts_table::kTable + " where (" + name + ">=:" + lower + ") and (" +
               name + "<=:" + upper + ")";
    }
};

constexpr RangeSearch kRangeSearches[] = {
    {"QQ", contacts_table::kOicq, "n1", "n2"},
    {"家庭电话", contacts_table::kHomePhone, "b1", "b2"},
    {"工作电话", contacts_table::kWorkPhone, "c1", "c2"},
    {"手机", contacts_table::kMobile, "d1", "d2"},
};

// Each searched column has an index of its own, made with the table.
constexpr bool searchesIndexedColumns()
{
    if (std::size(kRangeSearches) != contacts_table::kRangeSearchColumns.size())
        return false;
    for (size_t i = 0; i < std::size(kRangeSearches); ++i)
        if (std::string_view(kRangeSearches[i].column.name) != contacts_table::kRangeSearchColumns[i].name)
            return false;
    return true;
}
static_assert(searchesIndexedColumns());

// The results of one tab, under its group box.
DBGrid* grid(QWidget* page, const QString& name, DataSource* source)
{
    auto* g = new DBGrid(page);
    g->setObjectName(name);
    g->setDataSource(source);
    g->setGeometry(6, 104, 775, 436);
    return g;
}

// A tab's group box, across the top of its page.
SkinGroupBox* groupBox(QWidget* page, const QString& name, const QString& caption)
{
    auto* box = new SkinGroupBox(caption, page);
    box->setObjectName(name);
    box->setGeometry(6, 6, 775, 90);
    return box;
}

// The searches' buttons stand at one place on every tab.
SkinButton* searchButton(QWidget* box, const QString& name, const QString& caption)
{
    auto* button = new SkinButton(caption, box);
    button->setObjectName(name);
    button->setGeometry(576, 34, 80, 27);
    return button;
}

} // namespace

FindWindow::FindWindow(ContactsData& contactsData, QWidget* parent) : Form(parent), data_(contactsData)
{
    setCaption(QStringLiteral("数据库查询系统!"));
    setGeometry(2, 4, 799, 603);

    createFrame();
    createPages();
    createNamePage();
    createRangePage();
    createStatementPage();
    pages_->setCurrentWidget(statementPage_);
    connectButtons();
}

void FindWindow::createFrame()
{
    frame_ = makeDialogFrame(this, QStringLiteral("数据库查询系统!"));
    frame_->setObjectName(QStringLiteral("frame"));
    setMinimumSize(150, 50);
    setMaximumSize(800, 603);
}

void FindWindow::createPages()
{
    pages_ = new QTabWidget(frame_);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->setDocumentMode(true);
    // Flat tab buttons rather than folder tabs.
    pages_->setStyleSheet(QStringLiteral(
        "QTabBar::tab { border: 1px solid transparent; padding: 3px 10px; margin: 2px; background: transparent; }"
        "QTabBar::tab:selected { border: 1px solid #7f9db9; background: #ffffff; }"
        "QTabBar::tab:hover { border: 1px solid #a0b8d8; }"));
    const QRect client = frame_->clientRect();
    pages_->setGeometry(client.adjusted(2, 2, -2, -2));
}

// 一般查询: its controls have no action and its grid's query is never opened.
void FindWindow::createNamePage()
{
    namePage_ = new QWidget;
    namePage_->setObjectName(QStringLiteral("namePage"));
    nameBox_ = groupBox(namePage_, QStringLiteral("nameBox"), QStringLiteral("按姓名查询"));
    nameLabel_ = makeLabel(nameBox_, QStringLiteral("nameLabel"), QStringLiteral("请输入查询的姓名:"), 24, 40);
    nameEdit_ = new SkinEdit(nameBox_);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setMaxLength(8);
    nameEdit_->setGeometry(140, 36, 121, 21);
    matchPanel_ = new QFrame(nameBox_);
    matchPanel_->setObjectName(QStringLiteral("matchPanel"));
    matchPanel_->setFrameShape(QFrame::Panel);
    matchPanel_->setFrameShadow(QFrame::Sunken);
    matchPanel_->setGeometry(290, 28, 241, 37);
    exactMatchButton_ = new SkinRadioButton(QStringLiteral("严格查询"), matchPanel_);
    exactMatchButton_->setObjectName(QStringLiteral("exactMatchButton"));
    exactMatchButton_->setGeometry(16, 9, 90, 19);
    exactMatchButton_->setChecked(true);
    fuzzyMatchButton_ = new SkinRadioButton(QStringLiteral("模糊查询"), matchPanel_);
    fuzzyMatchButton_->setObjectName(QStringLiteral("fuzzyMatchButton"));
    fuzzyMatchButton_->setGeometry(128, 9, 90, 19);
    nameSearchButton_ = searchButton(nameBox_, QStringLiteral("nameSearchButton"), QStringLiteral("开始查询"));
    nameResultsGrid_ = grid(namePage_, QStringLiteral("nameResultsGrid"), &data_.nameSearchSource);
    pages_->addTab(namePage_, QStringLiteral("一般查询"));
}

// 自定义查询: the range search over the column that the box names.
void FindWindow::createRangePage()
{
    rangePage_ = new QWidget;
    rangePage_->setObjectName(QStringLiteral("rangePage"));
    rangeBox_ = groupBox(rangePage_, QStringLiteral("rangeBox"), QStringLiteral("自定义查询方式"));
    columnLabel_ = makeLabel(rangeBox_, QStringLiteral("columnLabel"), QStringLiteral("查询类型:"), 24, 40);
    columnBox_ = new SkinComboBox(rangeBox_);
    columnBox_->setObjectName(QStringLiteral("columnBox"));
    QStringList items;
    for (const RangeSearch& search : kRangeSearches)
        items << QString::fromUtf8(search.item);
    columnBox_->addItems(items);
    columnBox_->setEditText(QStringLiteral("QQ"));
    columnBox_->setGeometry(96, 36, 121, 21);
    valueLabel_ = makeLabel(rangeBox_, QStringLiteral("valueLabel"), QStringLiteral("查询数值:"), 250, 40);
    valueEdit_ = new SkinEdit(rangeBox_);
    valueEdit_->setObjectName(QStringLiteral("valueEdit"));
    valueEdit_->setMaxLength(20);
    valueEdit_->setGeometry(322, 36, 161, 21);
    rangeSearchButton_ = searchButton(rangeBox_, QStringLiteral("rangeSearchButton"), QStringLiteral("查 询"));
    rangeResultsGrid_ = grid(rangePage_, QStringLiteral("rangeResultsGrid"), &data_.rangeSearchSource);
    pages_->addTab(rangePage_, QStringLiteral("自定义查询"));
}

// SQL语言查询: a statement as the user types it.
void FindWindow::createStatementPage()
{
    statementPage_ = new QWidget;
    statementPage_->setObjectName(QStringLiteral("statementPage"));
    statementBox_ = groupBox(statementPage_, QStringLiteral("statementBox"), QStringLiteral("SQL语言查询"));
    statementLabel_ =
        makeLabel(statementBox_, QStringLiteral("statementLabel"), QStringLiteral("请输入你的SQL语法:"), 16, 22);
    statementMemo_ = new SkinMemo(statementBox_);
    statementMemo_->setObjectName(QStringLiteral("statementMemo"));
    statementMemo_->setGeometry(130, 20, 425, 56);
    statementMemo_->setWordWrap(true);
    runStatementButton_ = searchButton(statementBox_, QStringLiteral("runStatementButton"), QStringLiteral("查 询"));
    statementResultsGrid_ = grid(statementPage_, QStringLiteral("statementResultsGrid"), &data_.sqlSearchSource);
    pages_->addTab(statementPage_, QStringLiteral("SQL语言查询"));
}

void FindWindow::connectButtons()
{
    onClick(rangeSearchButton_, this, &FindWindow::searchRange);
    onClick(runStatementButton_, this, &FindWindow::runStatement);
}

// Each of the four tests runs; the items differ, so at most one search runs. The bounds are
// text, so the column is compared in text order: "138" finds 1380 to 1389.
void FindWindow::searchRange()
{
    Query& rangeSearch = data_.rangeSearch;
    for (const RangeSearch& search : kRangeSearches) {
        if (columnBox_->currentText() != QString::fromUtf8(search.item))
            continue;
        rangeSearch.close();
        rangeSearch.sql().clear();
        rangeSearch.sql().add(search.statement());
        rangeSearch.paramByName(search.lower).setValue((valueEdit_->text() + QLatin1Char('0')).toStdString());
        rangeSearch.paramByName(search.upper).setValue((valueEdit_->text() + QLatin1Char('9')).toStdString());
        rangeSearch.open();
    }
    valueEdit_->clear();
}

namespace {

// While a typed statement runs: the windows repaint, Escape or closing the find window stops it,
// and no other input reaches any window, since it could start another statement on the
// connection or close it under the running one.
class StatementWatch : public QObject {
public:
    StatementWatch(QWidget& window, const QWidget* frame, Connection& connection)
        : window_(window), frame_(frame), check_(connection, [this] {
              QCoreApplication::processEvents();
              return !stop_;
          })
    {
        qApp->installEventFilter(this);
    }
    ~StatementWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A box that an error opened meanwhile takes its answer as usual.
        QWidget* box = QApplication::activeModalWidget();
        if (box && box != &window_ && watched->isWidgetType() &&
            (watched == box || box->isAncestorOf(static_cast<QWidget*>(watched))))
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                stop_ = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // The frame's title bar stays live, so that its close button closes the window.
            return watched != frame_;
        case QEvent::Close:
            if (watched == &window_) {
                stop_ = true;
                return false;
            }
            return watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
        default: return false;
        }
    }

private:
    QWidget& window_;
    const QWidget* frame_; // the window's frame, whose title bar holds the close button
    bool stop_ = false;
    Connection::ProgressCheck check_;
};

} // namespace

// The typed statement runs as typed: that is this tab's job. The memo is emptied only after
// the statement ran, so a failed one can be corrected. A long one can be stopped.
void FindWindow::runStatement()
{
    const QString text = statementMemo_->toPlainText();
    if (text.isEmpty()) {
        messageDlg(QStringLiteral("请输入正确的SQL语法!"), MessageType::Error, {MessageButton::Ok});
        return;
    }
    Query& sqlSearch = data_.sqlSearch;
    sqlSearch.close();
    sqlSearch.sql().clear();
    sqlSearch.sql().add(text.toStdString());
    {
        StatementWatch watch(*this, frame_, data_.connection);
        sqlSearch.open();
    }
    statementMemo_->clear();
}

} // namespace tolvane

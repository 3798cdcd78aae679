#include "contacts/find_window.h"

#include "contacts/contacts_data.h"
#include "contacts/database/contacts_columns.h"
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

QLabel* label(const QString& caption, QWidget* parent, int left, int top)
{
    auto* l = new QLabel(caption, parent);
    l->move(left, top);
    l->adjustSize();
    return l;
}

DBGrid* grid(DataSource* source, QWidget* page)
{
    auto* g = new DBGrid(page);
    g->setDataSource(source);
    g->setGeometry(6, 104, 775, 436);
    return g;
}

} // namespace

FindWindow::FindWindow(ContactsData& contactsData, QWidget* parent) : Form(parent), data_(contactsData)
{
    setCaption("数据库查询系统!");
    setGeometry(2, 4, 799, 603);

    frame = makeDialogFrame(this, "数据库查询系统!");
    setMinimumSize(150, 50);
    setMaximumSize(800, 603);

    pages = new QTabWidget(frame);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setDocumentMode(true);
    // Flat tab buttons rather than folder tabs.
    pages->setStyleSheet(
        "QTabBar::tab { border: 1px solid transparent; padding: 3px 10px; margin: 2px; background: transparent; }"
        "QTabBar::tab:selected { border: 1px solid #7f9db9; background: #ffffff; }"
        "QTabBar::tab:hover { border: 1px solid #a0b8d8; }");
    const QRect client = frame->clientRect();
    pages->setGeometry(client.adjusted(2, 2, -2, -2));

    // 一般查询: its controls have no action and its grid's query is never opened.
    namePage = new QWidget;
    nameBox = new SkinGroupBox("按姓名查询", namePage);
    nameBox->setGeometry(6, 6, 775, 90);
    nameLabel = label("请输入查询的姓名:", nameBox, 24, 40);
    nameEdit = new SkinEdit(nameBox);
    nameEdit->setMaxLength(8);
    nameEdit->setGeometry(140, 36, 121, 21);
    matchPanel = new QFrame(nameBox);
    matchPanel->setFrameShape(QFrame::Panel);
    matchPanel->setFrameShadow(QFrame::Sunken);
    matchPanel->setGeometry(290, 28, 241, 37);
    exactMatchButton = new SkinRadioButton("严格查询", matchPanel);
    exactMatchButton->setGeometry(16, 9, 90, 19);
    exactMatchButton->setChecked(true);
    fuzzyMatchButton = new SkinRadioButton("模糊查询", matchPanel);
    fuzzyMatchButton->setGeometry(128, 9, 90, 19);
    nameSearchButton = new SkinButton("开始查询", nameBox);
    nameSearchButton->setGeometry(576, 34, 80, 27);
    nameResultsGrid = grid(&data_.nameSearchSource, namePage);
    pages->addTab(namePage, "一般查询");

    rangePage = new QWidget;
    rangeBox = new SkinGroupBox("自定义查询方式", rangePage);
    rangeBox->setGeometry(6, 6, 775, 90);
    columnLabel = label("查询类型:", rangeBox, 24, 40);
    columnBox = new SkinComboBox(rangeBox);
    columnBox->addItems({"QQ", "家庭电话", "工作电话", "手机"});
    columnBox->setEditText("QQ");
    columnBox->setGeometry(96, 36, 121, 21);
    valueLabel = label("查询数值:", rangeBox, 250, 40);
    valueEdit = new SkinEdit(rangeBox);
    valueEdit->setMaxLength(20);
    valueEdit->setGeometry(322, 36, 161, 21);
    rangeSearchButton = new SkinButton("查 询", rangeBox);
    rangeSearchButton->setGeometry(576, 34, 80, 27);
    rangeResultsGrid = grid(&data_.rangeSearchSource, rangePage);
    pages->addTab(rangePage, "自定义查询");

    statementPage = new QWidget;
    statementPage->setObjectName(QStringLiteral("statementPage"));
    statementBox = new SkinGroupBox("SQL语言查询", statementPage);
    statementBox->setGeometry(6, 6, 775, 90);
    statementLabel = label("请输入你的SQL语法:", statementBox, 16, 22);
    statementMemo = new SkinMemo(statementBox);
    statementMemo->setObjectName(QStringLiteral("statementMemo"));
    statementMemo->setGeometry(130, 20, 425, 56);
    statementMemo->setWordWrap(true);
    runStatementButton = new SkinButton("查 询", statementBox);
    runStatementButton->setObjectName(QStringLiteral("runStatementButton"));
    runStatementButton->setGeometry(576, 34, 80, 27);
    statementResultsGrid = grid(&data_.sqlSearchSource, statementPage);
    pages->addTab(statementPage, "SQL语言查询");

    pages->setCurrentWidget(statementPage);

    onClick(rangeSearchButton, this, &FindWindow::searchRange);
    onClick(runStatementButton, this, &FindWindow::runStatement);
}

// Each of the four tests runs; the items differ, so at most one search runs. The bounds are
// text, so the column is compared in text order: "138" finds 1380 to 1389.
void FindWindow::searchRange()
{
    Query& rangeSearch = data_.rangeSearch;
    for (const RangeSearch& search : kRangeSearches) {
        if (columnBox->currentText() != QString::fromUtf8(search.item))
            continue;
        rangeSearch.close();
        rangeSearch.sql().clear();
        rangeSearch.sql().add(search.statement());
        rangeSearch.paramByName(search.lower).setValue((valueEdit->text() + "0").toStdString());
        rangeSearch.paramByName(search.upper).setValue((valueEdit->text() + "9").toStdString());
        rangeSearch.open();
    }
    valueEdit->clear();
}

namespace {

// While a typed statement runs: the windows repaint, Escape or closing the find window stops it,
// and no other input reaches any window, since it could start another statement on the
// connection or close it under the running one.
class StatementWatch : public QObject {
public:
    StatementWatch(FindWindow& window, Connection& connection)
        : window_(window), check_(connection, [this] {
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
            return watched != window_.frame;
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
    FindWindow& window_;
    bool stop_ = false;
    Connection::ProgressCheck check_;
};

} // namespace

// The typed statement runs as typed: that is this tab's job. The memo is emptied only after
// the statement ran, so a failed one can be corrected. A long one can be stopped.
void FindWindow::runStatement()
{
    const QString text = statementMemo->toPlainText();
    if (text.isEmpty()) {
        messageDlg("请输入正确的SQL语法!", MessageType::Error, {MessageButton::Ok});
        return;
    }
    Query& sqlSearch = data_.sqlSearch;
    sqlSearch.close();
    sqlSearch.sql().clear();
    sqlSearch.sql().add(text.toStdString());
    {
        StatementWatch watch(*this, data_.connection);
        sqlSearch.open();
    }
    statementMemo->clear();
}

} // namespace tolvane

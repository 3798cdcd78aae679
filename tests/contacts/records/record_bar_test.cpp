#include "record_windows_fixture.h"

#include <array>
#include <ostream>

using namespace tolvane;

namespace {

// Where Tab (forward) or Shift+Tab goes from control: the next control in the window's tab chain
// that takes focus by Tab.
QWidget* tabNeighbour(QWidget* control, bool forward)
{
    QWidget* neighbour = control;
    do
        neighbour = forward ? neighbour->nextInFocusChain() : neighbour->previousInFocusChain();
    while (neighbour != control && !(neighbour->focusPolicy() & Qt::TabFocus));
    return neighbour;
}

// The record buttons of one window: their row in the window and the controls around them in the
// tab order.
struct BarCase {
    const char* title;
    QWidget* (*window)(const ContactsWindows&);
    std::array<int, 4> lefts; // 首 条, 上一条, 下一条, 未 条
    int top;
    const char* before; // where Shift+Tab goes from 首 条
    const char* after;  // where Tab goes from 未 条
};

void PrintTo(const BarCase& c, std::ostream* out)
{
    *out << c.title;
}

const BarCase kBars[] = {
    {"contact editor",
     [](const ContactsWindows& w) -> QWidget* { return w.contactEditor; },
     {27, 107, 187, 267},
     476,
     "browseButton",
     "addButton"},
    {"field view",
     [](const ContactsWindows& w) -> QWidget* { return w.fieldView; },
     {27, 117, 207, 297},
     452,
     "printButton",
     "refreshButton"},
    {"table view",
     [](const ContactsWindows& w) -> QWidget* { return w.tableView; },
     {7, 97, 187, 277},
     490,
     "grid",
     "refreshButton"},
};

class RecordBarTest : public RecordWindowsTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(RecordBarTest, ButtonsShowTheirCaptionsInTheWindowsFontAndPlacesAndTabInOrder)
{
    start({});
    const BarCase& bar = GetParam();
    QWidget* window = bar.window(*this);
    const char* const names[] = {"firstButton", "priorButton", "nextButton", "lastButton"};
    const QString captions[] = {QStringLiteral("首 条"), QStringLiteral("上一条"), QStringLiteral("下一条"),
                                QStringLiteral("未 条")};

    std::vector<QWidget*> tabOrder{control<QWidget>(window, bar.before)};
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        auto* button = control<SkinButton>(window, names[i]);
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_EQ(QRect(button->mapTo(window, QPoint()), button->size()), QRect(bar.lefts[i], bar.top, 80, 27));
        EXPECT_EQ(button->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(button->font().pixelSize(), 12);
        tabOrder.push_back(button);
    }
    tabOrder.push_back(control<QWidget>(window, bar.after));

    for (size_t i = 1; i < tabOrder.size(); ++i) {
        SCOPED_TRACE(tabOrder[i]->objectName().toStdString());
        EXPECT_EQ(tabNeighbour(tabOrder[i - 1], true), tabOrder[i]);
        EXPECT_EQ(tabNeighbour(tabOrder[i], false), tabOrder[i - 1]);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWindow, RecordBarTest, ::testing::ValuesIn(kBars));

} // namespace

#include "main_window_fixture.h"

#include <QLabel>

namespace {

using namespace tolvane;

class Clock : public MainWindowFixture {
protected:
    QString tickAt(const QDateTime& local)
    {
        clock.set(local);
        main->Timer1Timer();
        return main->Panelshowtime->text();
    }
};

TEST_F(Clock, ThePanelIsBlankUntilTheFirstTickAndTheTimerRunsTenTimesASecond)
{
    EXPECT_EQ(main->Panelshowtime->text(), "");
    EXPECT_TRUE(main->Timer1->isActive());
    EXPECT_EQ(main->Timer1->interval(), 100);
}

TEST_F(Clock, ShowsTheLocalDateAndTimeInItsFixedForm)
{
    struct Case {
        QDateTime local;
        const char* shown;
    };
    const Case cases[] = {
        {QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)), "2005年3月7日 星期一09:05:07"},
        {QDateTime(QDate(2005, 12, 31), QTime(23, 59, 59)), "2005年12月31日 星期六23:59:59"},
        {QDateTime(QDate(2006, 1, 1), QTime(0, 0, 0)), "2006年1月1日 星期日00:00:00"},
        {QDateTime(QDate(2005, 3, 8), QTime(10, 15, 30, 999)), "2005年3月8日 星期二10:15:30"},
        {QDateTime(QDate(2005, 3, 9), QTime(12, 0, 0)), "2005年3月9日 星期三12:00:00"},
        {QDateTime(QDate(2005, 3, 10), QTime(1, 2, 3)), "2005年3月10日 星期四01:02:03"},
        {QDateTime(QDate(2005, 3, 11), QTime(19, 9, 9)), "2005年3月11日 星期五19:09:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tickAt(c.local), QString::fromUtf8(c.shown));
    EXPECT_EQ(datestr, "2005年3月11日 星期五");
    EXPECT_EQ(timestr, "19:09:09");
}

TEST_F(Clock, SwitchingOffLeavesTheDateAndSwitchingOnShowsTheLastTimeUntilTheNextTick)
{
    tickAt(QDateTime(QDate(2005, 3, 8), QTime(23, 59, 30)));

    main->N16->click();
    EXPECT_FALSE(main->N16->checked());
    EXPECT_FALSE(main->Timer1->isActive());
    EXPECT_EQ(main->Panelshowtime->text(), "2005年3月8日 星期二");

    clock.set(QDateTime(QDate(2005, 3, 9), QTime(0, 0, 5))); // past midnight while off
    main->N16->click();
    EXPECT_TRUE(main->N16->checked());
    EXPECT_TRUE(main->Timer1->isActive());
    EXPECT_EQ(main->Panelshowtime->text(), "23:59:30");
    main->Timer1Timer();
    EXPECT_EQ(main->Panelshowtime->text(), "2005年3月9日 星期三00:00:05");
}

TEST_F(Clock, KeepsTimeWhileTheToolBarIsHidden)
{
    main->N12->click();
    EXPECT_TRUE(main->CoolBar1->isHidden());
    EXPECT_TRUE(main->Timer1->isActive());
    EXPECT_EQ(tickAt(QDateTime(QDate(2005, 3, 7), QTime(9, 6, 0))), "2005年3月7日 星期一09:06:00");
}

} // namespace

#include "main_window_fixture.h"

#include "platform/ui/skin_frame.h"

namespace {

using namespace tolvane;

class Skins : public MainWindowFixture {
protected:
    // The marked skin items by caption, "" when none.
    std::string marks() const
    {
        std::string result;
        for (int i = 0; i < main->N15->count(); ++i)
            if (main->N15->items(i)->checked())
                result += main->N15->items(i)->caption().toStdString();
        return result;
    }
    static QColor lookOf(UIStyle style) { return skinStyle(style)->borderColor; }
};

TEST_F(Skins, OnlyTheMainWindowFollowsTheMenuAndCustomKeepsTheLookShown)
{
    EXPECT_EQ(marks(), "WinXP");
    EXPECT_EQ(main->suiForm1->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(main->suiForm1->borderColor(), QColor(0, 44, 200));
    EXPECT_EQ(main->suiForm1->color(), QColor(239, 235, 222));
    EXPECT_EQ(main->suiForm1->borderWidth(), 3);
    EXPECT_EQ(main->suiForm1->menuBarHeight(), 22);

    struct Step {
        MenuItem* item;
        const char* marked;
        UIStyle style;
        UIStyle look; // the look on screen
    };
    const Step steps[] = {
        {main->Custom1, "Custom", UIStyle::Custom, UIStyle::WinXP},
        {main->MacOS1, "MacOS", UIStyle::MacOS, UIStyle::MacOS},
        {main->Custom1, "Custom", UIStyle::Custom, UIStyle::MacOS},
        {main->DeepBlue1, "DeepBlue", UIStyle::DeepBlue, UIStyle::DeepBlue},
        {main->DeepBlue1, "", UIStyle::DeepBlue, UIStyle::DeepBlue}, // chosen again: no mark
        {main->Protein1, "Protein", UIStyle::Protein, UIStyle::Protein},
        {main->BlueGlass1, "BlueGlass", UIStyle::BlueGlass, UIStyle::BlueGlass},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item->caption().toStdString());
        s.item->click();
        EXPECT_EQ(marks(), s.marked);
        EXPECT_EQ(main->suiForm1->uiStyle(), s.style);
        EXPECT_EQ(main->suiForm1->borderColor(), lookOf(s.look));
        EXPECT_EQ(main->suiForm1->menuBar()->styleSheet(),
                  menuBarStyleSheet(*skinStyle(s.look), skinStyle(s.look)->background));
    }
    EXPECT_EQ(main_add->suiForm1->uiStyle(), UIStyle::WinXP);
}

TEST_F(Skins, ChoosingTheMarkedWinXPRightAfterStartClearsTheMarkOnly)
{
    main->WinXP1->click();
    EXPECT_EQ(marks(), "");
    EXPECT_EQ(main->suiForm1->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(main->suiForm1->borderColor(), QColor(0, 44, 200));
}

} // namespace

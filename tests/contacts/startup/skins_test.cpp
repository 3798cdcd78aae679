#include "main_window_fixture.h"

#include "platform/ui/skin_frame.h"
#include "support/find_control.h"

namespace {

using namespace tolvane;

class Skins : public MainWindowFixture {
protected:
    // The marked skin items by caption, "" when none.
    std::string marks() const
    {
        std::string result;
        for (int i = 0; i < mainWindow->skinMenu->count(); ++i)
            if (mainWindow->skinMenu->items(i)->checked())
                result += mainWindow->skinMenu->items(i)->caption().toStdString();
        return result;
    }
    static QColor lookOf(UIStyle style) { return skinStyle(style)->borderColor; }
};

TEST_F(Skins, OnlyTheMainWindowFollowsTheMenuAndCustomKeepsTheLookShown)
{
    EXPECT_EQ(marks(), "WinXP");
    EXPECT_EQ(mainWindow->frame->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(mainWindow->frame->borderColor(), QColor(0, 44, 200));
    EXPECT_EQ(mainWindow->frame->color(), QColor(239, 235, 222));
    EXPECT_EQ(mainWindow->frame->borderWidth(), 3);
    EXPECT_EQ(mainWindow->frame->menuBarHeight(), 22);

    struct Step {
        MenuItem* item;
        const char* marked;
        UIStyle style;
        UIStyle look; // the look on screen
    };
    const Step steps[] = {
        {mainWindow->customSkinItem, "Custom", UIStyle::Custom, UIStyle::WinXP},
        {mainWindow->macSkinItem, "MacOS", UIStyle::MacOS, UIStyle::MacOS},
        {mainWindow->customSkinItem, "Custom", UIStyle::Custom, UIStyle::MacOS},
        {mainWindow->deepBlueSkinItem, "DeepBlue", UIStyle::DeepBlue, UIStyle::DeepBlue},
        {mainWindow->deepBlueSkinItem, "", UIStyle::DeepBlue, UIStyle::DeepBlue}, // chosen again: no mark
        {mainWindow->proteinSkinItem, "Protein", UIStyle::Protein, UIStyle::Protein},
        {mainWindow->blueGlassSkinItem, "BlueGlass", UIStyle::BlueGlass, UIStyle::BlueGlass},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item->caption().toStdString());
        s.item->click();
        EXPECT_EQ(marks(), s.marked);
        EXPECT_EQ(mainWindow->frame->uiStyle(), s.style);
        EXPECT_EQ(mainWindow->frame->borderColor(), lookOf(s.look));
        EXPECT_EQ(mainWindow->frame->menuBar()->styleSheet(),
                  menuBarStyleSheet(*skinStyle(s.look), skinStyle(s.look)->background));
    }
    EXPECT_EQ(control<SkinFrame>(contactEditor, "frame")->uiStyle(), UIStyle::WinXP);
}

TEST_F(Skins, ChoosingTheMarkedWinXPRightAfterStartClearsTheMarkOnly)
{
    mainWindow->xpSkinItem->click();
    EXPECT_EQ(marks(), "");
    EXPECT_EQ(mainWindow->frame->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(mainWindow->frame->borderColor(), QColor(0, 44, 200));
}

} // namespace

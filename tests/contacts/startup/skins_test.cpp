/*
 * Checks the main window's skin menu by clicking its items in turn and reading back the menu's
 * marks, the frame's style, its border colour and the menu bar's style sheet. marks() walks the
 * skinMenu items and joins the captions of the checked ones, so one mark gives its caption and no
 * mark gives "". lookOf gives the border colour of a style through skinStyle, so the Custom style
 * can be checked against whichever look stays on screen.
 */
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
        const MenuItem* skinMenu = itemNamed("skinMenu");
        std::string result;
        // Captions are joined with no separator, so two marks at once would read as one
        // run-together string and fail every single-caption expectation.
        for (int i = 0; i < skinMenu->count(); ++i)
            if (skinMenu->items(i)->checked())
                result += skinMenu->items(i)->caption().toStdString();
        return result;
    }
    SkinFrame* frame() const { return control<SkinFrame>(mainWindow, "frame"); }
    static QColor lookOf(UIStyle style) { return skinStyle(style)->borderColor; }
};

TEST_F(Skins, OnlyTheMainWindowFollowsTheMenuAndCustomKeepsTheLookShown)
{
    EXPECT_EQ(marks(), "WinXP");
    EXPECT_EQ(frame()->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(frame()->borderColor(), QColor(0, 44, 200));
    EXPECT_EQ(frame()->color(), QColor(239, 235, 222));
    EXPECT_EQ(frame()->borderWidth(), 3);
    EXPECT_EQ(frame()->menuBarHeight(), 22);

    struct Step {
        const char* item;
        const char* marked;
        UIStyle style;
        UIStyle look; // the look on screen
    };
    // The steps depend on their order: each Custom step keeps the look of the step before it, and
    // clicking DeepBlue while it is already marked clears the mark but leaves the style.
    const Step steps[] = {
        {"customSkinItem", "Custom", UIStyle::Custom, UIStyle::WinXP},
        {"macSkinItem", "MacOS", UIStyle::MacOS, UIStyle::MacOS},
        {"customSkinItem", "Custom", UIStyle::Custom, UIStyle::MacOS},
        {"deepBlueSkinItem", "DeepBlue", UIStyle::DeepBlue, UIStyle::DeepBlue},
        {"deepBlueSkinItem", "", UIStyle::DeepBlue, UIStyle::DeepBlue}, // chosen again: no mark
        {"proteinSkinItem", "Protein", UIStyle::Protein, UIStyle::Protein},
        {"blueGlassSkinItem", "BlueGlass", UIStyle::BlueGlass, UIStyle::BlueGlass},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        itemNamed(s.item)->click();
        EXPECT_EQ(marks(), s.marked);
        EXPECT_EQ(frame()->uiStyle(), s.style);
        EXPECT_EQ(frame()->borderColor(), lookOf(s.look));
        // The expected sheet is built from the look on screen and that look's own background, not
        // from the chosen style, which matters for the Custom steps.
        EXPECT_EQ(frame()->menuBar()->styleSheet(),
                  menuBarStyleSheet(*skinStyle(s.look), skinStyle(s.look)->background));
    }
    // The contact editor's frame is still on the start-up style after every step, because the menu
    // changes only the main window.
    EXPECT_EQ(control<SkinFrame>(contactEditor, "frame")->uiStyle(), UIStyle::WinXP);
}

TEST_F(Skins, ChoosingTheMarkedWinXPRightAfterStartClearsTheMarkOnly)
{
    // Right after set-up WinXP is already marked, so clicking it toggles the mark off and leaves
    // the style and border as they were.
    itemNamed("xpSkinItem")->click();
    EXPECT_EQ(marks(), "");
    EXPECT_EQ(frame()->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(frame()->borderColor(), QColor(0, 44, 200));
}

} // namespace

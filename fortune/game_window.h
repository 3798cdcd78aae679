#pragma once
#include "fortune/flat_look.h"
#include "platform/ui/form.h"
#include "platform/ui/menu_item.h"

#include <QByteArray>
#include <QPointer>

#include <array>

class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolBar;

namespace augurel {

class AboutBox;
class HelpWindow;
class KeyPressEdit;
class LinesMemo;

// The game window and main window of the game: the player draws a code of four digits, each
// 1, 2 or 3, by typing (manual mode), by 确  定 (random mode) or by the command 随机, and the
// fortune stored for it in lib.dat is shown. Closing it (after the player confirms) ends the
// game.
class GameWindow : public Form {
    Q_OBJECT
public:
    explicit GameWindow(QWidget* parent = nullptr);
    ~GameWindow() override;

    // The help window and about box that 帮助 and 关于 show; the game does not own them.
    void setCompanions(HelpWindow* help, AboutBox* about);
    HelpWindow* helpWindow() const;
    AboutBox* aboutBox() const;

    // The menu tree behind the menu bar, for finding an item by its captions.
    const MenuItem& mainMenu() const { return mainMenu_; }

    // The digits drawn so far (manual mode) or the code of a 随机 draw; at most 4.
    const QByteArray& drawnCode() const { return drawnCode_; }

    // True when the start-up check found no lib.dat: the program is to end without showing
    // any window.
    bool dataFileMissing() const { return dataFileMissing_; }

    // A key typed into the edit (manual mode): Enter adds a digit; the fourth digit looks the
    // code up.
    void takeTypedKey(QChar& key);
    // 确  定 (random mode): a fresh random code, looked up.
    void drawRandomCode();
    // 开始: back to manual mode with an empty code.
    void startGame();
    // 随机: a random code, looked up; a match returns the game to manual mode.
    void drawAtRandom();
    // Both 退出 items, their tool buttons and 取  消: closing asks the player first.
    void exitGame();
    void showHelp();
    void showAbout();
    // 手动算命 chosen: a code typed afresh into the edit.
    void chooseManualMode();
    // 随机算命 chosen: the edit is off and 确  定 draws.
    void chooseRandomMode();
    void writeToAuthor();
    void visitHomePage();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Menu bar.
    MenuItem mainMenu_;
    MenuItem *fileMenu_ = nullptr, *startItem_ = nullptr, *randomItem_ = nullptr, *fileExitItem_ = nullptr;
    MenuItem *helpMenu_ = nullptr, *helpItem_ = nullptr, *aboutItem_ = nullptr, *helpExitItem_ = nullptr;
    QMenuBar* menuBar_ = nullptr;

    // Tool bar: each button is its action. The exit buttons mirror the two 退出 items.
    QToolBar* toolBar_ = nullptr;
    QAction *startButton_ = nullptr, *randomButton_ = nullptr, *fileExitButton_ = nullptr, *helpButton_ = nullptr,
            *aboutButton_ = nullptr, *helpExitButton_ = nullptr, *mailButton_ = nullptr, *homePageButton_ = nullptr;

    // Status bar: panel 0 shows the hint of the control under the mouse, 1 to 4 fixed texts.
    QStatusBar* statusBar_ = nullptr;
    std::array<QLabel*, 5> statusPanels_{};

    // The client area: the instructions, the mode switch, the edit that takes the player's keys
    // with the digits drawn beside it, and the two buttons.
    QFrame* gamePanel_ = nullptr;
    LinesMemo* instructionsMemo_ = nullptr;
    QFrame* modePanel_ = nullptr;
    QRadioButton* manualModeButton_ = nullptr;
    QRadioButton* randomModeButton_ = nullptr;
    KeyPressEdit* typingEdit_ = nullptr;
    QLabel* codeLabel_ = nullptr;
    QPushButton* confirmButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    FlatLook flatLook_{this};

    void buildMenus();
    void buildToolBar(QWidget* client);
    void buildStatusBar(QWidget* client);
    // The client area, in parts: the instructions, the mode switch, the edit with the drawn
    // digits, and the buttons.
    void buildPanel(QWidget* client);
    void buildInstructions();
    void buildModeSwitch();
    void buildCodeEntry();
    void buildButtons();
    void setCodeText(const QString& text);
    // Asks the close question; true for Yes.
    bool closeAllowed();

    QByteArray drawnCode_;
    bool dataFileMissing_ = false;
    QPointer<HelpWindow> helpWindow_;
    QPointer<AboutBox> aboutBox_;
};

} // namespace augurel

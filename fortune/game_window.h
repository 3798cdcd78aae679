#pragma once
#include "fortune/flat_look.h"
#include "platform/ui/form.h"
#include "platform/ui/menu_item.h"

#include <QByteArray>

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

class KeyPressEdit;
class LinesMemo;

// The game window and main window of the game: the player draws a code of four digits, each
// 1, 2 or 3, by typing (manual mode), by 确  定 (random mode) or by the command 随机, and the
// fortune stored for it in lib.dat is shown. Closing it (after the player confirms) ends the
// game.
class TForm1 : public Form {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Menu bar.
    MenuItem MainMenu1;
    MenuItem *F1 = nullptr, *N1 = nullptr, *N7 = nullptr, *N8 = nullptr, *N2 = nullptr;
    MenuItem *H1 = nullptr, *N3 = nullptr, *N4 = nullptr, *N5 = nullptr, *N6 = nullptr;
    QMenuBar* MenuBar = nullptr;

    // Tool bar: each button is its action (ToolButton3, 6 and 8 are separators).
    QToolBar* ToolBar1 = nullptr;
    QAction *ToolButton1 = nullptr, *ToolButton11 = nullptr, *ToolButton2 = nullptr, *ToolButton3 = nullptr,
            *ToolButton4 = nullptr, *ToolButton5 = nullptr, *ToolButton6 = nullptr, *ToolButton7 = nullptr,
            *ToolButton8 = nullptr, *ToolButton9 = nullptr, *ToolButton10 = nullptr;

    // Status bar: panel 0 shows the hint of the control under the mouse, 1 to 4 fixed texts.
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 5> StatusPanels{};

    // The client area.
    QFrame* Panel1 = nullptr;
    LinesMemo* Memo1 = nullptr;
    QFrame* Panel2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    KeyPressEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    TXPMenu XPMenu1{this};

    // The digits drawn so far (manual mode) or the code of a 随机 draw; at most 4.
    const QByteArray& drawnCode() const { return DrawnCode; }

    // True when the start-up check found no lib.dat: the program is to end without showing
    // any window.
    bool DataFileMissing() const { return dataFileMissing_; }

    void FormCreate();
    void Edit1KeyPress(QChar& Key);
    void Button1Click();
    void Button2Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void N6Click();
    void N7Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void ToolButton9Click();
    void ToolButton10Click();
    void FormCloseQuery(bool& CanClose);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar(QWidget* client);
    void buildStatusBar(QWidget* client);
    void buildPanel(QWidget* client);
    void setLabel1Caption(const QString& caption);
    // Asks the close question; true for Yes.
    bool closeAllowed();

    QByteArray DrawnCode;
    bool dataFileMissing_ = false;
};

extern TForm1* Form1;

} // namespace augurel

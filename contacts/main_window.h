#pragma once
#include "platform/data/connection.h"
#include "platform/data/data_source.h"
#include "platform/data/db_navigator.h"
#include "platform/data/query.h"
#include "platform/media/media_player.h"
#include "platform/ui/form.h"
#include "platform/ui/menu_item.h"

#include <QIcon>
#include <QString>

#include <array>
#include <future>

class QFrame;
class QLabel;
class QTimer;
class QToolButton;
class SkinFrame;

namespace tolvane {

// The two clock texts of the main window's unit; empty until the clock's first tick.
extern QString datestr;
extern QString timestr;

// The pause of the start-up while the splash is up: reads the UTC clock's seconds field until it
// lies three or more seconds past the first reading (counting on past 59 to 0), sleeping between
// readings; so it lasts two to three seconds and always ends.
void StartupPause();

// The main window: it owns the database connection and every shared dataset, and offers every
// command of the contacts book through its menu, tool bar and side bar.
class Tmain : public Form {
    Q_OBJECT
public:
    explicit Tmain(QWidget* parent = nullptr);
    ~Tmain() override;

    SkinFrame* suiForm1 = nullptr;

    // The frame's contents, top to bottom: the cool bar with the tool bar and the clock panel,
    // the side bar with its seven pictures beside the background pane, the status bar.
    QFrame* CoolBar1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    std::array<QIcon, 16> ImageList1;
    QToolButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton4 = nullptr, *ToolButton5 = nullptr,
                *ToolButton6 = nullptr, *ToolButton7 = nullptr, *ToolButton8 = nullptr, *ToolButton10 = nullptr,
                *ToolButton11 = nullptr, *ToolButton13 = nullptr, *ToolButton14 = nullptr, *ToolButton16 = nullptr,
                *ToolButton17 = nullptr, *ToolButton18 = nullptr, *ToolButton19 = nullptr, *ToolButton21 = nullptr;
    QFrame *ToolButton3 = nullptr, *ToolButton9 = nullptr, *ToolButton12 = nullptr, *ToolButton15 = nullptr,
           *ToolButton20 = nullptr, *ToolButton22 = nullptr; // separators
    QLabel* Panelshowtime = nullptr;
    QFrame* Splitter1 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr, *Image5 = nullptr,
           *Image6 = nullptr, *Image7 = nullptr;
    QFrame* Splitter2 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Image8 = nullptr;
    QFrame* StatusBar1 = nullptr;
    // The status bar's panels: the hint under the mouse, the author line, the home page, the mail.
    std::array<QLabel*, 4> StatusBar1Panels{};
    QTimer* Timer1 = nullptr;

    // The database (opened while the window is created, kept open for the run).
    Connection ADOConnection1;
    Query mylibsys{"mylibsys", &ADOConnection1};
    DataSource D_mylib{&mylibsys};
    Query system{"system", &ADOConnection1};
    DataSource D_system{&system};
    Query find1{"find1", &ADOConnection1};
    DataSource D_find1{&find1};
    Query find3{"find3", &ADOConnection1};
    DataSource D_find3{&find3};
    Query find4{"find4", &ADOConnection1};
    DataSource D_find4{&find4};
    DBNavigator DBNavigator1{&D_mylib};

    // The main menu: the root item and every item by its designed name.
    MenuItem suiMainMenu1;
    MenuItem *F1 = nullptr, *n90 = nullptr, *N1 = nullptr, *N2 = nullptr, *N3 = nullptr;
    MenuItem *O1 = nullptr, *N4 = nullptr, *N5 = nullptr, *N6 = nullptr, *N7 = nullptr, *N8 = nullptr,
             *N9 = nullptr, *N10 = nullptr, *N11 = nullptr;
    MenuItem *V1 = nullptr, *N12 = nullptr, *N13 = nullptr, *N14 = nullptr, *N15 = nullptr, *WinXP1 = nullptr,
             *MacOS1 = nullptr, *Custom1 = nullptr, *Protein1 = nullptr, *DeepBlue1 = nullptr,
             *BlueGlass1 = nullptr, *N16 = nullptr;
    MenuItem *T1 = nullptr, *N18 = nullptr, *N19 = nullptr, *N20 = nullptr, *N21 = nullptr, *N22 = nullptr,
             *N23 = nullptr, *N24 = nullptr, *N25 = nullptr, *N26 = nullptr, *N44 = nullptr, *N27 = nullptr,
             *N28 = nullptr, *N29 = nullptr, *N17 = nullptr, *N30 = nullptr, *N32 = nullptr, *N33 = nullptr,
             *N34 = nullptr, *N35 = nullptr, *N36 = nullptr, *N31 = nullptr;
    MenuItem *H1 = nullptr, *N37 = nullptr, *N38 = nullptr, *N39 = nullptr, *N40 = nullptr, *N41 = nullptr,
             *N43 = nullptr;

    // Music.
    MediaPlayer MediaPlayer1;
    // The folder of the fixed songs: "music/" beside the executable, whatever the working
    // directory (main_music.cpp).
    QString MusicFolder = songFolder();
    static QString songFolder();
    // OpenDialog1 of 听新音乐: the chosen file's full path, or an empty string when the user
    // cancels. Unset: the real file dialog (main_music.cpp).
    std::function<QString()> OpenDialog1;

    // What the launcher, help and link commands hand to the system (main_launcher.cpp). Unset:
    // startProgram and shellOpen of the platform and the real about box.
    std::function<void(const QString& path)> StartProgram;
    std::function<void(const QString& target)> ShellOpen;
    std::function<void(const QString& title, const QString& otherStuff, const QIcon& icon)> ShellAbout;

    void FormCreate();
    void FormShow();

    // Commands (main window).
    void n90Click();
    void N1Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void N7Click();
    void N8Click();
    void N10Click();
    void N11Click();
    void N12Click();
    void N13Click();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void Image6Click();
    void Image7Click();

    // Tool buttons: each chooses its menu item.
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void ToolButton13Click();
    void ToolButton14Click();
    void ToolButton16Click();
    void ToolButton17Click();
    void ToolButton18Click();
    void ToolButton19Click();
    void ToolButton21Click();

    // Clock.
    void showtime();
    void Timer1Timer();
    void N16Click();

    // Skins.
    void WinXP1Click();
    void MacOS1Click();
    void Custom1Click();
    void Protein1Click();
    void DeepBlue1Click();
    void BlueGlass1Click();

    // Music (main_music.cpp).
    void N28Click();
    void N29Click();
    void N30Click();
    void N33Click();
    void N34Click();
    void N35Click();
    void N36Click();

    // Launcher, help and links (main_launcher.cpp).
    void N18Click();
    void N19Click();
    void N22Click();
    void N23Click();
    void N24Click();
    void N25Click();
    void N26Click();
    void N44Click();
    void N37Click();
    void N39Click();
    void N40Click();
    void N43Click();

    // Backup (main_backup.cpp).
    void N31Click();

    // The first show runs FormShow (the login) before the window comes onto the screen; if the
    // login ended the program, the window never comes.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createMenu();
    void createFrame();
    void placeSidePictures();
    void layOutStatusBar();
    void openDatabase();

    // The contacts datasets being read while the start-up pause runs; FormCreate waits for them.
    std::future<void> contactsOpening_;
    QWidget* client_ = nullptr; // what lies inside the frame's border, under its menu bar
    bool formShowDone_ = false;
    bool closed_ = false;
};

extern Tmain* main;

} // namespace tolvane

#pragma once
#include "contacts/contacts_windows.h"
#include "platform/media/media_player.h"
#include "platform/ui/form.h"
#include "platform/ui/menu_item.h"

#include <QIcon>
#include <QString>

#include <array>

class QFrame;
class QLabel;
class QTimer;
class QToolButton;
class QVBoxLayout;
class SkinFrame;

namespace tolvane {

// The two clock texts of the main window's unit; empty until the clock's first tick.
extern QString clockDateText;
extern QString clockTimeText;

// The pause of the start-up while the splash is up: reads the UTC clock's seconds field until it
// lies three or more seconds past the first reading (counting on past 59 to 0), sleeping between
// readings; so it lasts two to three seconds and always ends.
void startupPause();

class ContactsData;

// The main window: it opens the contacts book's data while it is made, and offers every command
// of the contacts book through its menu, tool bar and side bar.
class MainWindow : public Form {
    Q_OBJECT
public:
    MainWindow(ContactsData& data, const ContactsWindows& windows, QWidget* parent = nullptr);
    ~MainWindow() override = default;

    // The skinned frame: border, title bar and the menu bar.
    SkinFrame* frame = nullptr;

    // The frame's contents, top to bottom: the cool bar with the tool bar and the clock panel,
    // the side bar with its seven pictures beside the background pane, the status bar.
    QFrame* coolBar = nullptr;
    QWidget* toolBar = nullptr;
    std::array<QIcon, 16> toolIcons;
    // Each tool button chooses the menu item of the same command.
    QToolButton *previewButton = nullptr, *printButton = nullptr;
    QToolButton *addButton = nullptr, *deleteButton = nullptr, *editButton = nullptr, *findButton = nullptr,
                *browseButton = nullptr;
    QToolButton *accountsButton = nullptr, *passwordButton = nullptr;
    QToolButton *notepadButton = nullptr, *calculatorButton = nullptr;
    QToolButton *helpButton = nullptr, *aboutButton = nullptr, *mailButton = nullptr, *homePageButton = nullptr;
    QToolButton* exitButton = nullptr;
    std::array<QFrame*, 6> toolSeparators{}; // after each group of buttons above
    QLabel* clockPanel = nullptr;
    QFrame* sideBar = nullptr;
    // The side bar's pictures, top to bottom, named after the command each one gives.
    QLabel *addPicture = nullptr, *editPicture = nullptr, *browsePicture = nullptr, *findPicture = nullptr,
           *printPicture = nullptr, *helpPicture = nullptr, *exitPicture = nullptr;
    QFrame* backgroundPane = nullptr;
    QFrame* backgroundPanel = nullptr;
    QLabel* backgroundPicture = nullptr;
    QFrame* statusBar = nullptr;
    // The status bar's panels: the hint under the mouse, the author line, the home page, the mail.
    std::array<QLabel*, 4> statusPanels{};
    QTimer* clockTimer = nullptr;

    // The main menu: the root item and its items, menu by menu.
    MenuItem mainMenu;
    MenuItem *fileMenu = nullptr, *previewItem = nullptr, *printItem = nullptr, *fileSeparator = nullptr,
             *exitItem = nullptr;
    MenuItem *recordsMenu = nullptr, *addItem = nullptr, *deleteItem = nullptr, *editItem = nullptr,
             *findItem = nullptr, *browseItem = nullptr, *recordsSeparator = nullptr, *accountsItem = nullptr,
             *passwordItem = nullptr;
    MenuItem *viewMenu = nullptr, *toolBarItem = nullptr, *statusBarItem = nullptr, *viewSeparator = nullptr,
             *skinMenu = nullptr, *xpSkinItem = nullptr, *macSkinItem = nullptr, *customSkinItem = nullptr,
             *proteinSkinItem = nullptr, *deepBlueSkinItem = nullptr, *blueGlassSkinItem = nullptr,
             *clockItem = nullptr;
    MenuItem *toolsMenu = nullptr, *notepadItem = nullptr, *calculatorItem = nullptr, *toolsSeparator = nullptr,
             *backupItem = nullptr;
    MenuItem *gamesMenu = nullptr, *minesweeperItem = nullptr, *solitaireItem = nullptr, *gomokuItem = nullptr,
             *flowerElfItem = nullptr, *petItem = nullptr, *fortuneTellerItem = nullptr;
    MenuItem *musicMenu = nullptr, *defaultSongItem = nullptr, *stopMusicItem = nullptr, *loopItem = nullptr,
             *newSongItem = nullptr, *songsMenu = nullptr, *believeInYourselfItem = nullptr, *loveSoHeavyItem = nullptr,
             *loveWithoutRegretItem = nullptr, *trueLoveItem = nullptr;
    MenuItem *helpMenu = nullptr, *helpItem = nullptr, *helpSeparator = nullptr, *homePageItem = nullptr,
             *mailItem = nullptr, *aboutSeparator = nullptr, *aboutItem = nullptr;

    // Music.
    MediaPlayer player;
    // The folder of the fixed songs: "music/" beside the executable, whatever the working
    // directory (main_window_music.cpp).
    QString musicFolder = songFolder();
    static QString songFolder();
    // The rest of the creation, once the database is opening: the start-up pause, the wait for
    // the contacts, the side bar's width.
    void finishStartUp();
    // Before the first show: the window's size, then the login.
    void sizeAndLogIn();

    // Commands (main window).
    void previewReport();
    void printReport();
    void exitProgram();
    void addContact();
    void deleteContact();
    void editContact();
    void findContacts();
    void browseContacts();
    void manageAccounts();
    void changePassword();
    void toggleToolBar();
    void toggleStatusBar();

    // The side bar's pictures; the print and exit pictures give previewReport and exitProgram.
    void chooseAddItem();
    void chooseEditItem();
    void showFieldView();  // without modality, or brought forward when open
    void showFindWindow(); // the same
    void chooseHelpItem();

    // Clock: each tick of the timer updates it.
    void updateClock();
    void toggleClock();

    // Skins.
    void useXpSkin();
    void useMacSkin();
    void useCustomSkin();
    void useProteinSkin();
    void useDeepBlueSkin();
    void useBlueGlassSkin();

    // Music (main_window_music.cpp).
    void playDefaultSong();
    void stopMusic();
    void playNewSong();
    void playBelieveInYourself();
    void playLoveSoHeavy();
    void playLoveWithoutRegret();
    void playTrueLove();

    // Launcher, help and links (main_window_launcher.cpp).
    void startNotepad();
    void startCalculator();
    void startMinesweeper();
    void startSolitaire();
    void startGomoku();
    void startFlowerElf();
    void startPet();
    void startFortuneTeller();
    void openHelp();
    void openHomePage();
    void writeMail();
    void showAbout();

    // Backup (main_window_backup.cpp).
    void backUp();

    // The first show runs sizeAndLogIn (the login) before the window comes onto the screen; if the
    // login ended the program, the window never comes.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ContactsData& data_;
    const ContactsWindows& windows_; // the windows this one opens
    // The window's parts, made in this order: the frame with its menu, then its contents.
    void createFrame();
    void createMenu();
    void createFileMenu();
    void createRecordsMenu();
    void createViewMenu();
    void createSkinMenu();
    void createToolsMenu();
    void createGamesMenu();
    void createMusicMenu();
    void createHelpMenu();
    MenuItem* addMenuItem(MenuItem* menu, const char* name, const QString& caption,
                          void (MainWindow::*handler)() = nullptr);
    QVBoxLayout* createClient();
    QFrame* createCoolBar();
    int createToolButtons();
    void createClockPanel(int left);
    QFrame* createSideBar();
    QFrame* createBackground();
    void createStatusBar();
    void createSidePictures();
    void createClockTimer();
    void placeSidePictures();
    void layOutStatusBar();
    QWidget* client_ = nullptr; // what lies inside the frame's border, under its menu bar
    bool loginShown_ = false;
    bool closed_ = false;
};

} // namespace tolvane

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
    MainWindow(ContactsData& contactsData, const ContactsWindows& windows, QWidget* parent = nullptr);
    ~MainWindow() override = default;

    // The main menu's root item, under which each item is found by its name, the name of the
    // member that holds it (MenuItem::find).
    MenuItem& mainMenu() { return mainMenu_; }
    // The music's player.
    MediaPlayer& player() { return player_; }
    // The folder of the fixed songs, songFolder() unless set.
    void setMusicFolder(const QString& folder) { musicFolder_ = folder; }
    // "music/" beside the executable, whatever the working directory (main_window_music.cpp).
    static QString songFolder();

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

    // The rest of the creation, once the database is opening: the start-up pause, the wait for
    // the contacts, the side bar's width.
    void finishStartUp();
    // Before the first show: the window's size, then the login.
    void sizeAndLogIn();

    // The window's parts: createFrame makes the frame and its menu (the menu builders below),
    // then the frame's contents, area by area, in the order listed.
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
    // Sets the player's file name, opens and plays the song, and enables 停止音乐
    // (main_window_music.cpp).
    void playFile(const QString& path);

    // The controls, each named (objectName, MenuItem::name) after its member without the
    // trailing underscore; those in arrays add their index (statusPanels0).

    // The skinned frame: border, title bar and the menu bar.
    SkinFrame* frame_ = nullptr;
    QWidget* client_ = nullptr; // what lies inside the frame's border, under its menu bar

    // The frame's contents, top to bottom: the cool bar with the tool bar and the clock panel,
    // the side bar with its seven pictures beside the background pane, the status bar.
    QFrame* coolBar_ = nullptr;
    QWidget* toolBar_ = nullptr;
    std::array<QIcon, 16> toolIcons_;
    // Each tool button chooses the menu item of the same command.
    QToolButton *previewButton_ = nullptr, *printButton_ = nullptr;
    QToolButton *addButton_ = nullptr, *deleteButton_ = nullptr, *editButton_ = nullptr, *findButton_ = nullptr,
                *browseButton_ = nullptr;
    QToolButton *accountsButton_ = nullptr, *passwordButton_ = nullptr;
    QToolButton *notepadButton_ = nullptr, *calculatorButton_ = nullptr;
    QToolButton *helpButton_ = nullptr, *aboutButton_ = nullptr, *mailButton_ = nullptr, *homePageButton_ = nullptr;
    QToolButton* exitButton_ = nullptr;
    std::array<QFrame*, 6> toolSeparators_{}; // after each group of buttons above
    QLabel* clockPanel_ = nullptr;
    QFrame* sideBar_ = nullptr;
    // The side bar's pictures, top to bottom, named after the command each one gives.
    QLabel *addPicture_ = nullptr, *editPicture_ = nullptr, *browsePicture_ = nullptr, *findPicture_ = nullptr,
           *printPicture_ = nullptr, *helpPicture_ = nullptr, *exitPicture_ = nullptr;
    QFrame* backgroundPane_ = nullptr;
    QFrame* backgroundPanel_ = nullptr;
    QLabel* backgroundPicture_ = nullptr;
    QFrame* statusBar_ = nullptr;
    // The status bar's panels: the hint under the mouse, the author line, the home page, the mail.
    std::array<QLabel*, 4> statusPanels_{};
    QTimer* clockTimer_ = nullptr;

    // The main menu: the root item and its items, menu by menu.
    MenuItem mainMenu_;
    MenuItem *fileMenu_ = nullptr, *previewItem_ = nullptr, *printItem_ = nullptr, *fileSeparator_ = nullptr,
             *exitItem_ = nullptr;
    MenuItem *recordsMenu_ = nullptr, *addItem_ = nullptr, *deleteItem_ = nullptr, *editItem_ = nullptr,
             *findItem_ = nullptr, *browseItem_ = nullptr, *recordsSeparator_ = nullptr, *accountsItem_ = nullptr,
             *passwordItem_ = nullptr;
    MenuItem *viewMenu_ = nullptr, *toolBarItem_ = nullptr, *statusBarItem_ = nullptr, *viewSeparator_ = nullptr,
             *skinMenu_ = nullptr, *xpSkinItem_ = nullptr, *macSkinItem_ = nullptr, *customSkinItem_ = nullptr,
             *proteinSkinItem_ = nullptr, *deepBlueSkinItem_ = nullptr, *blueGlassSkinItem_ = nullptr,
             *clockItem_ = nullptr;
    MenuItem *toolsMenu_ = nullptr, *notepadItem_ = nullptr, *calculatorItem_ = nullptr, *toolsSeparator_ = nullptr,
             *backupItem_ = nullptr;
    MenuItem *gamesMenu_ = nullptr, *minesweeperItem_ = nullptr, *solitaireItem_ = nullptr, *gomokuItem_ = nullptr,
             *flowerElfItem_ = nullptr, *petItem_ = nullptr, *fortuneTellerItem_ = nullptr;
    MenuItem *musicMenu_ = nullptr, *defaultSongItem_ = nullptr, *stopMusicItem_ = nullptr, *loopItem_ = nullptr,
             *newSongItem_ = nullptr, *songsMenu_ = nullptr, *believeInYourselfItem_ = nullptr,
             *loveSoHeavyItem_ = nullptr, *loveWithoutRegretItem_ = nullptr, *trueLoveItem_ = nullptr;
    MenuItem *helpMenu_ = nullptr, *helpItem_ = nullptr, *helpSeparator_ = nullptr, *homePageItem_ = nullptr,
             *mailItem_ = nullptr, *aboutSeparator_ = nullptr, *aboutItem_ = nullptr;

    // Music.
    MediaPlayer player_;
    QString musicFolder_ = songFolder();

    bool loginShown_ = false;
    bool closed_ = false;
};

} // namespace tolvane

#pragma once
#include "platform/ui/message_box.h"

#include <QKeyCombination>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class Form;
class MenuItem;
class QObject;
class WindowTitleEntry;

// The application object, one per program (Application::instance()): its title and help file,
// its main form, the default error box that every handler runs under, the last-chance error box
// of the start-up, and the program-wide shortcuts of the main menu.
class Application {
public:
    static Application& instance();

    // The title captions the error box and the plain message box. Setting it also holds the
    // window-title registry entry for the title for the rest of the run (a new title gives the
    // old one up), where the registry can be used; it never fails.
    // Until set, the title is the program's name.
    QString title() const;
    void setTitle(const QString& title);

    QString helpFile() const { return helpFile_; }
    void setHelpFile(const QString& fileName) { helpFile_ = fileName; }

    // Closing the main form ends the program; closing any other form only hides it.
    Form* mainForm() const;
    void setMainForm(Form* form);

    // The system message box: the caller's caption, button set and icon.
    MessageButton messageBox(const QString& text, const QString& caption, SystemButtons buttons = SystemButtons::Ok,
                             MessageIcon icon = MessageIcon::None);

    // The default error box: the error's text with the full stop rule, captioned with the title,
    // error icon, one OK button.
    void showException(const std::exception& error);

    // Runs handler; an error that leaves it is shown in the default error box and goes no
    // further, so the program goes on.
    void guard(const std::function<void()>& handler) noexcept;

    // Runs the program's start-up block and returns its exit code. An error that leaves it is
    // shown in the last-chance error box and the exit code is 1.
    int run(const std::function<int()>& mainBlock);
    void showLastChanceError(const std::exception& error);
    static QString lastChanceText(const std::exception& error);

    // The text with a full stop added when its last character sorts after the full stop.
    static QString withFullStop(const QString& text);

    // Key presses anywhere in the program, modal windows included, are matched against the
    // shortcuts of these menus' items; a match chooses the item and the key goes no further.
    void addShortcutMenu(MenuItem* root);
    void removeShortcutMenu(MenuItem* root);
    MenuItem* shortcutItem(QKeyCombination key) const;

private:
    Application();
    ~Application();

    QString title_;
    QString helpFile_;
    std::unique_ptr<WindowTitleEntry> titleEntry_;
    QPointer<Form> mainForm_;
    std::vector<MenuItem*> shortcutMenus_;
    QPointer<QObject> shortcutFilter_;
};

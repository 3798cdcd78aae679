#pragma once
#include "contacts/contacts_windows.h"

#include <QPointer>

#include <memory>

namespace tolvane {

class ContactsData;

// Makes the contacts book's data and windows in the start-up order and owns them. The data comes
// first; then the main window, which opens it; then the others, which are handed the data (and
// read it while they are made), and those that open other windows are handed windows(). They are
// destroyed in the reverse order, the main window and then the data last. The program's start-up
// and the tests make the windows through this one class.
class ContactsBook {
public:
    // Throws the error of the window that could not be made; those made before it are gone then.
    ContactsBook();
    ~ContactsBook();
    ContactsBook(const ContactsBook&) = delete;
    ContactsBook& operator=(const ContactsBook&) = delete;

    const ContactsWindows& windows() const { return windows_; }
    ContactsData& data() { return *data_; }

private:
    // A window that may free itself (the login does when it closes): deleted here only if it
    // is still there.
    template <typename Window> struct SelfFreeing {
        QPointer<Window> window;
        ~SelfFreeing();
    };

    std::unique_ptr<ContactsData> data_;
    ContactsWindows windows_;
    std::unique_ptr<MainWindow> mainWindow_;
    SelfFreeing<LoginWindow> loginWindow_;
    std::unique_ptr<AccountWindow> accountWindow_;
    std::unique_ptr<PasswordWindow> passwordWindow_;
    std::unique_ptr<ContactEditor> contactEditor_;
    std::unique_ptr<FieldView> fieldView_;
    std::unique_ptr<FindWindow> findWindow_;
    std::unique_ptr<ReportWindow> reportWindow_;
    std::unique_ptr<TableView> tableView_;
};

// Registers the pictures compiled into the contacts book's library (once per program), which
// its windows load.
void registerContactsPictures();

// Runs the contacts book: splash, application title, the windows in their start-up order, then
// the message loop. Returns the program's exit code.
int runContactsBook();

} // namespace tolvane

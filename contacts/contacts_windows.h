#pragma once
#include <QPointer>

namespace tolvane {

class AccountWindow;
class ContactEditor;
class FieldView;
class FindWindow;
class LoginWindow;
class MainWindow;
class PasswordWindow;
class ReportWindow;
class TableView;

// The contacts book's windows, as the windows that open one another reach them. The contacts
// book (contacts_book.h) makes and owns them; each is null until it has been made. The login
// frees itself when it closes, so its pointer goes back to null then.
struct ContactsWindows {
    MainWindow* mainWindow = nullptr;
    QPointer<LoginWindow> loginWindow;
    AccountWindow* accountWindow = nullptr;
    PasswordWindow* passwordWindow = nullptr;
    ContactEditor* contactEditor = nullptr;
    FieldView* fieldView = nullptr;
    FindWindow* findWindow = nullptr;
    ReportWindow* reportWindow = nullptr;
    TableView* tableView = nullptr;
};

} // namespace tolvane

#pragma once
#include "platform/ui/form.h"

class QLabel;
class SkinButton;
class SkinEdit;
class SkinFrame;

namespace tolvane {

class ContactsData;

// The login: admits a user against the accounts table before the main window comes onto the
// screen. Shown modally once; it frees itself when it closes, and closing it without a
// successful login ends the program.
class LoginWindow : public Form {
    Q_OBJECT
public:
    explicit LoginWindow(ContactsData& contactsData, QWidget& mainWindow, QWidget* parent = nullptr);
    ~LoginWindow() override = default;

    SkinFrame* frame = nullptr;
    QLabel* banner = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* passwordLabel = nullptr;
    SkinEdit* nameEdit = nullptr;
    SkinEdit* passwordEdit = nullptr;
    SkinButton* okButton = nullptr;     // 确  定
    SkinButton* cancelButton = nullptr; // 取  消

    void nameKeyPressed(QChar key);
    void passwordKeyPressed(QChar key);
    void logIn();
    void cancelLogin();
    void finishLogin();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ContactsData& data_;
    QWidget& mainWindow_;   // closed when the login gives up
    bool loggedIn_ = false; // set once a login has succeeded
};

} // namespace tolvane

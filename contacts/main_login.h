#pragma once
#include "platform/ui/form.h"

class QLabel;
class SkinButton;
class SkinEdit;
class SkinFrame;

namespace tolvane {

// The login: admits a user against the accounts table before the main window comes onto the
// screen. Shown modally once; it frees itself when it closes, and closing it without a
// successful login ends the program.
class Tmain_login : public Form {
    Q_OBJECT
public:
    explicit Tmain_login(QWidget* parent = nullptr);
    ~Tmain_login() override;

    SkinFrame* suiForm1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    SkinEdit* suiEdit1 = nullptr;   // account name
    SkinEdit* suiEdit2 = nullptr;   // password
    SkinButton* suiButton1 = nullptr; // 确  定
    SkinButton* suiButton2 = nullptr; // 取  消

    void FormCreate();
    void suiEdit1KeyPress(QChar& Key);
    void suiEdit2KeyPress(QChar& Key);
    void suiButton1Click();
    void suiButton2Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int loginflag = 0; // 1 once a login has succeeded
};

extern Tmain_login* main_login;

} // namespace tolvane

#pragma once
#include "platform/ui/form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace augurel {

// The about box: picture, product name, version, copyright and a comment. It comes up centred
// on the screen the first time and where it was left after that; OK or Enter hides it.
class TAboutBox : public Form {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;

    void OKButtonClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

extern TAboutBox* AboutBox;

} // namespace augurel

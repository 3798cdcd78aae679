#pragma once
#include "platform/ui/form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace augurel {

// The about box: picture, product name, version, copyright and a comment. It comes up centred
// on the screen the first time and where it was left after that; OK or Enter hides it.
class AboutBox : public Form {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

    // OK: hides the box.
    void dismiss();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QFrame* framePanel_ = nullptr;
    QLabel* pictureLabel_ = nullptr;
    QLabel* productLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* copyrightLabel_ = nullptr;
    QLabel* commentsLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    bool placed_ = false;
};

} // namespace augurel

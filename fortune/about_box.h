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

    QFrame* framePanel = nullptr;
    QLabel* pictureLabel = nullptr;
    QLabel* productLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* copyrightLabel = nullptr;
    QLabel* commentsLabel = nullptr;
    QPushButton* okButton = nullptr;

    void onOkClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

} // namespace augurel

#pragma once
#include "platform/ui/form.h"

class QGroupBox;
class SkinButton;
class SkinFrame;
class SkinMemo;

namespace brimvale {

// The restore window: a warning text and two buttons, one copying the backup over the live
// database while the contacts book is closed, the other leaving the program.
class TForm1 : public Form {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    QGroupBox* GroupBox1 = nullptr;
    SkinFrame* suiForm1 = nullptr;
    SkinButton* suiButton1 = nullptr;
    SkinButton* suiButton2 = nullptr;
    SkinMemo* suiMemo1 = nullptr;

    // 开始恢复.
    void suiButton1Click();
    // 退出程序.
    void suiButton2Click();
};

extern TForm1* Form1;

} // namespace brimvale

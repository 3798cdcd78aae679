#pragma once
#include "platform/ui/form.h"

class QGroupBox;
class SkinButton;
class SkinFrame;
class SkinMemo;

namespace brimvale {

// The restore window: a warning text and two buttons, one copying the backup over the live
// database while the contacts book is closed, the other leaving the program.
class RestoreWindow : public Form {
    Q_OBJECT
public:
    explicit RestoreWindow(QWidget* parent = nullptr);
    ~RestoreWindow() override;

    // 开始恢复: the backup over the live database, unless the contacts book is running.
    void restoreDatabase();
    // 退出程序.
    void exitProgram();

private:
    SkinFrame* skinFrame_ = nullptr;
    QGroupBox* warningBox_ = nullptr;
    SkinMemo* warningMemo_ = nullptr;
    SkinButton* restoreButton_ = nullptr;
    SkinButton* exitButton_ = nullptr;
};

} // namespace brimvale

#pragma once
#include "platform/ui/form.h"

class QFrame;

namespace augurel {

class LinesMemo;

// The help window: terms of use, how to play and the maker's contact details. Closing it only
// hides it; the next 帮助 shows it again where it was.
class HelpWindow : public Form {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

private:
    QFrame* framePanel_ = nullptr;
    LinesMemo* helpText_ = nullptr;
};

} // namespace augurel

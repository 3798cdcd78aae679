#pragma once
#include "platform/ui/form.h"

class QFrame;

namespace augurel {

class LinesMemo;

// The help window: terms of use, how to play and the maker's contact details. Closing it only
// hides it; the next 帮助 shows it again where it was.
class TForm3 : public Form {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    QFrame* Panel1 = nullptr;
    LinesMemo* Memo1 = nullptr;
};

extern TForm3* Form3;

} // namespace augurel

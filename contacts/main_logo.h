#pragma once
#include "platform/ui/form.h"

class QLabel;

namespace tolvane {

// The splash picture shown while the program starts; the start-up frees it before the login.
class Tmain_logo : public Form {
    Q_OBJECT
public:
    explicit Tmain_logo(QWidget* parent = nullptr);
    ~Tmain_logo() override;

    QLabel* Image1 = nullptr;

    // Shows the window and paints it at once: no message is handled during the rest of the
    // start-up, so this is the only paint it gets.
    void ShowAndPaint();
};

extern Tmain_logo* main_logo;

} // namespace tolvane

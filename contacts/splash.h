#pragma once
#include "platform/ui/form.h"

class QLabel;

namespace tolvane {

// The splash picture shown while the program starts; the start-up frees it before the login.
class Splash : public Form {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);
    ~Splash() override = default;

    // Shows the window and paints it at once: no message is handled during the rest of the
    // start-up, so this is the only paint it gets.
    void showAndPaint();

private:
    QLabel* picture_ = nullptr;
};

} // namespace tolvane

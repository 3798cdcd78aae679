#include "contacts/mervik.h"

#include "contacts/main_add.h"
#include "contacts/main_brow.h"
#include "contacts/main_find.h"
#include "contacts/main_find2.h"
#include "contacts/main_login.h"
#include "contacts/main_logo.h"
#include "contacts/main_pass.h"
#include "contacts/main_qrct.h"
#include "contacts/main_user.h"
#include "contacts/main_window.h"
#include "platform/ui/application.h"

#include <QApplication>

namespace tolvane {

int MainBlock()
{
    Application& app = Application::instance();
    app.setTitle("Velmi通讯录");
    new Tmain;
    app.setMainForm(main);
    new Tmain_login;
    new Tmain_user;
    new Tmain_pass;
    new Tmain_add;
    new Tmain_brow;
    new Tmain_find;
    new Tmain_qrct;
    new Tmain_find2;
    main->Show();
    return QApplication::exec();
}

} // namespace tolvane

#include "contacts/main_window.h"

#include "contacts/main_add.h"
#include "contacts/main_brow.h"
#include "contacts/main_find.h"
#include "contacts/main_pass.h"
#include "contacts/main_qrct.h"
#include "contacts/main_user.h"
#include "platform/data/contacts_database.h"

namespace tolvane {

QString datestr;
QString timestr;
Tmain* main = nullptr;

Tmain::Tmain(QWidget* parent) : Form(parent)
{
    main = this;
    FormCreate();
}

Tmain::~Tmain()
{
    if (main == this)
        main = nullptr;
}

void Tmain::FormCreate()
{
    // The connection and the datasets open while the window is created; a failure here ends
    // the start-up with the last-chance error box.
    ADOConnection1.SetConnectionString(kContactsConnectionString);
    ADOConnection1.Open();
    mylibsys.SQL().Add("select * from 系统库");
    mylibsys.Open();
    system.SQL().Add("select  *  from 数据库 ");
    system.Open();
    find3.SQL().Add("select * from 数据库");
    find3.Open();
    find4.SQL().Add("select * from 数据库");
    find4.Open();
    D_mylib.AutoEdit = false;
    D_system.AutoEdit = false;
    D_find1.AutoEdit = false;
    D_find3.AutoEdit = false;
    D_find4.AutoEdit = false;
    DBNavigator1.ConfirmDelete = false;
}

void Tmain::FormShow() {}

void Tmain::n90Click() {}
void Tmain::N1Click() {}
void Tmain::N3Click() { Close(); }
void Tmain::N4Click() {}
void Tmain::N5Click() {}
void Tmain::N6Click() {}
void Tmain::N7Click() {}
void Tmain::N8Click() {}
void Tmain::N10Click() {}
void Tmain::N11Click() {}
void Tmain::N12Click() {}
void Tmain::N13Click() {}
void Tmain::Image1Click() {}
void Tmain::Image2Click() {}
void Tmain::Image3Click() {}
void Tmain::Image4Click() {}
void Tmain::Image5Click() {}
void Tmain::Image7Click() { Close(); }
void Tmain::showtime() {}
void Tmain::Timer1Timer() {}
void Tmain::N16Click() {}
void Tmain::WinXP1Click() {}
void Tmain::MacOS1Click() {}
void Tmain::Custom1Click() {}
void Tmain::Protein1Click() {}
void Tmain::DeepBlue1Click() {}
void Tmain::BlueGlass1Click() {}

} // namespace tolvane

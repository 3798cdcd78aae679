#include "contacts/account_windows.h"

#include "platform/data/query.h"
#include "platform/ui/sui_controls.h"

namespace tolvane {

QFont AccountWindowFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void FillAccountList(SuiListBox* list, Query& accounts)
{
    accounts.First();
    list->clear();
    while (!accounts.Eof()) {
        list->addItem(QString::fromStdString(accounts.FieldByName("name").AsString()));
        accounts.Next();
    }
}

} // namespace tolvane

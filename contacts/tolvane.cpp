#include "contacts/contacts_book.h"
#include "platform/ui/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return Application::instance().run(tolvane::runContactsBook);
}

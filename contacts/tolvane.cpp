/*
 * Starts the contacts book by running runContactsBook inside a guarded application.
 */
#include "contacts/contacts_book.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded_application.h"

int main(int argc, char** argv)
{
    // The application object is created before Application::instance() is used and stays alive
    // until run returns.
    GuardedApplication app(argc, argv);
    return Application::instance().run(tolvane::runContactsBook);
}

/*
 * Makes the guarded application, then runs the restore start-up and returns its exit code.
 */
#include "platform/ui/application.h"
#include "platform/ui/guarded_application.h"
#include "restore/restore_utility.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    return Application::instance().run(brimvale::runRestoreUtility);
}

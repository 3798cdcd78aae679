// Creates the contacts database with its first account. The account comes from
// VELMI_FIRST_USER and VELMI_FIRST_PASSWORD, or is asked for on the terminal; nothing is
// built in, and an empty name or password is refused. An existing database is never
// overwritten.
#include "contacts/database/contacts_database.h"
#include "platform/os/error.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

std::string ask(const std::string& prompt, bool secret)
{
    std::cerr << prompt << std::flush;
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (secret && terminal) {
        termios quiet = saved;
        quiet.c_lflag &= tcflag_t(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    const bool ok = bool(std::getline(std::cin, line));
    if (secret && terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << "\n";
    }
    if (!ok)
        throw Error("No answer was given", "EInOutError");
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "lib/user.mdb";
    try {
        const char* user = std::getenv("VELMI_FIRST_USER");
        const char* password = std::getenv("VELMI_FIRST_PASSWORD");
        std::string name = user ? user : "";
        std::string pass = password ? password : "";
        // An empty password would admit anybody; an empty name is most likely a mistyped set-up.
        if (user && name.empty())
            throw Error("VELMI_FIRST_USER is empty: the first account needs a name", "EInOutError");
        if (password && pass.empty())
            throw Error("VELMI_FIRST_PASSWORD is empty: the first account needs a password", "EInOutError");
        if (!user || !password) {
            if (!isatty(STDIN_FILENO))
                throw Error("Set VELMI_FIRST_USER and VELMI_FIRST_PASSWORD for the first account", "EInOutError");
            std::cerr << "Creating " << path << ". The first account of the contacts book:\n";
            if (!user && (name = ask("  name: ", false)).empty())
                throw Error("The first account needs a name", "EInOutError");
            if (!password) {
                if ((pass = ask("  password: ", true)).empty())
                    throw Error("The first account needs a password", "EInOutError");
                if (ask("  password again: ", true) != pass)
                    throw Error("The two passwords differ", "EInOutError");
            }
        }
        createContactsDatabase(path, name, pass);
        std::cerr << "Created " << path << " with the account " << name << ".\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "create-database: " << e.what() << "\n";
        return 1;
    }
}

// Creates the contacts database with its first account. The account comes from
// VELMI_FIRST_USER and VELMI_FIRST_PASSWORD, or is asked for on the terminal; nothing is
// built in, and an empty name or password is refused, as is one that the login window could
// never take. An existing database is never overwritten.
#include "contacts/database/contacts_database.h"
#include "contacts/database/contacts_files.h"
#include "platform/error.h"
#include "platform/os/file_size_limit.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A terminal passes at most this many bytes a line, its end included, and drops the rest
// without a word: a line that long may have been cut.
constexpr std::size_t kTerminalLineBytes = 4096;
// What the login window's line edits take.
constexpr std::size_t kLoginFieldCharacters = 32767;

// The code points of UTF-8 text, or nothing when the bytes are not UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(const std::string& text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xe  ? 3
                           : (lead >> 3) == 0x1e ? 4
                                                 : 0;
        if (length == 0 || i + std::size_t(length) > text.size())
            return std::nullopt;
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next >> 6) != 0x2)
                return std::nullopt;
            point = (point << 6) | (next & 0x3f);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return std::nullopt;
        points.push_back(point);
        i += std::size_t(length);
    }
    return points;
}

// The login window takes what a keyboard types into one line: UTF-8 text without control
// characters, of limited length. A first account it could never match would lock everybody out.
void requireTypeable(const std::string& value, const std::string& what)
{
    const auto points = decodeUtf8(value);
    if (!points)
        throw Error("The " + what + " is not UTF-8 text, which the login window types", "EInOutError");
    for (const char32_t point : *points)
        if (point < 0x20 || (point >= 0x7f && point < 0xa0))
            throw Error("The " + what + " holds a control character, which the login window cannot take",
                        "EInOutError");
    std::size_t characters = 0; // as the login window counts them, in UTF-16 units
    for (const char32_t point : *points)
        characters += point > 0xffff ? 2 : 1;
    if (characters > kLoginFieldCharacters)
        throw Error("The " + what + " is longer than the " + std::to_string(kLoginFieldCharacters) +
                        " characters that the login window takes",
                    "EInOutError");
}

std::string ask(const std::string& prompt, bool secret, const std::string& what, const char* variable)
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
    if (terminal && line.size() + 1 >= kTerminalLineBytes)
        throw Error("The " + what + " is too long for the terminal, which passes at most " +
                        std::to_string(kTerminalLineBytes - 2) + " bytes a line; give it in " + variable + " instead",
                    "EInOutError");
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    letWritesPastTheFileSizeLimitFail();
    const std::string path = argc > 1 ? argv[1] : kDatabaseFile;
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
            if (!user && (name = ask("  name: ", false, "name", "VELMI_FIRST_USER")).empty())
                throw Error("The first account needs a name", "EInOutError");
            requireTypeable(name, "name");
            if (!password) {
                if ((pass = ask("  password: ", true, "password", "VELMI_FIRST_PASSWORD")).empty())
                    throw Error("The first account needs a password", "EInOutError");
                requireTypeable(pass, "password");
                if (ask("  password again: ", true, "password", "VELMI_FIRST_PASSWORD") != pass)
                    throw Error("The two passwords differ", "EInOutError");
            }
        }
        requireTypeable(name, "name");
        requireTypeable(pass, "password");
        createContactsDatabase(path, name, pass);
        std::cerr << "Created " << path << " with the account " << name << ".\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "create-database: " << e.what() << "\n";
        return 1;
    }
}

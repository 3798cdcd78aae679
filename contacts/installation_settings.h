#pragma once
#include <QString>

namespace tolvane {

// The maker's home page, mail address and author line, as the installation sets them when it
// configures the build; the status bar, the help menu and the about box show the same values.
inline QString HomePage() { return QString::fromUtf8(VELMI_HOME_PAGE); }
inline QString MailAddress() { return QString::fromUtf8(VELMI_MAIL); }
inline QString AuthorLine() { return QStringLiteral("作者：") + QString::fromUtf8(VELMI_AUTHOR); }

} // namespace tolvane

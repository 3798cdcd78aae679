#pragma once
#include <QString>

namespace tolvane {

// The maker's home page, mail address, name and home town, as the installation sets them when it
// configures the build; the status bar, the help menu and the about box show the same values.
inline QString homePage()
{
    return QString::fromUtf8(VELMI_HOME_PAGE);
}
inline QString mailAddress()
{
    return QString::fromUtf8(VELMI_MAIL);
}
inline QString homeTown()
{
    return QString::fromUtf8(VELMI_HOME_TOWN);
}
// The status bar's author line: the name alone fits its panel.
inline QString authorLine()
{
    return QStringLiteral("作者：") + QString::fromUtf8(VELMI_AUTHOR);
}
// The about box's author line: the name and the home town.
inline QString aboutAuthorLine()
{
    return authorLine() + QStringLiteral("，来自") + homeTown();
}

} // namespace tolvane

/*
 * Supplies the fixed application title and the maker's home page, mail address and name, read as
 * UTF-8 from macros the build must define.
 */
#include "fortune/game_settings.h"

#if !defined(VELMI_HOME_PAGE) || !defined(VELMI_MAIL) || !defined(VELMI_AUTHOR)
#error "VELMI_HOME_PAGE, VELMI_MAIL and VELMI_AUTHOR come from the build (CMake cache variables)"
#endif

namespace augurel {

QString gameTitle()
{
    return QStringLiteral("Quillet算命器！");
}

QString homePage()
{
    return QString::fromUtf8(VELMI_HOME_PAGE);
}

QString mailAddress()
{
    return QString::fromUtf8(VELMI_MAIL);
}

QString authorName()
{
    return QString::fromUtf8(VELMI_AUTHOR);
}

} // namespace augurel

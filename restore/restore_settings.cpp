/*
 * Turns four values set by the build into the maker's mail address, home page and signature; the
 * build stops if any one is undefined.
 */
#include "restore/restore_settings.h"

#if !defined(VELMI_HOME_PAGE) || !defined(VELMI_MAIL) || !defined(VELMI_AUTHOR) || !defined(VELMI_HOME_TOWN)
#error "VELMI_HOME_PAGE, VELMI_MAIL, VELMI_AUTHOR and VELMI_HOME_TOWN come from the build (CMake cache variables)"
#endif

namespace brimvale {

QString mailAddress()
{
    return QString::fromUtf8(VELMI_MAIL);
}

QString homePage()
{
    return QString::fromUtf8(VELMI_HOME_PAGE);
}

QString signature()
{
    // Name and home town joined by a full-width comma and 来自, with no blank added.
    return QString::fromUtf8(VELMI_AUTHOR) + QStringLiteral("，来自") + QString::fromUtf8(VELMI_HOME_TOWN);
}

} // namespace brimvale

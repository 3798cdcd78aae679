#include "restore/restore_settings.h"

#if !defined(VELMI_HOME_PAGE) || !defined(VELMI_MAIL) || !defined(VELMI_AUTHOR)
#error "VELMI_HOME_PAGE, VELMI_MAIL and VELMI_AUTHOR come from the build (CMake cache variables)"
#endif

namespace brimvale {

QString MailAddress()
{
    return QString::fromUtf8(VELMI_MAIL);
}

QString HomePage()
{
    return QString::fromUtf8(VELMI_HOME_PAGE);
}

QString Signature()
{
    return QString::fromUtf8(VELMI_AUTHOR);
}

} // namespace brimvale

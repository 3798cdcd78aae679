#pragma once
#include <QString>

namespace brimvale {

// Settings of the installation (CMake cache variables VELMI_MAIL, VELMI_HOME_PAGE and
// VELMI_AUTHOR): the maker's mail address, home page and signature.
QString MailAddress();
QString HomePage();
QString Signature();

} // namespace brimvale

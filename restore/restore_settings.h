#pragma once
#include <QString>

namespace brimvale {

// Settings of the installation (CMake cache variables VELMI_MAIL, VELMI_HOME_PAGE, VELMI_AUTHOR
// and VELMI_HOME_TOWN): the maker's mail address, home page and signature (name and home town).
QString mailAddress();
QString homePage();
QString signature();

} // namespace brimvale

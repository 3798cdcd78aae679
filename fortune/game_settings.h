#pragma once
#include <QString>

namespace augurel {

// The application title: the task-bar name and the caption of the error box.
QString gameTitle();

// Settings of the installation (CMake cache variables VELMI_HOME_PAGE, VELMI_MAIL and
// VELMI_AUTHOR): the maker's home page, mail address and name.
QString homePage();
QString mailAddress();
QString authorName();

} // namespace augurel

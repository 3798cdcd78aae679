#pragma once

// The contacts book's files, relative to the working directory, and the title by which a
// running contacts book is known; the restore utility uses the same.
inline constexpr const char* kDatabaseFile = "lib/user.mdb";
inline constexpr const char* kBackupFile = "backup/back.mdb";
inline constexpr const char* kContactsBookTitle = "Velmi通讯录";

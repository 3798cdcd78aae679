#pragma once
#include <functional>
#include <string>

struct sqlite3;

// Replaces the database file target by a copy of the database source that holds every change
// committed to it, whatever its journal mode (rows that lie only in a write-ahead log too), or
// leaves target as it was.
//
// What can be checked without reading the whole source comes first, before anything is written:
// a regular file with a database header, whose size matches its page count (a rollback-journal
// database), that the engine opens and requireContents accepts (it throws Error naming what is
// wrong). The engine's online backup then copies it inside one read transaction, so writers of
// other programs wait and the copy is one committed state. The copy is made in a temporary file
// ".<target's name>.XXXXXX" in target's folder, locked while it exists, made a rollback-journal
// database, checked whole (PRAGMA integrity_check), synced and renamed over target.
//
// Journals left beside target (-journal, -wal, -shm) belong to the file it was: the engine would
// roll them into the copy. They are removed only once the copy is in place and while it is still
// locked (a program opening the database takes DatabaseFileLock and waits), so a copy that fails
// leaves target and its journals exactly as they were; one that is a folder stops the copy
// before it starts. A new target takes the source's permissions (less the umask), a replaced
// one keeps its own; a read-only target is not replaced. No folder is ever created.
//
// Throws Error (class "EInOutError") whose text begins "Cannot copy "<source>" to "<target>": "
// or "Cannot replace "<target>": " and says why.
void copyDatabase(const std::string& source, const std::string& target,
                  const std::function<void(sqlite3* db)>& requireContents);

// Removes the temporary copies to target that interrupted copies left in its folder: files of
// this user, named as above, that no copy holds locked. Nothing else is touched, and a file that
// cannot be removed is left for later.
void removeLeftoverCopies(const std::string& target);

#pragma once
#include <QString>
#include <functional>

// Replaces target by a complete copy of source, or leaves it as it was. The copy is written to a
// temporary file in the target's folder, flushed and synced, then renamed over the target, and
// the folder is synced. On any failure the temporary file is removed, the target is untouched
// and an Error (class "EInOutError") names the reason: the source is missing or unreadable, the
// target's folder is missing, the disk is full, or the target cannot be replaced (a read-only
// target counts as one that cannot be replaced). No folder is ever created.
//
// The temporary file is named ".<target's name>.XXXXXX" and locked while the copy is made; such
// files that nobody holds are leftovers of a copy that was killed, and each copy removes them
// first. A new target takes the source's permissions (less the umask), a replaced one keeps its own.
//
// beforeReplace, when given, runs with the path of the complete, synced copy just before the
// rename; an exception from it cancels the replacement like any other failure.
void copyWholeFile(const QString& source, const QString& target,
                   const std::function<void(const QString& copy)>& beforeReplace = {});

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
// beforeReplace, when given, runs once the copy is complete and synced, just before the rename;
// an exception from it cancels the replacement like any other failure.
void copyWholeFile(const QString& source, const QString& target,
                   const std::function<void()>& beforeReplace = {});

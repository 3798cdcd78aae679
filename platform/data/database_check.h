#pragma once
#include <string>

// Checks the database file at copy, the finished copy of source that is about to replace
// target, and throws Error naming both when it is not a sound database: empty, not a database,
// or damaged as the engine's quick check finds it. The copy is only read.
void requireSoundDatabaseCopy(const std::string& copy, const std::string& source, const std::string& target);

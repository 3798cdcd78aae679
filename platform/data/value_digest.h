#pragma once
#include <cstddef>
#include <cstdint>

struct sqlite3;

// A 64-bit digest of a value's bytes (BLAKE2b), so a lazily read value can be told from another
// of the same length without keeping its bytes.
uint64_t valueDigest(const void* bytes, size_t size);

// SQL function value_digest(x): ValueDigest of x's bytes as an integer (NULL for NULL), so a
// write can require the stored value to be the one that was read.
void registerDigestFunction(sqlite3* db);

/*
 * Computes a 64-bit digest of bytes from a BLAKE2b hash and registers it as the SQL function
 * value_digest, so stored values can be compared with a digest kept in place of their bytes.
 */
#include "platform/data/value_digest.h"

#include <sodium.h>
#include <sqlite3.h>

#include <cstring>

namespace {

void digestSql(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The blob pointer is taken before its byte count, and a text value yields its bytes too.
    const void* bytes = sqlite3_value_blob(argv[0]);
    sqlite3_result_int64(ctx, int64_t(valueDigest(bytes, size_t(sqlite3_value_bytes(argv[0])))));
}

} // namespace

uint64_t valueDigest(const void* bytes, size_t size)
{
    static const bool ready = sodium_init() >= 0; // picks the fastest implementation; works without
    (void)ready;
    unsigned char out[crypto_generichash_BYTES_MIN];
    crypto_generichash(out, sizeof out, static_cast<const unsigned char*>(bytes), size, nullptr, 0);
    uint64_t digest = 0;
    // The digest is the first eight hash bytes, in host byte order.
    std::memcpy(&digest, out, sizeof digest);
    return digest;
}

void registerDigestFunction(sqlite3* db)
{
    sqlite3_create_function_v2(db, "value_digest", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, digestSql, nullptr,
                               nullptr, nullptr);
}

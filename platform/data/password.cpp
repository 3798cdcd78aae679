/*
 * Hashes passwords with libsodium's Argon2id and checks typed passwords against a stored value.
 * The stored value may be a hash string or, failing the prefix test, plain text. pass_matches
 * exposes the same check to SQL so a login can compare inside a query.
 */
#include "platform/data/password.h"

#include "platform/error.h"

#include <sodium.h>
#include <sqlite3.h>

namespace {

void ensureSodium()
{
    // sodium_init runs once and its result is kept, so a failure throws on every later call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Error("The password library could not be initialised", "EOleException");
}

void passMatchesSql(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // If either argument is NULL, the result is NULL rather than 0.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Read as a blob so the exact bytes are kept whichever way the value was stored; an empty
    // value's null pointer becomes an empty string.
    const auto* s = static_cast<const char*>(sqlite3_value_blob(argv[0]));
    const std::string stored(s ? s : "", size_t(sqlite3_value_bytes(argv[0])));
    const auto* t = static_cast<const char*>(sqlite3_value_blob(argv[1]));
    const std::string typed(t ? t : "", size_t(sqlite3_value_bytes(argv[1])));
    // Exceptions must not cross into the engine's C code, so they become an SQL error carrying the
    // message.
    try {
        sqlite3_result_int(ctx, passwordMatches(stored, typed) ? 1 : 0);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

std::string hashPassword(const std::string& typed)
{
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits; a failed hash is reported as running out of memory.
    if (crypto_pwhash_str_alg(out, typed.data(), typed.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("Out of memory while protecting the password", "EOutOfMemory");
    return out;
}

bool isPasswordHash(const std::string& stored)
{
    // rfind with position 0 is a prefix test; both Argon2 variants are taken as hashes for
    // verification.
    return stored.rfind("$argon2id$", 0) == 0 || stored.rfind("$argon2i$", 0) == 0;
}

bool passwordMatches(const std::string& stored, const std::string& typed)
{
    // Not a hash: compared byte for byte as plain text.
    if (!isPasswordHash(stored))
        return stored == typed;
    ensureSodium();
    // The verify call reads the algorithm, limits and salt from the stored string itself.
    return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
}

void registerPasswordFunction(sqlite3* db)
{
    sqlite3_create_function_v2(db, "pass_matches", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, passMatchesSql,
                               nullptr, nullptr, nullptr);
}

#include "data/thai_order.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <memory>

namespace velmora {

namespace {

struct CollatorClose {
    void operator()(UCollator* c) const { ucol_close(c); }
};
using Collator = std::unique_ptr<UCollator, CollatorClose>;

// One collator per thread: ICU's collator is not to be shared between threads.
UCollator* thaiCollator() {
    thread_local Collator collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        Collator c(ucol_open("th", &status));
        return U_SUCCESS(status) ? std::move(c) : Collator();
    }();
    return collator.get();
}

int sign(UCollationResult r) {
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

int compareUtf8(void*, int lengthA, const void* a, int lengthB, const void* b) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        ucol_strcollUTF8(thaiCollator(), static_cast<const char*>(a), lengthA,
                         static_cast<const char*>(b), lengthB, &status);
    return U_SUCCESS(status) ? sign(r) : 0;
}

} // namespace

QString ByName(const QString& column) {
    return column + QStringLiteral(" collate ") + QLatin1String(kThaiCollation);
}

bool RegisterThaiCollation(sqlite3* db) {
    if (!thaiCollator())
        return false;
    return sqlite3_create_collation_v2(db, kThaiCollation, SQLITE_UTF8, nullptr, compareUtf8,
                                       nullptr) == SQLITE_OK;
}

} // namespace velmora

#include "data/thai_order.h"

#include <QStringList>

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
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
    if (U_SUCCESS(status) && r != UCOL_EQUAL)
        return sign(r);
    // Texts the collator holds equal (they differ only in characters it
    // ignores) are told apart by their bytes, as the server does: only equal
    // names sit together, and a listing grouped by name never splits a group.
    const int common = memcmp(a, b, size_t(std::min(lengthA, lengthB)));
    return common != 0 ? (common < 0 ? -1 : 1) : (lengthA > lengthB) - (lengthA < lengthB);
}

} // namespace

QString OrderTerm(const QString& column) {
    static const QStringList names = {
        QStringLiteral("cust_name"), QStringLiteral("cust_owner"), QStringLiteral("pro_name"),
        QStringLiteral("mak_name"),  QStringLiteral("sale_name"),  QStringLiteral("maker_name"),
        QStringLiteral("sickness"),  QStringLiteral("type"),       QStringLiteral("how_to")};
    return names.contains(column.toLower())
               ? column + QStringLiteral(" collate ") + QLatin1String(kThaiCollation)
               : column;
}

bool RegisterThaiCollation(sqlite3* db) {
    if (!thaiCollator())
        return false;
    return sqlite3_create_collation_v2(db, kThaiCollation, SQLITE_UTF8, nullptr, compareUtf8,
                                       nullptr) == SQLITE_OK;
}

} // namespace velmora

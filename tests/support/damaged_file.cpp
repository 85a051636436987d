/*
 * Test helpers that damage a SQLite clinic file. One fills the customer table with enough rows to
 * spread it over many pages. The other writes filler bytes over the page at the file's midpoint,
 * and it refuses files under eight pages, so the first helper usually runs before it.
 */
#include "damaged_file.h"

#include "temp_clinic.h"

#include <QFile>

namespace velmora::test {

bool AddManyCustomers(TempClinic& clinic, int count) {
    // A recursive CTE counts from 1 to :count and inserts one customer per number, with codes
    // C000001 onward. A count of 0 or less still inserts one row, because the seed row 1 is never
    // filtered.
    return clinic.exec(
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                       ":count) "
                       "insert into customer (CUST_NO, CUST_NAME) "
                       "select printf('C%06d', i), printf('ลูกค้าชื่อยาวพอสมควรเพื่อให้เต็มหน้า %06d', i) "
                       "from n"),
        {{QStringLiteral("count"), count}});
}

bool OverwriteMiddlePage(const QString& databaseFile) {
    QFile f(databaseFile);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // The page size sits big-endian at offset 16 of the header.
    const QByteArray header = f.read(100);
    if (header.size() < 100)
        return false;
    // Reads two bytes as a big-endian number: 0x10 followed by 0x00 gives 4096.
    const int pageSize = (uchar(header.at(16)) << 8) | uchar(header.at(17));
    const qint64 pages = f.size() / pageSize;
    if (pageSize < 512 || pages < 8)
        return false;
    // For 20 pages of 4096 bytes, page index 10 at offset 40960 is overwritten. With at least 8
    // pages the target is never page 0, which holds the header.
    return f.seek(pages / 2 * pageSize) && f.write(QByteArray(pageSize, '\x5a')) == pageSize;
}

} // namespace velmora::test

#include "item_lines.h"

namespace velmora::test {

bool InsertItemLine(TempClinic& clinic, const QString& servNo, const QString& sprNo,
                    const QString& group, double qty, double sum) {
    // "group" is a keyword, so the column is quoted and its parameter named apart.
    return clinic.exec(QStringLiteral(R"(
        insert into service1 (serv_no, spr_no, descrip, "group", qty, sum)
        values (:serv_no, :spr_no, :descrip, :group, :qty, :sum))"),
                       {{QStringLiteral("serv_no"), servNo},
                        {QStringLiteral("spr_no"), sprNo},
                        {QStringLiteral("descrip"), QStringLiteral("ยา ") + sprNo},
                        {QStringLiteral("group"), group},
                        {QStringLiteral("qty"), qty},
                        {QStringLiteral("sum"), sum}});
}

} // namespace velmora::test

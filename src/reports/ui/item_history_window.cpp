/*
 * Fills the shared history frame for drug and supply use. Enter searches the typed code and shows
 * each use with quantity, price and voucher. The list page shows every use's code, name and
 * voucher, and a pick from it puts that code in the box and searches again. showUses keeps the
 * found uses in m_uses, and print takes its heading from the found grid's current row and prints
 * all of those uses.
 */
#include "reports/ui/item_history_window.h"

#include "common/number_mask.h"
#include "data/app_context.h"
#include "reports/report_total.h"
#include "reports/ui/report_grid.h"

#include <QLineEdit>
#include <QTableWidget>

namespace velmora {

ItemHistoryWindow::ItemHistoryWindow(AppContext& ctx, QWidget* parent)
    : HistoryBrowserWindow(
          ctx,
          {QStringLiteral("Thistory_pt"),
           QStringLiteral("ประวัติการใช้ ยา-เวชภัณฑ์"),
           QStringLiteral("รหัสยา-เวชภัณฑ์ ที่ต้องการค้นหา"),
           QStringLiteral("codeEdit"),
           QStringLiteral("usesTable"),
           {QStringLiteral("รหัส"), QStringLiteral("ชื่อยา-เวชภัณฑ์"), QStringLiteral("จำนวน"),
            QStringLiteral("หน่วย"), QStringLiteral("ราคา"), QStringLiteral("เลขใบสำคัญ"),
            QStringLiteral("วันที่ใช้")},
           {QStringLiteral("รหัส"), QStringLiteral("ชื่อยา-เวชภัณฑ์"), QStringLiteral("อ้างถึงใบสำคัญ")},
           {820, 560}},
          parent) {}

void ItemHistoryWindow::showUses(const QString& code, ItemCodes codes) {
    QString error;
    // An error is shown, but the grid is still filled from whatever ItemUses returned.
    m_uses = ItemUses(context().db, code, codes, &error);
    if (!error.isEmpty())
        context().dialogs.error(error);
    QList<QStringList> rows;
    rows.reserve(m_uses.size());
    for (const ItemUse& u : m_uses)
        rows.append({u.sprNo, u.descrip, QString::number(u.qty), u.unit,
                     FormatMask(u.price, kReportAmountMask), u.servNo, u.servDate});
    // Columns 2 and 4 are the quantity and the price.
    FillReportGrid(foundTable(), rows, {2, 4});
}

void ItemHistoryWindow::search(const QString& code) {
    showUses(code, ItemCodes::Any);
}

void ItemHistoryWindow::listAll() {
    QString error;
    // As in showUses, an error is shown and the list is still filled with what came back.
    m_all = AllItemUses(context().db, &error);
    if (!error.isEmpty())
        context().dialogs.error(error);
    QList<QStringList> rows;
    rows.reserve(m_all.size());
    for (const ItemUse& u : m_all)
        rows.append({u.sprNo, u.descrip, u.servNo});
    FillReportGrid(allTable(), rows);
}

void ItemHistoryWindow::pickFromAll(int row, bool doubleClicked) {
    // A row outside m_all, such as -1 for an empty list, leaves the box as the user typed it.
    if (row >= 0 && row < m_all.size())
        searchEdit()->setText(m_all.at(row).sprNo);
    // A double click keeps to the list's codes; "กลับ" searches the code as typed.
    showUses(searchEdit()->text(), doubleClicked ? ItemCodes::NotFromZero : ItemCodes::Any);
}

void ItemHistoryWindow::print() {
    const int row = foundTable()->currentRow();
    // With no valid current row, the heading's code and name are empty, but every found use is
    // still printed.
    const bool valid = row >= 0 && row < m_uses.size();
    preview(ItemHistoryDocument(valid ? m_uses.at(row).sprNo : QString(),
                                valid ? m_uses.at(row).descrip : QString(), m_uses));
}

} // namespace velmora

#pragma once

#include "reports/item_history.h"
#include "reports/ui/history_browser_window.h"

#include <QList>

class QTableWidget;

namespace velmora {

// "ประวัติการใช้ ยา-เวชภัณฑ์" (Thistory_pt): every visit and sale line of one
// item code, the whole list of item lines to pick a code from, and the
// printed usage history.
class ItemHistoryWindow : public HistoryBrowserWindow {
    Q_OBJECT
public:
    explicit ItemHistoryWindow(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void search(const QString& code) override;
    void listAll() override;
    void pickFromAll(int row, bool doubleClicked) override;
    void print() override;

private:
    void showUses(const QString& code, ItemCodes codes);

    QList<ItemUse> m_uses;
    QList<ItemUse> m_all;
};

} // namespace velmora

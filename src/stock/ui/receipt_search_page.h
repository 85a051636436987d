#pragma once

#include "stock/receipt_store.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

// The receipts of the series, ordered by number, date or supplier name;
// typing moves to the first receipt whose key begins with the text, Enter
// copies the key in, "กลับรายการหลัก" goes back to the chosen receipt.
class ReceiptSearchPage : public QWidget {
    Q_OBJECT
public:
    // `load` gives the receipts ordered by inv_no, inv_date or cust_name.
    using Loader = std::function<QList<ListRow>(const QString& orderColumn)>;
    explicit ReceiptSearchPage(Loader load, QWidget* parent = nullptr);

    // Starts afresh ordered by number, the text empty.
    void start();

Q_SIGNALS:
    // The receipt the list stands on; empty when none.
    void backRequested(const QString& invNo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int choice);
    void copyKey();

    Loader m_load;
    QButtonGroup* m_choices = nullptr;
    QLabel* m_caption = nullptr;
    QLineEdit* m_text = nullptr;
    QTableWidget* m_list = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace velmora

#pragma once

#include "stock/receipt_store.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace velmora {

// The list of suppliers shown in place of the receipt: "ค้นหาโดย" code or
// name, Enter in the text finds the supplier and copies its code or name in,
// "ใช้ข้อมูลนี้" takes it, "ยกเลิก" goes back without change.
class SupplierSearchPage : public QWidget {
    Q_OBJECT
public:
    explicit SupplierSearchPage(QWidget* parent = nullptr);

    // Starts afresh over these suppliers with "ชื่อ" chosen and an empty text.
    void start(const QList<ListRow>& suppliers);

Q_SIGNALS:
    // By code: the code to look up; by name: the name pattern.
    void useRequested(bool byCode, const QString& text);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool byCode() const;
    void find();
    void copyRow(int row);

    QRadioButton* m_code = nullptr;
    QRadioButton* m_name = nullptr;
    QLineEdit* m_text = nullptr;
    QTableWidget* m_list = nullptr;
    QPushButton* m_use = nullptr;
};

} // namespace velmora

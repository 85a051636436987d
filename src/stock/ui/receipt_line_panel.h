#pragma once

#include "stock/receipt_line_posting.h"
#include "stock/receipt_store.h"

#include <QGroupBox>

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

class Database;

// The panel of one receipt line: the product searched by code, name or
// group, its picture, the lot (today's date by default), the lot's balance,
// quantity, unit, buying price and discount. The window saves what it holds.
class ReceiptLinePanel : public QGroupBox {
    Q_OBJECT
public:
    ReceiptLinePanel(Database& db, const QString& pictureFolder, QWidget* parent = nullptr);

    // A new line: empty boxes, quantity 1, the cursor in the search text.
    void startAdd();
    // The line's own values, and its product taken.
    void startEdit(const ReceiptLine& line);
    // After a line was added: ready for the next one.
    void readyForNext();

    ReceiptLineEntry entry() const;
    std::optional<qint64> editedId() const;
    bool isEditing() const { return m_edited.has_value(); }

    // The text under the picture and the picture file shown (tests).
    QString pictureName() const;
    QString picturePath() const { return m_picturePath; }

Q_SIGNALS:
    void okRequested();
    void finishRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class LotFrom { Today, Kept };
    void choose(int choice);
    void reloadList();
    void takeProduct(LotFrom lot);
    void showBalance();
    void showPicture(const QString& code, const QString& name);
    void clearBoxes();

    Database& m_db;
    QString m_pictureFolder;
    std::optional<ReceiptProduct> m_product;
    std::optional<ReceiptLine> m_edited;
    QString m_picturePath;

    QButtonGroup* m_choices = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_search = nullptr;
    QTableWidget* m_list = nullptr;
    QLineEdit* m_lot = nullptr;
    QLineEdit* m_detail2 = nullptr;
    QLineEdit* m_balance = nullptr;
    QLineEdit* m_qty = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_discount = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pictureName = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace velmora

#pragma once

#include "tickets/ticket_posting.h"
#include "tickets/ticket_store.h"
#include "tickets/ui/ticket_button_states.h"

#include <QWidget>

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velmora {

class Database;
class Dialogs;
class TextRowsModel;

// The panel that adds or changes one line of a ticket: the product list with
// its search by code or name, the product's lot and available quantity, and
// the boxes of quantity, price, tax % (read only) and discount %. The window
// saves what line() gives.
class TicketLinePanel : public QWidget {
    Q_OBJECT
public:
    TicketLinePanel(Database& db, const TicketStore& store, Dialogs& dialogs,
                    QWidget* parent = nullptr);

    void setTaxSystem(TaxSystem system) { m_system = system; }

    // A new line: the product list and an empty search box with the cursor.
    void startAdd();
    // The line under the grid's cursor, with its own product taken.
    void startEdit(const TicketLine& line);
    TicketMode lineMode() const { return m_mode; }
    // Closed: no line mode and no product held.
    void finish();

    // The line the boxes describe; nothing, with the message in *message,
    // when no product is taken, a number cannot be read or the discount is
    // outside 0 to 100 %.
    std::optional<TicketLine> line(QString* message) const;
    // The line being changed, as it was when the panel took it.
    std::optional<EditedLine> edited() const;
    void focusQuantity();

Q_SIGNALS:
    void saveRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadProducts();
    void moveListTo(const QString& text);
    void listMoved(int row);
    void takeListProduct();
    void take(const TicketProduct& product, double ownQty);
    void showAvailable(const TicketProduct& product, double ownQty);
    QString listCode(int row) const;
    void standOn(int row);
    int currentRow() const;

    Database& m_db;
    const TicketStore& m_store;
    Dialogs& m_dialogs;
    TaxSystem m_system = TaxSystem::Flat;
    TicketMode m_mode = TicketMode::Normal;
    QList<QPair<QString, QString>> m_products;
    bool m_productsLoaded = false;
    std::optional<TicketProduct> m_taken;
    std::optional<EditedLine> m_edited;
    bool m_editedTookStock = false; // stored with stk_post 1

    QButtonGroup* m_searchBy = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_list = nullptr;
    TextRowsModel* m_model = nullptr;
    QLabel* m_lot = nullptr;
    QLineEdit* m_available = nullptr;
    QLineEdit* m_qty = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_taxRate = nullptr;
    QLineEdit* m_disc = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_refresh = nullptr;
};

} // namespace velmora

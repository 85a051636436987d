#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QTableView;

namespace velmora {

class Dialogs;
class TextRowsModel;
class TicketStore;

// The four choices of " ค้นหาโดย " (voucher number, date, buyer, owner) and the
// grid's four column captions.
struct TicketSearchConfig {
    QStringList choiceCaptions;
    QStringList columnCaptions;
};

// Every ticket of the window's kind, of any prefix, ordered by the chosen
// column; typing moves the grid to the first row that begins with the text,
// a click or Enter copies the row's value into the box. "กลับ" hands the
// grid's voucher number back to the window.
class TicketSearchPage : public QWidget {
    Q_OBJECT
public:
    TicketSearchPage(const TicketStore& store, Dialogs& dialogs, const TicketSearchConfig& config,
                     QWidget* parent = nullptr);

    // Starts afresh: an empty box and the list by the chosen column.
    void start();
    // The voucher number of the grid's row; empty when there is none.
    QString currentServNo() const;

Q_SIGNALS:
    void backRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void moveTo(const QString& text);
    void copyRow();
    int currentRow() const;

    const TicketStore& m_store;
    Dialogs& m_dialogs;
    QButtonGroup* m_choices = nullptr;
    QLineEdit* m_text = nullptr;
    QTableView* m_grid = nullptr;
    TextRowsModel* m_model = nullptr;
};

} // namespace velmora

#pragma once

#include "stock/receipt_line_posting.h"
#include "stock/ui/state_indicator.h"

#include <QGroupBox>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora {

struct AppContext;
class ReceiptLinePanel;
class SupervisorPanel;

// The lines of the shown receipt: the grid "รายการสินค้า", the buttons that
// add, delete and edit a line, the line panel, and the supervisor panel that
// grants the right to change received lines.
class ReceiptLinesPane : public QGroupBox {
    Q_OBJECT
public:
    explicit ReceiptLinesPane(AppContext& ctx, QWidget* parent = nullptr);

    // What the window read when it opened.
    void setMode(PurchaseMode mode) { m_mode = mode; }
    void setAuthority(const LineEditAuthority& authority) { m_authority = authority; }
    const LineEditAuthority& authority() const { return m_authority; }

    // The receipt whose lines show; an empty number for none.
    void showLines(const QString& invNo, const QList<ReceiptLine>& lines);
    EditState lineState() const { return m_state; }
    // The line buttons stay away while the header is entered.
    void setButtonsShown(bool shown);

Q_SIGNALS:
    void lineStateChanged();
    // A line was saved or deleted: the window reads the receipt again.
    void linesChanged();
    void noticeRequested(const QString& text);
    // A panel appeared or went: the window fits its frame to it.
    void panelsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ReceiptLine* selectedLine() const;
    void setState(EditState state);
    void onAddLine();
    void onEditLine();
    void onDeleteLine();
    void onLineOk();
    void closeLinePanel();
    void onSupervisorLogin(const QString& loginName, const QString& password);
    void onWithdraw();

    AppContext& m_ctx;
    PurchaseMode m_mode = PurchaseMode::Flat;
    LineEditAuthority m_authority{0};
    EditState m_state = EditState::Normal;
    QString m_invNo;
    QList<ReceiptLine> m_lines;

    QTableWidget* m_grid = nullptr;
    QWidget* m_buttons = nullptr;
    QLabel* m_indicator = nullptr;
    ReceiptLinePanel* m_panel = nullptr;
    SupervisorPanel* m_supervisor = nullptr;
};

} // namespace velmora

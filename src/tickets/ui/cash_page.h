#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

struct AppContext;

// "ชำระเงิน": the amount due, what the customer hands over and the change.
// Enter in "รับมา" takes the payment; a short or unreadable one is refused
// and typed again. Taking it opens the cash drawer when the settings name a
// drawer port and the user's level may open it. Nothing is stored.
class CashPage : public QWidget {
    Q_OBJECT
public:
    explicit CashPage(AppContext& ctx, QWidget* parent = nullptr);

    // The page as it opens: the amount due shown, received and change "0",
    // no drawer picture, the cursor in "รับมา". `comPort` is the drawer port
    // of the working settings the window read.
    void start(double due, const QString& comPort);

Q_SIGNALS:
    void finished();

private:
    void receive();

    AppContext& m_ctx;
    double m_due = 0;
    QString m_comPort;
    QLineEdit* m_dueEdit = nullptr;
    QLineEdit* m_received = nullptr;
    QLineEdit* m_change = nullptr;
    QLabel* m_drawer = nullptr;
    QPushButton* m_finish = nullptr;
};

} // namespace velmora

#pragma once

#include <QDate>
#include <QWidget>

class QLineEdit;

namespace velmora {

struct AppContext;
class ThaiDatePicker;

// "ราบรับ - รายจ่าย" (Tprofit): what the visits and counter sales of a period
// took in, what its stock receipts cost, and the difference.
class ProfitWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProfitWindow(AppContext& ctx, const QDate& today = QDate::currentDate(),
                          QWidget* parent = nullptr);

private:
    void process();

    AppContext& m_ctx;
    ThaiDatePicker* m_from = nullptr;
    ThaiDatePicker* m_to = nullptr;
    QLineEdit* m_income = nullptr;
    QLineEdit* m_purchases = nullptr;
    QLineEdit* m_difference = nullptr;
};

} // namespace velmora

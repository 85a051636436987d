#pragma once

#include <QWidget>

class QLineEdit;

namespace velmora {

struct AppContext;

// The voucher-number check: shows the four counters of que and rebuilds them
// from the highest voucher numbers stored under the current prefixes.
class VoucherCheckWindow : public QWidget {
    Q_OBJECT
public:
    explicit VoucherCheckWindow(AppContext& ctx, QWidget* parent = nullptr);

private:
    void showCounters();
    void rebuild();

    AppContext& m_ctx;
    QLineEdit* m_orderFlat = nullptr;
    QLineEdit* m_orderVat = nullptr;
    QLineEdit* m_serviceFlat = nullptr;
    QLineEdit* m_serviceVat = nullptr;
};

} // namespace velmora

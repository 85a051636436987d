#pragma once

#include "registers/ui/register_window.h"

class QLabel;
class QPushButton;

namespace velmora {

class PickPanel;

// The register of fees, treatments, drugs and supplies: the product's boxes,
// the price multipliers, the balance of its default lot, and the choice of
// that lot among the lots received for it.
class ProductWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit ProductWindow(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void open() override;
    void rowShown(const RegisterRecord& record) override;
    void applyOwnButtons(const RegisterButtonStates& states) override;

private:
    void onLots();
    void onLotBack();

    QList<QLabel*> m_multipliers;
    QLabel* m_unit = nullptr;
    QLabel* m_balance = nullptr;
    QPushButton* m_lotButton = nullptr;
    PickPanel* m_lots = nullptr;
};

} // namespace velmora

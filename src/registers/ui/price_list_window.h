#pragma once

#include "registers/ui/lookup_list_window.h"

namespace velmora {

// The price list " ทะเบียนค่าตรวจ - รักษา - ยา - เวชภัณฑ์": products with their
// stock balance, printed as a list or exported to "Report_Product.csv".
class PriceListWindow : public LookupListWindow {
    Q_OBJECT
public:
    explicit PriceListWindow(AppContext& ctx, QWidget* parent = nullptr);

private:
    void print();
    void exportList();
};

} // namespace velmora

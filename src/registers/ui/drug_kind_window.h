#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The kinds of drugs and supplies " ประเภท  ": a list of kinds over one box,
// offered as the drug kind of a product.
class DrugKindWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit DrugKindWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora

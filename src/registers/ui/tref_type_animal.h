#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The kinds of animal " ประเภทสัตว์  ": a list of kinds over one box.
class TRef_Type_Animal : public RegisterWindow {
    Q_OBJECT
public:
    explicit TRef_Type_Animal(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora

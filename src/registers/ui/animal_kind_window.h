#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The kinds of animal " ประเภทสัตว์  ": a list of kinds over one box.
class AnimalKindWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit AnimalKindWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora

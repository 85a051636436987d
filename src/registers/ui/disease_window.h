#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The disease register " ทะเบียนโรค": a list of diseases and their groups,
// sorted by either, over the two boxes of the row being added or edited.
class DiseaseWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit DiseaseWindow(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void rowSaved() override;
};

} // namespace velmora

#pragma once

#include "registers/ui/pick_panel.h"

namespace velmora {

// The pick list of animal kinds shown over the animal's boxes.
class KindPanel : public PickPanel {
public:
    explicit KindPanel(QWidget* parent = nullptr)
        : PickPanel(QStringLiteral("kind"), QStringLiteral("ประเภทสัตว์"), {}, parent) {}

    void setKinds(const QStringList& kinds) { setItems(kinds); }
    // The kind the list stands on; empty when the list is empty.
    QString currentKind() const { return currentItem(); }
};

} // namespace velmora

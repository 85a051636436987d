/*
 * Draws the edit-state light as a 14-pixel label whose colour, tooltip and "state" property are
 * taken from arrays indexed by the EditState value, so the arrays must follow the enum's order
 * Normal, Add, Edit.
 */
#include "stock/ui/state_indicator.h"

#include <QLabel>

namespace velmora {

QLabel* MakeStateIndicator(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFixedSize(14, 14);
    SetStateIndicator(label, EditState::Normal);
    return label;
}

void SetStateIndicator(QLabel* indicator, EditState state) {
    static const char* const names[] = {"normal", "add", "edit"};
    static const char* const colours[] = {"#f2d60c", "#1f5fbf", "#1e9e3a"};
    const int i = int(state);
    indicator->setProperty("state", QString::fromLatin1(names[i]));
    indicator->setToolTip(QString::fromLatin1(names[i]));
    // A radius of 7, half the 14-pixel side, makes the square label round.
    indicator->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 7px;").arg(QLatin1String(colours[i])));
}

} // namespace velmora

/*
 * Builds the animal-kind register window from the shared register window and its own
 * configuration, then sets its object name and title.
 */
#include "registers/ui/tref_type_animal.h"

#include "registers/animal_register.h"

namespace velmora {

TRef_Type_Animal::TRef_Type_Animal(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, AnimalKindRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Type_Animal"));
    setWindowTitle(QStringLiteral(" ประเภทสัตว์  "));
}

} // namespace velmora

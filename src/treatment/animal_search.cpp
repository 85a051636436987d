#include "treatment/animal_search.h"

namespace velmora {

BuyerSearchConfig AnimalSearchConfig() {
    // The fourth choice finds by the owner but, like the name, puts the
    // animal's name in the box.
    return MakeBuyerSearchConfig(
        QStringLiteral("cust_animal"), QStringLiteral("animal"), QStringLiteral("cust_owner"),
        {QStringLiteral("รหัส"), QStringLiteral("ชื่อสัตว์"), QStringLiteral("ชื่อเจ้าของ")},
        {QStringLiteral("เลขประชาชน"), QStringLiteral("***ชื่อเจ้าของ"),
         QStringLiteral("animalByOwnerRadio"), 2, 1});
}

} // namespace velmora

#include "registers/disease_register.h"

namespace velmora {

RegisterConfig DiseaseRegisterConfig() {
    RegisterConfig c;
    c.table = QStringLiteral("sickness");
    c.keyColumn = QStringLiteral("AUTO");
    c.autoKey = true;
    RegisterField name = TextField("SICKNESS", "name", QStringLiteral("ชื่อโรค"), 0);
    name.listCaption = QStringLiteral("ประเภท");
    c.fields = {name, TextField("SICK_GROUP", "group", QStringLiteral("กลุ่มโรค"), 2)};
    c.sortChoices = {{QStringLiteral("ชื่อโรค"), QStringLiteral("SICKNESS")},
                     {QStringLiteral("กลุ่มโรค"), QStringLiteral("SICK_GROUP")}};
    c.enterNext = EnterChain({QStringLiteral("SICKNESS"), QStringLiteral("SICK_GROUP")},
                             RegisterConfig::kSaveTarget);
    // A name of blanks would be a disease no visit could name.
    c.checks = {RequireText(QStringLiteral("SICKNESS"), QStringLiteral("ยังไม่มีข้อมูล..."))};
    c.openAt = RowAfter::First;
    c.afterAdd = RowAfter::Last;
    // After an edit the list stands on the edited disease wherever its new
    // name sorts (the default), as the animal kinds do.
    c.afterCancel = RowAfter::Unchanged;
    c.afterDelete = RowAfter::Last;
    c.cancelMessage.clear(); // the list's cancel only clears its boxes
    c.boxesFollowRow = false;
    c.listSearch = {QStringLiteral("ค้นหา"), QStringLiteral("ข้อมูลที่ต้องการค้นหา"),
                    QStringLiteral("SICKNESS")};
    return c;
}

} // namespace velmora

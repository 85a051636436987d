/*
 * Builds the register configurations for the animal table cust_animal, keyed on CUST_NO, and for
 * the kind list type_animal. Most fields come straight from TextField with a column, a name, a
 * caption and a length; a few are adjusted afterwards to give a value for new rows, to hide them,
 * or to mark them numeric. The configuration then sets the order Enter moves in, the one required
 * field, an extra CUST_CARD column bound per mode, where the row lands after opening, cancel and
 * delete, the search choices and the envelope columns.
 */
#include "registers/animal_register.h"

namespace velmora {

RegisterConfig AnimalRegisterConfig() {
    RegisterConfig c;
    c.table = QStringLiteral("cust_animal");
    c.keyColumn = QStringLiteral("CUST_NO");
    // A new animal starts with "0" in weight and height rather than an empty box.
    RegisterField weight = TextField("CUST_WGHT", "weight", QStringLiteral("น้ำหนัก"), 25);
    weight.addValue = QStringLiteral("0");
    RegisterField height = TextField("CUST_TALL", "height", QStringLiteral("ส่วนสูง"), 25);
    height.addValue = QStringLiteral("0");
    RegisterField owner = TextField("CUST_OWNER", "owner", QStringLiteral("ชื่อเจ้าของสัตว์"), 50);
    owner.newColumn = true;
    // The credit term is hidden here, so every animal added gets the cash term "สด" without a box
    // to change it.
    RegisterField term = TextField("CUST_CRE", "term", QStringLiteral("เครดิต"), 6);
    term.kind = RegisterField::Kind::Hidden;
    term.addValue = QStringLiteral("สด");
    // The discount is hidden and numeric, added as "0", with "0" also given as its empty number.
    RegisterField discount = TextField("CUST_DISC", "discount", QStringLiteral("ส่วนลดรวม %"), 5);
    discount.kind = RegisterField::Kind::Hidden;
    discount.numeric = true;
    discount.emptyNumber = QStringLiteral("0");
    discount.addValue = QStringLiteral("0");
    // The code column and the visit window hold 10 characters: a longer code
    // would lose the link between an animal and its visits. Blood group,
    // weight and height take what their columns hold (see entryLimit).
    c.fields = {
        TextField("CUST_NO", "code", QStringLiteral("รหัสสัตว์"), 10,
                  QStringLiteral("( ไม่เกิน 10 ตัวอักษร )")),
        TextField("CUST_NAME", "name", QStringLiteral("ชื่อสัตว์"), 80),
        TextField("CUST_TYPE", "kind", QStringLiteral("ประเภท"), 10),
        TextField("CUST_BIRTH", "birth", QStringLiteral("ว.ด.ป.เกิด"), 10,
                  QStringLiteral("รูปแบบ พ.ศ. เช่น 31/01/2545")),
        TextField("CUST_SEX", "sex", QStringLiteral("เพศ"), 10),
        TextField("CUST_BLOOD", "blood", QStringLiteral("หมู่โลหิต"), 80),
        weight,
        height,
        TextField("CUST_HPS", "allergy", QStringLiteral("การแพ้ยา"), 100),
        TextField("CUST_GROUP", "grade", QStringLiteral("เกรด"), 1, QStringLiteral("( 1 หลัก )")),
        owner,
        TextField("CUST_ADD1", "address1", QStringLiteral("ที่อยู่"), 80),
        TextField("CUST_ADD2", "address2", QString(), 80),
        TextField("CUST_ADD4", "province", QStringLiteral("จังหวัด"), 80),
        TextField("CUST_ZIP", "zip", QStringLiteral("รหัสไปรษณีย์"), 5),
        TextField("CUST_TEL", "tel", QStringLiteral("โทร."), 25),
        TextField("CUST_FAX", "fax", QStringLiteral("FAX"), 25),
        term,
        discount,
    };
    // The chain runs through the boxes in this order, and its last argument sends Enter from
    // CUST_GROUP back to the code, where the customer register goes to kSaveTarget instead.
    c.enterNext = EnterChain(
        {QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME"), QStringLiteral("CUST_BIRTH"),
         QStringLiteral("CUST_SEX"), QStringLiteral("CUST_OWNER"), QStringLiteral("CUST_ADD1"),
         QStringLiteral("CUST_ADD2"), QStringLiteral("CUST_ADD4"), QStringLiteral("CUST_ZIP"),
         QStringLiteral("CUST_TEL"), QStringLiteral("CUST_FAX"), QStringLiteral("CUST_BLOOD"),
         QStringLiteral("CUST_WGHT"), QStringLiteral("CUST_TALL"), QStringLiteral("CUST_HPS"),
         QStringLiteral("CUST_GROUP")},
        QStringLiteral("CUST_NO"));
    // CUST_TYPE is not in the chain, so its Enter target is added by hand; kind and date of birth
    // both lead to sex.
    c.enterNext.insert(QStringLiteral("CUST_TYPE"), QStringLiteral("CUST_SEX"));
    // Only the code is required; every other box may be left empty.
    c.checks = {
        RequireText(QStringLiteral("CUST_NO"), QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ")),
    };
    // The card column carries the owner once an animal has been edited.
    c.extraColumns = {QStringLiteral("CUST_CARD")};
    // Edit binds cust_card to the owner box's text; any other mode binds an empty but non-null
    // QString rather than QString().
    c.extraBinds = [](RegisterMode mode, const RegisterRecord& boxes, QVariantMap& binds) {
        binds.insert(QStringLiteral("cust_card"), mode == RegisterMode::Edit
                                                      ? boxes.value(QStringLiteral("CUST_OWNER"))
                                                      : QString(QLatin1String("")));
    };
    // The window opens on the last row and returns to it after cancel and delete.
    c.openAt = RowAfter::Last;
    c.afterCancel = RowAfter::Last;
    c.afterDelete = RowAfter::Last;

    // Columns and captions are paired by position: owner's column goes with "ชื่อเจ้าของ".
    c.search.columns = {QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME"),
                        QStringLiteral("CUST_OWNER")};
    c.search.captions = {QStringLiteral("รหัสสัตว์"), QStringLiteral("ชื่อสัตว์"),
                         QStringLiteral("ชื่อเจ้าของ")};
    // Each choice gives a caption, the column searched and the prompt shown.
    c.search.choices = {
        {QStringLiteral("รหัสสัตว์"), QStringLiteral("CUST_NO"), QStringLiteral("รหัสที่ต้องการค้นหา")},
        {QStringLiteral("ชื่อสัตว์"), QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อสัตว์ที่ต้องการค้นหา")},
        {QStringLiteral("ชื่อเจ้าของ"), QStringLiteral("CUST_OWNER"),
         QStringLiteral("ชื่อเจ้าของสัตว์ที่ต้องการค้นหา")},
    };
    // Index 1 of the choices above; counted from zero that is the animal's name.
    c.search.initialChoice = 1;

    // The envelope is addressed to the owner, where the customer register uses the customer's
    // name.
    c.envelope = {QStringLiteral("CUST_OWNER"), QStringLiteral("CUST_ADD1"),
                  QStringLiteral("CUST_ADD2"), QStringLiteral("CUST_ADD4"),
                  QStringLiteral("CUST_ZIP")};
    return c;
}

// The same table and column ReadAnimalKinds reads for the kind list.
RegisterConfig AnimalKindRegisterConfig() {
    return SingleTextListConfig(QStringLiteral("type_animal"), QStringLiteral("TYPE"), "kind",
                                QStringLiteral("ประเภทสัตว์"));
}

} // namespace velmora

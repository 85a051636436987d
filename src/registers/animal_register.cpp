#include "registers/animal_register.h"

namespace velmora {

RegisterConfig AnimalRegisterConfig() {
    RegisterConfig c;
    c.table = QStringLiteral("cust_animal");
    c.keyColumn = QStringLiteral("CUST_NO");
    c.listSql =
        QStringLiteral(" select * from cust_animal ") + QStringLiteral(" order by cust_no ");
    // Visits find their animal by code, so two rows with one code would mix
    // their histories: the same check as the customer register.
    c.duplicateSql = QStringLiteral(" Select cust_no from cust_animal ") +
                     QStringLiteral(" where cust_no =:m_cust_no ");
    c.duplicateParam = QStringLiteral("m_cust_no");
    c.insertSql =
        QStringLiteral(" insert into cust_animal") +
        QStringLiteral(" (cust_no,cust_name,cust_type,cust_owner,cust_birth,cust_card,cust_sex, ") +
        QStringLiteral(" cust_blood,cust_wght,cust_tall,cust_hps,cust_add1,cust_add2,cust_add4, ") +
        QStringLiteral(" cust_zip,cust_tel,cust_fax,cust_cre,cust_disc,cust_group ) ") +
        QStringLiteral(" values ") +
        QStringLiteral(
            " (:pcust_no,:pcust_name,:pcust_type,:pcust_owner,:pcust_birth,:pcust_card, ") +
        QStringLiteral(
            " :pcust_sex,:pcust_blood,:pcust_wght,:pcust_tall,:pcust_hps,:pcust_add1, ") +
        QStringLiteral(" :pcust_add2,:pcust_add4,:pcust_zip,:pcust_tel,:pcust_fax,:pcust_cre, ") +
        QStringLiteral(" :pcust_disc,:pcust_group ) ");
    c.updateSql =
        QStringLiteral(" update cust_animal ") + QStringLiteral(" set ") +
        QStringLiteral(" cust_no=:pcust_no,cust_name=:pcust_name,cust_type=:pcust_type, ") +
        QStringLiteral(" cust_owner=:pcust_owner,cust_birth=:pcust_birth,cust_card=:pcust_card, ") +
        QStringLiteral(" cust_sex=:pcust_sex,cust_blood=:pcust_blood,cust_wght=:pcust_wght, ") +
        QStringLiteral(" cust_tall=:pcust_tall,cust_hps=:pcust_hps,cust_add1=:pcust_add1, ") +
        QStringLiteral(" cust_add2=:pcust_add2,cust_add4=:pcust_add4,cust_zip=:pcust_zip, ") +
        QStringLiteral(" cust_tel=:pcust_tel,cust_fax=:pcust_fax,cust_cre=:pcust_cre, ") +
        QStringLiteral(" cust_disc=:pcust_disc,cust_group=:pcust_group ") +
        QStringLiteral(" where cust_no =:pocust_no ");
    c.deleteSql =
        QStringLiteral(" delete from cust_animal ") + QStringLiteral(" where cust_no =:pcust_no ");
    c.oldKeyParam = QStringLiteral("pocust_no");
    c.deleteKeyParam = QStringLiteral("pcust_no");

    RegisterField weight = TextField("CUST_WGHT", "Weight", QStringLiteral("น้ำหนัก"), 25);
    weight.addValue = QStringLiteral("0");
    RegisterField height = TextField("CUST_TALL", "Height", QStringLiteral("ส่วนสูง"), 25);
    height.addValue = QStringLiteral("0");
    RegisterField owner = TextField("CUST_OWNER", "Owner", QStringLiteral("ชื่อเจ้าของสัตว์"), 50);
    owner.newColumn = true;
    RegisterField term = TextField("CUST_CRE", "Term", QStringLiteral("เครดิต"), 6);
    term.kind = RegisterField::Kind::Hidden;
    term.addValue = QStringLiteral("สด");
    RegisterField discount = TextField("CUST_DISC", "Discount", QStringLiteral("ส่วนลดรวม %"), 5);
    discount.kind = RegisterField::Kind::Hidden;
    discount.numeric = true;
    discount.emptyNumber = QStringLiteral("0");
    discount.addValue = QStringLiteral("0");
    // The code column and the visit window hold 10 characters: a longer code
    // would lose the link between an animal and its visits. Blood group,
    // weight and height take what their columns hold (see entryLimit).
    c.fields = {
        TextField("CUST_NO", "Code", QStringLiteral("รหัสสัตว์"), 10,
                  QStringLiteral("( ไม่เกิน 10 ตัวอักษร )")),
        TextField("CUST_NAME", "Name", QStringLiteral("ชื่อสัตว์"), 80),
        TextField("CUST_TYPE", "Kind", QStringLiteral("ประเภท"), 10),
        TextField("CUST_BIRTH", "Birth", QStringLiteral("ว.ด.ป.เกิด"), 10,
                  QStringLiteral("รูปแบบ พ.ศ. เช่น 31/01/2545")),
        TextField("CUST_SEX", "Sex", QStringLiteral("เพศ"), 10),
        TextField("CUST_BLOOD", "Blood", QStringLiteral("หมู่โลหิต"), 80),
        weight,
        height,
        TextField("CUST_HPS", "Allergy", QStringLiteral("การแพ้ยา"), 100),
        TextField("CUST_GROUP", "Grade", QStringLiteral("เกรด"), 1, QStringLiteral("( 1 หลัก )")),
        owner,
        TextField("CUST_ADD1", "Address1", QStringLiteral("ที่อยู่"), 80),
        TextField("CUST_ADD2", "Address2", QString(), 80),
        TextField("CUST_ADD4", "Province", QStringLiteral("จังหวัด"), 80),
        TextField("CUST_ZIP", "Zip", QStringLiteral("รหัสไปรษณีย์"), 5),
        TextField("CUST_TEL", "Tel", QStringLiteral("โทร."), 25),
        TextField("CUST_FAX", "Fax", QStringLiteral("FAX"), 25),
        term,
        discount,
    };
    c.enterNext = EnterChain(
        {QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME"), QStringLiteral("CUST_BIRTH"),
         QStringLiteral("CUST_SEX"), QStringLiteral("CUST_OWNER"), QStringLiteral("CUST_ADD1"),
         QStringLiteral("CUST_ADD2"), QStringLiteral("CUST_ADD4"), QStringLiteral("CUST_ZIP"),
         QStringLiteral("CUST_TEL"), QStringLiteral("CUST_FAX"), QStringLiteral("CUST_BLOOD"),
         QStringLiteral("CUST_WGHT"), QStringLiteral("CUST_TALL"), QStringLiteral("CUST_HPS"),
         QStringLiteral("CUST_GROUP")},
        QStringLiteral("CUST_NO"));
    c.enterNext.insert(QStringLiteral("CUST_TYPE"), QStringLiteral("CUST_SEX"));
    c.checks = {
        RequireText(QStringLiteral("CUST_NO"), QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ")),
    };
    // The card column carries the owner once an animal has been edited.
    c.extraBinds = [](RegisterMode mode, const RegisterRecord& boxes, QVariantMap& binds) {
        binds.insert(QStringLiteral("pcust_card"), mode == RegisterMode::Edit
                                                       ? boxes.value(QStringLiteral("CUST_OWNER"))
                                                       : QString(QLatin1String("")));
    };
    c.openAt = RowAfter::Last;
    c.afterCancel = RowAfter::Last;
    c.afterDelete = RowAfter::Last;

    c.search.selectSql = QStringLiteral(" select cust_no, cust_name, cust_owner from cust_animal ");
    c.search.columns = {QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME"),
                        QStringLiteral("CUST_OWNER")};
    c.search.captions = {QStringLiteral("รหัสสัตว์"), QStringLiteral("ชื่อสัตว์"),
                         QStringLiteral("ชื่อเจ้าของ")};
    c.search.choices = {
        {QStringLiteral("รหัสสัตว์"), QStringLiteral("CUST_NO"), QStringLiteral("รหัสที่ต้องการค้นหา"),
         QStringLiteral(" order by cust_no ")},
        {QStringLiteral("ชื่อสัตว์"), QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อสัตว์ที่ต้องการค้นหา"),
         QStringLiteral(" order by cust_name ")},
        {QStringLiteral("ชื่อเจ้าของ"), QStringLiteral("CUST_OWNER"),
         QStringLiteral("ชื่อเจ้าของสัตว์ที่ต้องการค้นหา"), QStringLiteral(" order by cust_owner ")},
    };
    c.search.initialChoice = 1;
    c.search.backToListRow = true;

    c.envelope = {QStringLiteral("Select * from cust_animal where Cust_No =:mCust_No"),
                  QStringLiteral("CUST_OWNER"),
                  QStringLiteral("CUST_ADD1"),
                  QStringLiteral("CUST_ADD2"),
                  QStringLiteral("CUST_ADD4"),
                  QStringLiteral("CUST_ZIP")};
    return c;
}

RegisterConfig AnimalKindRegisterConfig() {
    RegisterConfig c;
    c.table = QStringLiteral("type_animal");
    c.keyColumn = QStringLiteral("AUTO");
    c.autoKey = true;
    c.listSql = QStringLiteral(" select * from type_animal ") + QStringLiteral(" order by type ");
    c.insertSql = QStringLiteral(" insert into Type_animal ") + QStringLiteral(" (type) ") +
                  QStringLiteral(" values ") + QStringLiteral(" (:ptype) ");
    c.updateSql = QStringLiteral(" update type_animal ") + QStringLiteral(" set ") +
                  QStringLiteral(" type=:ptype ") + QStringLiteral(" where auto =:pid ");
    c.deleteSql =
        QStringLiteral(" delete from Type_animal ") + QStringLiteral(" where auto =:pid ");
    c.oldKeyParam = QStringLiteral("pid");
    c.deleteKeyParam = QStringLiteral("pid");
    c.fields = {TextField("TYPE", "Kind", QStringLiteral("ประเภทสัตว์"), 0)};
    c.enterNext = EnterChain({QStringLiteral("TYPE")}, RegisterConfig::kSaveTarget);
    c.checks = {RequireText(QStringLiteral("TYPE"), QStringLiteral("ยังไม่มีข้อมูล..."))};
    c.openAt = RowAfter::First;
    c.afterAdd = RowAfter::Last;
    c.afterCancel = RowAfter::Unchanged;
    c.afterDelete = RowAfter::Last;
    c.cancelMessage.clear(); // the list's cancel only clears its box
    c.boxesFollowRow = false;
    return c;
}

} // namespace velmora

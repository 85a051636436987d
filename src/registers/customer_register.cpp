#include "registers/customer_register.h"

#include "common/thai_text.h"

namespace velmora {

RegisterConfig CustomerRegisterConfig() {
    RegisterConfig c;
    c.table = QStringLiteral("customer");
    c.keyColumn = QStringLiteral("CUST_NO");
    c.listSql = QStringLiteral(" select * from customer ") + QStringLiteral(" order by cust_no ");
    c.duplicateSql = QStringLiteral(" Select cust_no from customer ") +
                     QStringLiteral(" where cust_no =:m_cust_no ");
    c.duplicateParam = QStringLiteral("m_cust_no");
    c.insertSql =
        QStringLiteral(" insert into customer") +
        QStringLiteral(" (cust_no,cust_name,cust_add1,cust_add2, ") +
        QStringLiteral(" cust_add4,cust_zip,cust_tel,cust_fax,cust_cre,cust_disc,cust_group ) ") +
        QStringLiteral(" values ") +
        QStringLiteral(" (:pcust_no,:pcust_name,:pcust_add1,:pcust_add2,:pcust_add4,:pcust_zip, ") +
        QStringLiteral(" :pcust_tel,:pcust_fax,:pcust_cre,:pcust_disc,:pcust_group ) ");
    c.updateSql =
        QStringLiteral(" update customer ") + QStringLiteral(" set ") +
        QStringLiteral(" cust_no=:pcust_no,cust_name=:pcust_name,cust_add1=:pcust_add1, ") +
        QStringLiteral(" cust_add2=:pcust_add2,cust_add4=:pcust_add4,cust_zip=:pcust_zip, ") +
        QStringLiteral(" cust_tel=:pcust_tel,cust_fax=:pcust_fax,cust_cre=:pcust_cre, ") +
        QStringLiteral(" cust_disc=:pcust_disc,cust_group=:pcust_group ") +
        QStringLiteral(" where cust_no =:pocust_no ");
    c.deleteSql =
        QStringLiteral(" delete from Customer ") + QStringLiteral(" where cust_no =:pcust_no ");
    c.oldKeyParam = QStringLiteral("pocust_no");
    c.deleteKeyParam = QStringLiteral("pcust_no");

    RegisterField term = TextField("CUST_CRE", "Term", QStringLiteral("เครดิต"), 6);
    term.kind = RegisterField::Kind::Choice;
    term.choices = PaymentTermTexts();
    term.addValue = PaymentTermTexts().first(); // "สด"
    RegisterField discount = TextField("CUST_DISC", "Discount", QStringLiteral("ส่วนลดรวม %"), 5);
    discount.kind = RegisterField::Kind::Hidden;
    discount.numeric = true;
    discount.emptyNumber = QStringLiteral("0");
    discount.addValue = QStringLiteral("0");
    c.fields = {
        TextField("CUST_NO", "Code", QStringLiteral("รหัสลูกค้า"), 5,
                  QStringLiteral("( ไม่เกิน 5 หลัก )")),
        TextField("CUST_NAME", "Name", QStringLiteral("ชื่อลูกค้า"), 80),
        TextField("CUST_ADD1", "Address1", QStringLiteral("ที่อยู่"), 80),
        TextField("CUST_ADD2", "Address2", QString(), 80),
        TextField("CUST_ADD4", "Province", QStringLiteral("จังหวัด"), 80),
        TextField("CUST_ZIP", "Zip", QStringLiteral("รหัสไปรษณีย์"), 5),
        TextField("CUST_TEL", "Tel", QStringLiteral("โทร."), 25),
        TextField("CUST_FAX", "Fax", QStringLiteral("FAX"), 25),
        term,
        discount,
        TextField("CUST_GROUP", "Grade", QStringLiteral("เกรด"), 1, QStringLiteral("( 1 หลัก )")),
    };
    c.enterNext = EnterChain({QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME"),
                              QStringLiteral("CUST_ADD1"), QStringLiteral("CUST_ADD2"),
                              QStringLiteral("CUST_ADD4"), QStringLiteral("CUST_ZIP"),
                              QStringLiteral("CUST_TEL"), QStringLiteral("CUST_FAX"),
                              QStringLiteral("CUST_CRE"), QStringLiteral("CUST_GROUP")},
                             RegisterConfig::kSaveTarget);
    c.checks = {
        RequireText(QStringLiteral("CUST_NO"), QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ")),
        RequireOneOf(QStringLiteral("CUST_CRE"), PaymentTermTexts(),
                     QStringLiteral("ข้อมูลเครดิตไม่ถูกต้อง")),
    };
    c.openAt = RowAfter::First;
    c.afterCancel = RowAfter::Last;
    c.afterDelete = RowAfter::Last;

    c.search.selectSql = QStringLiteral(" Select cust_no, cust_name from customer ");
    c.search.columns = {QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME")};
    c.search.captions = {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า")};
    c.search.choices = {
        {QStringLiteral("รหัส"), QStringLiteral("CUST_NO"), QStringLiteral("รหัสที่ต้องการค้นหา"),
         QStringLiteral(" order by cust_no ")},
        {QStringLiteral("ชื่อ"), QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อที่ต้องการค้นหา"),
         QStringLiteral(" order by cust_name ")},
    };

    c.envelope = {QStringLiteral("Select * from Customer where Cust_No =:mCust_No"),
                  QStringLiteral("CUST_NAME"),
                  QStringLiteral("CUST_ADD1"),
                  QStringLiteral("CUST_ADD2"),
                  QStringLiteral("CUST_ADD4"),
                  QStringLiteral("CUST_ZIP")};
    return c;
}

} // namespace velmora

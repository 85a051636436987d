/*
 * Builds the register configuration for the customer table, keyed on CUST_NO. The credit term is a
 * choice among PaymentTermTexts, starts at the first of them, and a check refuses any text outside
 * that list; the discount is a hidden number. Enter moves through the visible boxes and ends at
 * the save target.
 */
#include "registers/customer_register.h"

#include "common/thai_text.h"

namespace velmora {

RegisterConfig CustomerRegisterConfig() {
    RegisterConfig c;
    c.table = QStringLiteral("customer");
    c.keyColumn = QStringLiteral("CUST_NO");
    // The choices and the check below share PaymentTermTexts, so a term can be picked only from
    // the same texts the check accepts.
    RegisterField term = TextField("CUST_CRE", "term", QStringLiteral("เครดิต"), 6);
    term.kind = RegisterField::Kind::Choice;
    term.choices = PaymentTermTexts();
    // first() needs PaymentTermTexts to be non-empty.
    term.addValue = PaymentTermTexts().first(); // "สด"
    RegisterField discount = TextField("CUST_DISC", "discount", QStringLiteral("ส่วนลดรวม %"), 5);
    discount.kind = RegisterField::Kind::Hidden;
    discount.numeric = true;
    discount.emptyNumber = QStringLiteral("0");
    discount.addValue = QStringLiteral("0");
    // Customer codes take at most 5 characters, where animal codes take 10.
    c.fields = {
        TextField("CUST_NO", "code", QStringLiteral("รหัสลูกค้า"), 5,
                  QStringLiteral("( ไม่เกิน 5 หลัก )")),
        TextField("CUST_NAME", "name", QStringLiteral("ชื่อลูกค้า"), 80),
        TextField("CUST_ADD1", "address1", QStringLiteral("ที่อยู่"), 80),
        TextField("CUST_ADD2", "address2", QString(), 80),
        TextField("CUST_ADD4", "province", QStringLiteral("จังหวัด"), 80),
        TextField("CUST_ZIP", "zip", QStringLiteral("รหัสไปรษณีย์"), 5),
        TextField("CUST_TEL", "tel", QStringLiteral("โทร."), 25),
        TextField("CUST_FAX", "fax", QStringLiteral("FAX"), 25),
        term,
        discount,
        TextField("CUST_GROUP", "grade", QStringLiteral("เกรด"), 1, QStringLiteral("( 1 หลัก )")),
    };
    // The hidden discount is left out; Enter from CUST_GROUP goes to kSaveTarget.
    c.enterNext = EnterChain({QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME"),
                              QStringLiteral("CUST_ADD1"), QStringLiteral("CUST_ADD2"),
                              QStringLiteral("CUST_ADD4"), QStringLiteral("CUST_ZIP"),
                              QStringLiteral("CUST_TEL"), QStringLiteral("CUST_FAX"),
                              QStringLiteral("CUST_CRE"), QStringLiteral("CUST_GROUP")},
                             RegisterConfig::kSaveTarget);
    // A stored or typed term outside PaymentTermTexts is refused with the credit message.
    c.checks = {
        RequireText(QStringLiteral("CUST_NO"), QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ")),
        RequireOneOf(QStringLiteral("CUST_CRE"), PaymentTermTexts(),
                     QStringLiteral("ข้อมูลเครดิตไม่ถูกต้อง")),
    };
    // The window opens on the first row but goes to the last after cancel and delete.
    c.openAt = RowAfter::First;
    c.afterCancel = RowAfter::Last;
    c.afterDelete = RowAfter::Last;

    // No initialChoice is set here, unlike the animal register.
    c.search.columns = {QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME")};
    c.search.captions = {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า")};
    c.search.choices = {
        {QStringLiteral("รหัส"), QStringLiteral("CUST_NO"), QStringLiteral("รหัสที่ต้องการค้นหา")},
        {QStringLiteral("ชื่อ"), QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อที่ต้องการค้นหา")},
    };

    // The customer's own name is the addressee.
    c.envelope = {QStringLiteral("CUST_NAME"), QStringLiteral("CUST_ADD1"),
                  QStringLiteral("CUST_ADD2"), QStringLiteral("CUST_ADD4"),
                  QStringLiteral("CUST_ZIP")};
    return c;
}

} // namespace velmora

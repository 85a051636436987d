/*
 * Builds the doctor and employee registers from one shared layout, plus the code-or-name search
 * that other registers reuse. A StaffColumns value names the table and the column prefix.
 * StaffRegisterConfig turns it into the boxes, an Enter order that follows the boxes, a single
 * check on the code, the search and the envelope columns. The doctor's layout differs only by one
 * extra licence box after the name. DoctorRegisterConfig and EmployeeRegisterConfig each pass
 * their own table, prefix and captions.
 */
#include "registers/staff_register.h"

namespace velmora {

namespace {

// Doctors and employees keep the same boxes in their own tables: the columns
// differ by prefix, and doctors carry a licence number besides.
struct StaffColumns {
    const char* table;
    const char* prefix; // "MAK", "SALE"
    QString codeCaption;
    QString nameCaption;
    bool licence;
};

// Joins prefix and suffix with an underscore: prefix "MAK" and suffix "NO" give "MAK_NO".
QString Column(const StaffColumns& s, const char* suffix) {
    return QString::fromLatin1(s.prefix) + QLatin1Char('_') + QString::fromLatin1(suffix);
}

RegisterField Box(const QString& column, const char* id, const QString& caption, int limit,
                  const QString& hint = QString()) {
    // TextField takes a char pointer. The Latin-1 bytes are enough here because the column names
    // are built from Latin-1 parts.
    return TextField(column.toLatin1().constData(), id, caption, limit, hint);
}

// A salary or commission box: written as a number, so an emptied box
// cannot be saved.
RegisterField NumberField(const QString& column, const char* id, const QString& caption,
                          int limit) {
    RegisterField f = Box(column, id, caption, limit);
    f.numeric = true;
    // A new row starts this box at "0", not empty. An emptied box still fails the save because no
    // emptyNumber is set.
    f.addValue = QStringLiteral("0");
    return f;
}

RegisterConfig StaffRegisterConfig(const StaffColumns& s) {
    RegisterConfig c;
    c.table = QString::fromLatin1(s.table);
    c.keyColumn = Column(s, "NO");
    auto text = [&s](const char* suffix, const char* id, const QString& caption, int limit,
                     const QString& hint = QString()) {
        return Box(Column(s, suffix), id, caption, limit, hint);
    };
    // The code box takes at most 5 characters and the name box 80.
    c.fields = {text("NO", "code", s.codeCaption, 5, QStringLiteral("( ไม่เกิน 5 หลัก )")),
                text("NAME", "name", s.nameCaption, 80)};
    // Only doctors get the licence box. It goes straight after the name, so both the box layout
    // and the Enter order run name, then licence, then address.
    if (s.licence)
        c.fields << text("ID", "licence", QStringLiteral("เลขใบประกอบวิชาชีพ"), 20);
    c.fields << text("ADD1", "address1", QStringLiteral("ที่อยู่"), 80)
             << text("ADD2", "address2", QString(), 80)
             << text("ADD4", "province", QStringLiteral("จังหวัด"), 80)
             << text("ZIP", "zip", QStringLiteral("รหัสไปรษณีย์"), 5)
             << text("TEL", "tel", QStringLiteral("โทร."), 25)
             << NumberField(QStringLiteral("SALARY"), "salary", QStringLiteral("เงินเดือน"), 15)
             << NumberField(Column(s, "COM"), "commission", QStringLiteral("อัตราคอมมิสชั่น %"), 5);
    // The Enter order is the box order, collected after every box has been added. The last box,
    // the commission, moves to the save button.
    QStringList order;
    for (const RegisterField& f : c.fields)
        order << f.column;
    c.enterNext = EnterChain(order, RegisterConfig::kSaveTarget);
    // The only save check refuses a blank code.
    c.checks = {RequireText(c.keyColumn, QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... "))};
    c.openAt = RowAfter::First;
    c.afterCancel = RowAfter::Last;
    c.afterDelete = RowAfter::Last;
    c.search = CodeOrNameSearch(c.keyColumn, Column(s, "NAME"));
    // The values follow EnvelopeSource's member order (name, two address lines, province, zip).
    // The province is the ADD4 column.
    c.envelope = {Column(s, "NAME"), Column(s, "ADD1"), Column(s, "ADD2"), Column(s, "ADD4"),
                  Column(s, "ZIP")};
    return c;
}

} // namespace

// There are no list columns, so hasList is false: Enter in the search box goes straight to the
// matching row instead of showing a list.
SearchConfig CodeOrNameSearch(const QString& codeColumn, const QString& nameColumn) {
    SearchConfig search;
    search.choices = {
        {QStringLiteral("รหัส"), codeColumn, QStringLiteral("รหัสที่ต้องการค้นหา")},
        {QStringLiteral("ชื่อ"), nameColumn, QStringLiteral("ชื่อที่ต้องการค้นหา")},
    };
    // Index 1 is the name choice, so the panel opens searching by name.
    search.initialChoice = 1;
    return search;
}

// Doctors live in table "maker" under prefix "MAK" and carry the licence box.
RegisterConfig DoctorRegisterConfig() {
    return StaffRegisterConfig(
        {"maker", "MAK", QStringLiteral("รหัสแพทย์"), QStringLiteral("ชื่อแพทย์"), true});
}

// Employees live in table "sale" under prefix "SALE" and have no licence box.
RegisterConfig EmployeeRegisterConfig() {
    return StaffRegisterConfig(
        {"sale", "SALE", QStringLiteral("รหัสพนักงาน"), QStringLiteral("ชื่อพนักงาน"), false});
}

} // namespace velmora

/*
 * Loads and saves the clinic profile row of kelsys, and the working settings held in sevrsys,
 * their copies in kelsys and the appointment-card file. The loaders read the first row of each
 * table into a plain struct. They map each stored choice position through choiceOf, so a value out
 * of range shows the first caption. The savers check every input before writing, then run their
 * updates in one Transaction. They report through SettingsSaveResult: Refused carries a message
 * and the member name for the cursor, and Failed carries the lock text and, for a failed
 * statement, the database's DbFailure.
 */
#include "app/clinic_settings.h"

#include "common/thai_text.h"
#include "data/database.h"

#include <QFile>
#include <QSaveFile>

namespace velmora {

namespace {

// This is the first line of every Failed result; when engine text is given, it follows on a new
// line.
const QString kCannotSave = QStringLiteral("ไม่สามารถบันทึกข้อมูลได้...");

// A Refused result carries the member name so the window can put the cursor on that box; it sets
// no DbFailure.
SettingsSaveResult refused(const QString& message, const QString& field) {
    return {SettingsSaveResult::Status::Refused, message, field, {}};
}

// Used for failures the code finds itself, such as an update that matched no row, where the
// database has no failure of its own to report.
SettingsSaveResult failed(const QString& engineText) {
    return {
        SettingsSaveResult::Status::Failed, kCannotSave + QLatin1Char('\n') + engineText, {}, {}};
}

// A failed statement: the window shows it by kind, the engine's words apart.
SettingsSaveResult failed(const Database& db) {
    // The message stays the bare lock text; the engine's words travel in failure and are not added
    // to the message.
    SettingsSaveResult r{SettingsSaveResult::Status::Failed, kCannotSave, {}, {}};
    r.failure = db.lastFailure();
    return r;
}

// A stored choice that is not a position of its list shows the first choice.
int choiceOf(const QVariant& stored, int count) {
    bool ok = false;
    // Converting to text first handles both numeric and character columns, and trimming accepts
    // padded values such as ' 2'. Example with count 7: '7', '', '-1' and '1.5' all give 0.
    const int value = stored.toString().trimmed().toInt(&ok);
    return ok && value >= 0 && value < count ? value : 0;
}

QString marginText(const QVariant& stored) {
    // A null or non-numeric value converts to 0 and shows as '0'; a stored 2.50 shows as '2.5'.
    return QString::number(stored.toDouble());
}

} // namespace

// Only the first kelsys row is read. A failed exec reports the engine error, and an empty table
// reports the kelsys not-found text.
bool LoadClinicProfile(Database& db, ClinicProfile* p, QString* error) {
    Query q(db, QStringLiteral(R"(select * from kelsys)"));
    if (!q.exec()) {
        *error = q.error();
        return false;
    }
    if (!q.next()) {
        *error = QStringLiteral("ไม่พบข้อมูลสถานประกอบการ (kelsys)");
        return false;
    }
    p->ofNo = q.text(QStringLiteral("OF_NO"));
    p->name = q.text(QStringLiteral("OF_NAME"));
    p->taxId = q.text(QStringLiteral("OF_TAXID"));
    p->address1 = q.text(QStringLiteral("OF_ADD1"));
    p->address2 = q.text(QStringLiteral("OF_ADD2"));
    // OF_ADD4 feeds province; no OF_ADD3 column is read.
    p->province = q.text(QStringLiteral("OF_ADD4"));
    p->zip = q.text(QStringLiteral("OF_ZIP"));
    p->tel = q.text(QStringLiteral("OF_TEL"));
    p->fax = q.text(QStringLiteral("OF_FAX"));
    p->email = q.text(QStringLiteral("OF_EMAIL"));
    return true;
}

SettingsSaveResult SaveClinicProfile(Database& db, const QString& oldOfNo, const ClinicProfile& p) {
    // A name of blanks only would be stored empty: refused like an empty one.
    if (p.name.trimmed().isEmpty())
        return refused(QStringLiteral("ไม่มีข้อมูลรหัส ... "), QStringLiteral("name"));
    // The update and its commit run inside one Transaction, and each early return below leaves it
    // uncommitted.
    Transaction tx(db);
    if (!tx.ok())
        return failed(db);
    Query q(db, QStringLiteral(R"(
        update kelsys
        set of_name = :of_name, of_no = :of_no, of_taxid = :of_taxid, of_add1 = :of_add1,
            of_add2 = :of_add2, of_add4 = :of_add4, of_zip = :of_zip, of_tel = :of_tel,
            of_fax = :of_fax, of_email = :of_email
        where of_no = :old_of_no)"));
    // The name is bound trimmed, to match the check above. The new of_no may differ from oldOfNo,
    // which only selects the row.
    q.bind(QStringLiteral("of_name"), p.name.trimmed())
        .bind(QStringLiteral("of_no"), p.ofNo)
        .bind(QStringLiteral("of_taxid"), p.taxId)
        .bind(QStringLiteral("of_add1"), p.address1)
        .bind(QStringLiteral("of_add2"), p.address2)
        .bind(QStringLiteral("of_add4"), p.province)
        .bind(QStringLiteral("of_zip"), p.zip)
        .bind(QStringLiteral("of_tel"), p.tel)
        .bind(QStringLiteral("of_fax"), p.fax)
        .bind(QStringLiteral("of_email"), p.email)
        .bind(QStringLiteral("old_of_no"), oldOfNo);
    if (!q.exec())
        return failed(db);
    // A match of no rows counts as a failure; without this check, a stale oldOfNo would report
    // Saved although nothing was written.
    if (q.rowsAffected() < 1)
        return failed(QStringLiteral("ไม่พบข้อมูลสถานประกอบการ (kelsys)"));
    if (!tx.commit())
        return failed(db);
    return {SettingsSaveResult::Status::Saved, {}, {}, {}};
}

// In each of these lists the position is the stored code, so reordering or inserting captions
// changes what existing rows mean.
QStringList TaxSystemChoices() {
    return {QStringLiteral("เหมาจ่าย"), QStringLiteral("มูลค่าเพิ่ม")};
}

QStringList SaleVoucherLayouts() {
    return {
        QStringLiteral("ขนาด 8.5*5.5 นิ้ว รหัส"), QStringLiteral("ขนาด 8.5*11 นิ้ว รหัส (มีฟอร์มจำหน่าย)"),
        QStringLiteral("ขนาด 8.5*5.5 นิ้วลำดับ"), QStringLiteral("ขนาด 8.5*11 นิ้ว ลำดับ"),
        QStringLiteral("ขนาด 3 นิ้ว รายละเอียด"), QStringLiteral("ขนาด 3 นิ้ว สรุป"),
        QStringLiteral("ลูกค้าสั่งทำพิเศษ")};
}

QStringList TreatmentVoucherLayouts() {
    return {QStringLiteral("ขนาด 8.8*5.5 นิ้ว ลำดับ"),
            QStringLiteral("ขนาด 8.8*5.5 นิ้ว รหัส"),
            QStringLiteral("ขนาด 8.5*11 นิ้ว ลำดับ "),
            QStringLiteral("ขนาด 8.5*11 นิ้ว (มีฟอร์มจำหน่าย)"),
            QStringLiteral("ขนาด 3 นิ้ว"),
            QStringLiteral("ลูกค้าสั่งทำ")};
}

QStringList VoucherPaperChoices() {
    return {QStringLiteral("บนกระดาษเปล่า"), QStringLiteral("บนแบบฟอร์ม")};
}

QStringList LogoChoices() {
    return {QStringLiteral("ไม่พิมพ์"), QStringLiteral("พิมพ์")};
}

QStringList RecordCardChoices() {
    return {QStringLiteral("แบบที่ 1"), QStringLiteral("แบบที่ 2"), QStringLiteral("แบบที่ 3"),
            QStringLiteral("แบบที่ 4")};
}

QStringList AppointmentCardChoices() {
    return {QStringLiteral("ขนาด 3 นิ้ว"), QStringLiteral("ขนาด 8.8*5.5  นิ้ว"),
            QStringLiteral("ลูกค้าสั่งทำ")};
}

int ReadAppointmentCard(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // readLine(16) reads at most 15 bytes of the first line, as Latin-1, and maps them like a
    // stored choice. Example: '2' followed by a newline gives 2, while '9' or an empty file gives
    // 0.
    return choiceOf(QString::fromLatin1(file.readLine(16)), AppointmentCardChoices().size());
}

bool LoadWorkingSettings(Database& db, const QString& appointmentFile, WorkingSettings* s,
                         QString* error) {
    // Both rows must exist. A missing kelsys or sevrsys row fails the whole load with its own
    // message, and any fields already filled stay as set.
    Query kel(db, QStringLiteral(R"(select * from kelsys)"));
    if (!kel.exec()) {
        *error = kel.error();
        return false;
    }
    if (!kel.next()) {
        *error = QStringLiteral("ไม่พบข้อมูลสถานประกอบการ (kelsys)");
        return false;
    }
    // The kelsys prefixes are only carried through, so the save can write them back unchanged.
    s->kelsysPrefix1 = kel.text(QStringLiteral("PREFIX1"));
    s->kelsysPrefix2 = kel.text(QStringLiteral("PREFIX2"));

    Query q(db, QStringLiteral(R"(select * from sevrsys)"));
    if (!q.exec()) {
        *error = q.error();
        return false;
    }
    if (!q.next()) {
        *error = QStringLiteral("ไม่พบข้อมูลระบบการทำงาน (sevrsys)");
        return false;
    }
    s->servNo = q.text(QStringLiteral("SERV_NO"));
    // Each choice is range-checked against its caption list, so a stored PAPER of 9 shows layout
    // 0.
    s->saleLayout = choiceOf(q.value(QStringLiteral("PAPER")), SaleVoucherLayouts().size());
    s->treatmentLayout =
        choiceOf(q.value(QStringLiteral("PAPER1")), TreatmentVoucherLayouts().size());
    s->category = q.text(QStringLiteral("CATAGORY"));
    s->taxSystem = choiceOf(q.value(QStringLiteral("F_PER1")), TaxSystemChoices().size());
    s->recordCard = choiceOf(q.value(QStringLiteral("CARD_TYPE")), RecordCardChoices().size());
    // The appointment card never fails the load: an unreadable file shows the first choice.
    s->appointmentCard = ReadAppointmentCard(appointmentFile);
    s->remark2 = q.text(QStringLiteral("REMARK2"));
    s->prefix1 = q.text(QStringLiteral("PREFIX1"));
    s->prefix2 = q.text(QStringLiteral("PREFIX2"));
    s->prefix3 = q.text(QStringLiteral("PREFIX3"));
    s->prefix4 = q.text(QStringLiteral("PREFIX4"));
    s->labelTop = marginText(q.value(QStringLiteral("LABEL_TOP")));
    s->labelLeft = marginText(q.value(QStringLiteral("LABEL_LEFT")));
    s->blank = choiceOf(q.value(QStringLiteral("BLANK")), VoucherPaperChoices().size());
    s->logo = choiceOf(q.value(QStringLiteral("LOGO")), LogoChoices().size());
    s->treatmentTitle = q.text(QStringLiteral("LINE2"));
    s->saleTitle = q.text(QStringLiteral("LINE3"));
    s->voucherTop = marginText(q.value(QStringLiteral("PRN_TOP")));
    s->voucherLeft = marginText(q.value(QStringLiteral("PRN_LEFT")));
    // A count of 9 allows ports 0 to 8, the same range the save accepts.
    s->comPort = choiceOf(q.value(QStringLiteral("COM_PORT")), 9);
    return true;
}

// Validates the prefixes, margins and COM port. Then it writes the appointment file to a temporary
// beside it, updates sevrsys and kelsys in one transaction, and moves the file into place only
// after the commit.
SettingsSaveResult SaveWorkingSettings(Database& db, const QString& appointmentFile,
                                       const WorkingSettings& s) {
    // Every check runs before the first write.
    const QString prefixes[] = {s.prefix1, s.prefix2, s.prefix3, s.prefix4};
    // Example: ' AB12 ' trims to 4 characters and passes; 'AB1' in the third box is refused with
    // the field 'prefix3'.
    for (int i = 0; i < 4; ++i)
        if (prefixes[i].trimmed().size() != 4)
            return refused(QStringLiteral("รหัสนำหน้าใบรับ / ใบคืน ไม่ครบ 4 หลัก..."),
                           QStringLiteral("prefix%1").arg(i + 1));
    // Margin refers to the strings in s; the converted value is bound later by its position in
    // margins[], so the order of the array entries matters.
    struct Margin {
        const QString& text;
        const char* field;
        const char* caption;
        double value;
    };
    Margin margins[] = {
        {s.voucherTop, "voucherTop", "ใบสำคัญ ด้านบน ( 0 - 20 )", 0},
        {s.voucherLeft, "voucherLeft", "ใบสำคัญ ด้านซ้าย ( 0 - 20)", 0},
        {s.labelTop, "labelTop", "ฉลากยา ด้านบน ( 0 - 20 )", 0},
        {s.labelLeft, "labelLeft", "ฉลากยา ด้านซ้าย ( 0 - 20)", 0},
    };
    for (Margin& m : margins) {
        const std::optional<double> value = ReadNumber(m.text);
        // An empty optional marks text that is not a number; value_or(0) keeps m.value defined
        // even when the refusal below returns.
        m.value = value.value_or(0);
        // Only a number is required: the range in the caption is a guide, and
        // a clinic whose printer needs more must be able to set it.
        if (!value)
            return refused(QStringLiteral("%1 ต้องเป็นตัวเลข ...").arg(QString::fromUtf8(m.caption)),
                           QString::fromLatin1(m.field));
    }
    // A value outside 0 to 8 is refused, not clamped, which is the same range the loader maps to.
    if (s.comPort < 0 || s.comPort > 8)
        return refused(QStringLiteral("ลิ้นชักเก็บเงิน Com Port ต้องเป็น 0 ถึง 8 ..."),
                       QStringLiteral("comPort"));

    // The layout file is written beside its name first and put in place only
    // after the database has committed.
    QSaveFile appointment(appointmentFile);
    // Opening QSaveFile writes to a temporary file. A failed open or write returns before any
    // database change, and an uncommitted QSaveFile discards its temporary when it goes out of
    // scope.
    if (!appointment.open(QIODevice::WriteOnly) ||
        appointment.write(QByteArray::number(s.appointmentCard) + '\n') < 0)
        return failed(appointment.errorString() + QStringLiteral(": ") + appointmentFile);

    Transaction tx(db);
    if (!tx.ok())
        return failed(db);
    Query sev(db, QStringLiteral(R"(
                  update sevrsys
                  set paper = :paper, paper1 = :paper1, catagory = :catagory, f_per1 = :f_per1,
                      remark1 = :remark1, remark2 = :remark2, remark3 = :remark3,
                      prefix1 = :prefix1, prefix2 = :prefix2, prefix3 = :prefix3,
                      prefix4 = :prefix4, blank = :blank, logo = :logo, line1 = :line1,
                      line2 = :line2, line3 = :line3, prn_top = :prn_top, prn_left = :prn_left,
                      com_port = :com_port, label_top = :label_top, label_left = :label_left,
                      card_type = :card_type
                  where serv_no = :serv_no)"));
    // Each save clears REMARK1, REMARK3 and LINE1 of sevrsys.
    const QString empty = QLatin1String("");
    // The layouts, blank, logo and margins are bound as numbers, while the tax system, COM port
    // and card type are bound as digit strings.
    sev.bind(QStringLiteral("paper"), s.saleLayout)
        .bind(QStringLiteral("paper1"), s.treatmentLayout)
        .bind(QStringLiteral("catagory"), s.category)
        .bind(QStringLiteral("f_per1"), QString::number(s.taxSystem))
        .bind(QStringLiteral("remark1"), empty)
        .bind(QStringLiteral("remark2"), s.remark2)
        .bind(QStringLiteral("remark3"), empty)
        .bind(QStringLiteral("prefix1"), s.prefix1.trimmed())
        .bind(QStringLiteral("prefix2"), s.prefix2.trimmed())
        .bind(QStringLiteral("prefix3"), s.prefix3.trimmed())
        .bind(QStringLiteral("prefix4"), s.prefix4.trimmed())
        .bind(QStringLiteral("blank"), s.blank)
        .bind(QStringLiteral("logo"), s.logo)
        .bind(QStringLiteral("line1"), empty)
        .bind(QStringLiteral("line2"), s.treatmentTitle)
        .bind(QStringLiteral("line3"), s.saleTitle)
        .bind(QStringLiteral("prn_top"), margins[0].value)
        .bind(QStringLiteral("prn_left"), margins[1].value)
        .bind(QStringLiteral("com_port"), QString::number(s.comPort))
        .bind(QStringLiteral("label_top"), margins[2].value)
        .bind(QStringLiteral("label_left"), margins[3].value)
        .bind(QStringLiteral("card_type"), QString::number(s.recordCard))
        .bind(QStringLiteral("serv_no"), s.servNo);
    if (!sev.exec())
        return failed(db);
    // A servNo that matches no row fails before kelsys is touched and without a commit.
    if (sev.rowsAffected() < 1)
        return failed(QStringLiteral("ไม่พบข้อมูลระบบการทำงาน (sevrsys)"));

    // This updates the kelsys row whose of_no is '0', whatever branch code the profile shows.
    // Example: blank 0 stores LINE1 '1' and blank 1 stores '0'; LINE5 and LINE4 copy saleLayout
    // and logo as digits.
    Query kel(db, QStringLiteral(R"(
                  update kelsys
                  set prefix1 = :prefix1, prefix2 = :prefix2, prefix3 = :prefix3,
                      prefix4 = :prefix4, line1 = :line1, line5 = :line5, line4 = :line4,
                      com_port = :com_port
                  where of_no = :of_no)"));
    // LINE1 codes the paper the other way round from BLANK.
    kel.bind(QStringLiteral("prefix1"), s.kelsysPrefix1)
        .bind(QStringLiteral("prefix2"), s.kelsysPrefix2)
        .bind(QStringLiteral("prefix3"), s.prefix3.trimmed())
        .bind(QStringLiteral("prefix4"), s.prefix4.trimmed())
        .bind(QStringLiteral("line1"), s.blank == 0 ? QStringLiteral("1") : QStringLiteral("0"))
        .bind(QStringLiteral("line5"), QString::number(s.saleLayout))
        .bind(QStringLiteral("line4"), QString::number(s.logo))
        .bind(QStringLiteral("com_port"), QString::number(s.comPort))
        .bind(QStringLiteral("of_no"), QStringLiteral("0"));
    if (!kel.exec())
        return failed(db);
    if (kel.rowsAffected() < 1)
        return failed(QStringLiteral("ไม่พบข้อมูลสถานประกอบการ (kelsys)"));
    // If the commit fails, the appointment file is never committed, so its temporary is discarded
    // with the database unchanged.
    if (!tx.commit())
        return failed(db);

    // This is the last step, so a failure here returns Failed although the database changes
    // already stand.
    if (!appointment.commit())
        return failed(QStringLiteral("บันทึกระบบการทำงานแล้ว แต่บันทึกแฟ้ม %1 ไม่ได้: %2")
                          .arg(appointmentFile, appointment.errorString()));
    return {SettingsSaveResult::Status::Saved, {}, {}, {}};
}

} // namespace velmora

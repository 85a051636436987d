/*
 * Lays out an animal's printed record card on one landscape A5 page. MakeRecordCardData gathers
 * the clinic's details from the session and the animal's from its register record.
 * RecordCardLayout maps the card-type text to a layout from 1 to 4. BuildRecordCard draws
 * everything into the report's page header: the appointment table on the left half, a fold line,
 * and the clinic, contact lines, animal details, picture and signature boxes on the right.
 * RecordCardDocument gives no document when the card type is not recognised.
 */
#include "registers/record_card.h"

#include "data/session.h"
#include "registers/animal_details.h"

namespace velmora {

namespace {

// Each half is 92 mm wide; the right half starts at 102 and so ends at 194, the printable width
// inside the 8 mm margins.
constexpr double kFaceWidth = 92;
constexpr double kFrontLeft = 102; // the right half of the folded card
constexpr double kHeight = 130;
// The height of one appointment row and the step between the animal's detail lines.
constexpr double kRow = 8;

// "โทร. ..  แฟกซ์. ..": each part only when the clinic has the value.
QString phoneLine(const RecordCardData& d) {
    // With only a fax the line starts with two spaces; with neither it is empty and
    // BuildRecordCard drops it.
    QString line;
    if (!d.clinicTel.trimmed().isEmpty())
        line += QStringLiteral("โทร. ") + d.clinicTel.trimmed();
    if (!d.clinicFax.trimmed().isEmpty())
        line += QStringLiteral("  แฟกซ์. ") + d.clinicFax.trimmed();
    return line;
}

void addAppointmentTable(Band& band, double top) {
    band.addBox({0, top, kFaceWidth, kRow});
    band.addText({0, top, 60, kRow}, QStringLiteral("วันที่ /  เวลานัด"))
        .setPointSize(12)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    band.addText({60, top, kFaceWidth - 60, kRow}, QStringLiteral("แพทย์"))
        .setPointSize(12)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    // Rules are drawn every 8 mm while a full row still fits in the 130 mm band: from top 0 they
    // fall at 16, 24 … 128; from top 10 at 26 … 130.
    double y = top + kRow;
    while (y + kRow <= kHeight) {
        y += kRow;
        band.addLine({0, y, kFaceWidth, y});
    }
    // The side lines and the divider at 60 mm run down to the last rule, so the frame closes
    // wherever the rows stopped.
    band.addLine({0, top + kRow, 0, y});
    band.addLine({kFaceWidth, top + kRow, kFaceWidth, y});
    band.addLine({60, top, 60, y});
}

void addSignatureBox(Band& band, double left, double top, const QString& caption) {
    band.addBox({left, top, 44, 24});
    // The thin line inside the box is for the signature, with the caption just below it.
    band.addLine({left + 4, top + 15, left + 40, top + 15}).setWidth(0.1);
    band.addText({left, top + 16, 44, 7}, caption).setPointSize(11).setAlignment(Qt::AlignCenter);
}

} // namespace

RecordCardData MakeRecordCardData(const Session& session, const RegisterRecord& animal) {
    RecordCardData d;
    d.clinicName = session.clinic_name;
    d.clinicAddress1 = session.clinic_address1;
    d.clinicAddress2 = session.clinic_address2;
    d.clinicProvince = session.clinic_province;
    d.clinicZip = session.clinic_zip;
    d.clinicTel = session.clinic_tel;
    d.clinicFax = session.clinic_fax;
    d.clinicEmail = session.clinic_email;
    d.code = animal.value(QStringLiteral("CUST_NO"));
    d.name = animal.value(QStringLiteral("CUST_NAME"));
    d.birth = animal.value(QStringLiteral("CUST_BIRTH"));
    d.blood = animal.value(QStringLiteral("CUST_BLOOD"));
    // Only the picture's path is kept; an empty path means no picture is drawn.
    d.picturePath = LoadAnimalPicture(session, d.code).path;
    return d;
}

int RecordCardLayout(const QString& cardType) {
    const QString t = cardType.trimmed();
    // Exactly one character from 0 to 3 after trimming; anything else, including an empty text,
    // gives 0.
    if (t.size() != 1 || t.at(0) < u'0' || t.at(0) > u'3')
        return 0;
    // Card type 0 gives layout 1, and card type 3 gives layout 4.
    return t.at(0).unicode() - u'0' + 1;
}

QStringList RecordCardContactLines(int layout, const RecordCardData& d) {
    switch (layout) {
    case 1:
        // Layout 1 prints the postal address: both address lines, then province, zip and telephone
        // on one line.
        return {d.clinicAddress1.trimmed() + QLatin1Char(' ') + d.clinicAddress2.trimmed(),
                d.clinicProvince.trimmed() + QLatin1Char(' ') + d.clinicZip.trimmed() +
                    QLatin1Char(' ') + d.clinicTel.trimmed()};
    case 2:
        // Layouts 2 to 4 print phone and email instead; an empty email gives a null line that
        // BuildRecordCard drops.
        return {phoneLine(d), d.clinicEmail.trimmed().isEmpty()
                                  ? QString()
                                  : QStringLiteral("อีเมล์. ") + d.clinicEmail.trimmed()};
    case 3:
    case 4:
        // Layouts 3 and 4 differ from 2 only in the two spaces before the email label.
        return {phoneLine(d), d.clinicEmail.trimmed().isEmpty()
                                  ? QString()
                                  : QStringLiteral("  อีเมล์. ") + d.clinicEmail.trimmed()};
    default:
        return {};
    }
}

bool BuildRecordCard(Report& report, const QString& cardType, const RecordCardData& d) {
    const int layout = RecordCardLayout(cardType);
    if (layout == 0)
        return false;
    // Only layout 3, card type 2, goes without signature boxes; layouts 3 and 4 add the picture
    // and repeat the clinic name above the table.
    const bool signatures = layout != 3;
    const bool picture = layout >= 3;
    const bool nameTwice = layout >= 3;

    // Landscape turns the 148 × 210 page into 210 × 148, leaving 194 × 132 mm inside the margins
    // for the 130 mm band.
    PageSetup page = PageSetup::custom(148, 210); // A5 turned: 210 x 148
    page.orientation = QPageLayout::Landscape;
    page.marginsMm = QMarginsF(8, 8, 8, 8);
    report.setPage(page);
    report.setTitle(QStringLiteral("บัตร"));
    Band& band = report.pageHeader();
    band.setHeight(kHeight);

    // Left half: the clinic again (layouts 3 and 4) over the appointment table.
    double tableTop = 0;
    if (nameTwice) {
        band.addText({0, 0, kFaceWidth, 8}, d.clinicName)
            .setPointSize(14)
            .setBold(true)
            .setAlignment(Qt::AlignCenter);
        // The repeated name takes 8 mm plus a gap, so the table starts at 10.
        tableTop = 10;
    }
    addAppointmentTable(band, tableTop);
    // The fold.
    band.addLine({(kFaceWidth + kFrontLeft) / 2, 0, (kFaceWidth + kFrontLeft) / 2, kHeight})
        .setWidth(0.1);

    // Right half: the clinic and the animal.
    const double x = kFrontLeft;
    band.addText({x, 0, kFaceWidth, 8}, d.clinicName)
        .setPointSize(16)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    // The contact lines as one block: a long address wraps onto the room of
    // an empty line and the block shrinks as a whole to stay above the rule.
    QStringList contact;
    for (const QString& line : RecordCardContactLines(layout, d))
        if (!line.trimmed().isEmpty())
            contact << line;
    // 10 pt by default, shrinking to no less than 6.5 pt, in a 12.5 mm box between the name and
    // the rule at 21 mm.
    band.addText({x, 8, kFaceWidth, 12.5}, contact.join(u'\n'))
        .setPointSize(10)
        .setMinPointSize(6.5)
        .setWordWrap(true)
        .setAlignment(Qt::AlignCenter);
    band.addLine({x, 21, x + kFaceWidth, 21});

    // With a picture the values stop at x+60, clear of the picture at x+64; without one they run
    // to x+90.
    const double valueWidth = picture ? 38 : 68;
    const QList<QPair<QString, QString>> lines = {
        {QStringLiteral("เลขที่"), d.code},
        {QStringLiteral("ชื่อ"), d.name},
        {QStringLiteral("ว.ด.ป.เกิด"), d.birth},
        {QStringLiteral("หมู่โลหิต"), d.blood},
    };
    // Four lines at 24, 32, 40 and 48 mm; the last ends at 55, above the signature boxes at 64.
    double y = 24;
    for (const auto& [label, value] : lines) {
        band.addText({x, y, 22, 7}, label).setPointSize(12).setBold(true);
        band.addText({x + 22, y, valueWidth, 7}, value).setPointSize(12);
        band.addLine({x + 22, y + 7, x + 22 + valueWidth, y + 7}).setWidth(0.1);
        y += 8;
    }
    if (picture && !d.picturePath.isEmpty())
        band.addPicture({x + 64, 23, 28, 34}, d.picturePath);
    if (signatures) {
        addSignatureBox(band, x, 64, QStringLiteral("ผู้อนุมัติ"));
        // The second box starts at x+48 and is 44 mm wide, so it ends at the right edge of the
        // face.
        addSignatureBox(band, x + 48, 64, QStringLiteral("เจ้าของบัตร"));
    }
    band.addText({x, kHeight - 10, kFaceWidth, 8}, QStringLiteral("โปรดนำบัตรนี้มาแสดงทุกครั้งที่ใช้บริการ"))
        .setPointSize(12)
        .setAlignment(Qt::AlignCenter);
    return true;
}

std::optional<ReportDocument> RecordCardDocument(const QString& cardType,
                                                 const RecordCardData& data) {
    Report report;
    if (!BuildRecordCard(report, cardType, data))
        return std::nullopt;
    // The whole card lives in the page header, so the layout needs no rows.
    return report.layout();
}

} // namespace velmora

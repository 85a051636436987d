/*
 * Reads a visit, its animal's address and the clinic's profile into one AppointmentCardData, then
 * lays that out as a narrow or a wide appointment card on a half-letter page. ReadAppointmentCard
 * fills the data first; AppointmentCardDocument picks the builder by its flag and returns the
 * laid-out report. Both builders put every item into the page header band, advancing a y position
 * in millimetres, and set the band's height from it last. The prePrinted flag decides whether
 * captions, rules and boxes are drawn or left to the stationery, and the clinic's top and left
 * offsets become the page margins.
 */
#include "treatment/appointment_card.h"

#include "data/database.h"
#include "data/session.h"

#include <QFileInfo>

namespace velmora {

namespace {

// Half-letter width in millimetres; the wide card's width is held to this less the left and right
// margins.
constexpr double kPageWidth = 215.9; // 8.5 x 5.5 inches
constexpr double kRightMargin = 5;
// The clinic's cards keep 22 mm between their top and bottom margins.
constexpr double kTopAndBottom = 22;
// Width of the narrow card and of its outer box; its texts keep 2 mm from each side.
constexpr double kNarrowWidth = 60;
// The widest the wide card may be; BuildWideAppointmentCard narrows it when the left margin leaves
// less room.
constexpr double kWideWidth = 195;
// Height in millimetres of a one-line caption or value row.
constexpr double kRow = 7;

// Shared by both cards so they take the same page, margins and title. Example: topMm 10 gives a
// bottom margin of 22 - 10 = 12 mm.
void SetCardPage(Report& report, const AppointmentCardData& d) {
    report.setPage(PageSetup::halfLetter());
    // A top margin past 22 mm would leave a negative bottom one: the engine keeps it at 0.
    report.page().marginsMm = QMarginsF(d.leftMm, d.topMm, kRightMargin, kTopAndBottom - d.topMm);
    report.setTitle(QStringLiteral("ใบนัดตรวจ"));
}

// Trimmed parts, each followed by one blank; the last blank dropped.
QString SpacedParts(const QStringList& parts) {
    // Example: " a ", "" and "b" give "a  b", since an empty part still adds its blank; an empty
    // list gives an empty text, as chop on it does nothing.
    QString line;
    for (const QString& part : parts)
        line += part.trimmed() + QLatin1Char(' ');
    line.chop(1);
    return line;
}

// Bold captions at 11 pt unless the builder passes 10 or 12.
TextItem& Caption(Band& band, const QRectF& mm, const QString& text, double points = 11) {
    return band.addText(mm, text).setPointSize(points).setBold(true);
}

// Values print at 12 pt with 8 pt as their smallest size; the clinic lines lower that floor to 7.
TextItem& Value(Band& band, const QRectF& mm, const QString& text, double points = 12) {
    return band.addText(mm, text).setPointSize(points).setMinPointSize(8);
}

// A text that wraps inside its box and shrinks as a block when it needs more
// lines than the box holds.
TextItem& Block(Band& band, const QRectF& mm, const QString& text, double points,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    return band.addText(mm, text)
        .setPointSize(points)
        .setMinPointSize(7)
        .setWordWrap(true)
        .setAlignment(alignment);
}

} // namespace

// Three reads in order: the visit, its animal by the visit's cust_no, then the clinic profile.
// Only a failed query or a missing visit gives false; a missing animal leaves the address empty,
// and a missing profile leaves the clinic fields, flags and offsets at their defaults.
bool ReadAppointmentCard(Database& db, const Session& session, const QString& servNo,
                         AppointmentCardData* data, QString* error) {
    error->clear();
    Query visit(db, QStringLiteral(R"(
        select serv_no, serv_date, cust_no, cust_name, cust_owner, maker_name, app_date,
            app_time, app_for
        from service where serv_no = :serv_no)"));
    visit.bind(QStringLiteral("serv_no"), servNo);
    if (!visit.exec()) {
        *error = visit.errorWithSql();
        return false;
    }
    // No such visit: false with *error empty, which the caller reads as nothing to print.
    if (!visit.next())
        return false;
    // Filled locally and copied to *data only at the end, so any false return leaves *data as it
    // was.
    AppointmentCardData d;
    d.number = DashedVoucherNumber(visit.text(QStringLiteral("serv_no")));
    d.visitDate = visit.text(QStringLiteral("serv_date"));
    d.animalName = visit.text(QStringLiteral("cust_name"));
    d.owner = visit.text(QStringLiteral("cust_owner"));
    d.doctor = visit.text(QStringLiteral("maker_name"));
    d.appDate = visit.text(QStringLiteral("app_date"));
    d.appTime = visit.text(QStringLiteral("app_time"));
    d.appFor = visit.text(QStringLiteral("app_for"));

    Query animal(db, QStringLiteral(R"(
        select cust_add1, cust_add2, cust_add4, cust_zip from cust_animal
        where cust_no = :cust_no)"));
    animal.bind(QStringLiteral("cust_no"), visit.text(QStringLiteral("cust_no")));
    if (!animal.exec()) {
        *error = animal.errorWithSql();
        return false;
    }
    // Blank address parts are left out so no double blanks appear. Example: "12", "", "X" and
    // "10110" give "12 X 10110".
    if (animal.next()) {
        QStringList parts;
        for (const char* column : {"cust_add1", "cust_add2", "cust_add4", "cust_zip"}) {
            const QString part = animal.text(QString::fromLatin1(column)).trimmed();
            if (!part.isEmpty())
                parts << part;
        }
        d.ownerAddress = parts.join(u' ');
    }

    Query clinic(db, QStringLiteral(R"(
        select of_name, of_add1, of_add2, of_add4, of_zip, of_tel, of_fax, of_email, of_taxid,
            line1, line4, prn_top, prn_left
        from kelsys)"));
    if (!clinic.exec()) {
        *error = clinic.errorWithSql();
        return false;
    }
    // Only the first row of kelsys is read.
    if (clinic.next()) {
        d.clinicName = clinic.text(QStringLiteral("of_name")).trimmed();
        d.clinicAddress = SpacedParts(
            {clinic.text(QStringLiteral("of_add1")), clinic.text(QStringLiteral("of_add2")),
             clinic.text(QStringLiteral("of_add4")), clinic.text(QStringLiteral("of_zip"))});
        QString contact;
        const QString tel = clinic.text(QStringLiteral("of_tel")).trimmed();
        const QString fax = clinic.text(QStringLiteral("of_fax")).trimmed();
        const QString email = clinic.text(QStringLiteral("of_email")).trimmed();
        // Each part is added only when present; when the telephone is missing, the trim below
        // drops the leading blank of " Fax. " or " Email : ", so a fax alone gives "Fax. 123".
        if (!tel.isEmpty())
            contact += QStringLiteral("Tel. ") + tel;
        if (!fax.isEmpty())
            contact += QStringLiteral(" Fax. ") + fax;
        if (!email.isEmpty())
            contact += QStringLiteral(" Email : ") + email;
        d.clinicContact = contact.trimmed();
        d.clinicTaxId = clinic.text(QStringLiteral("of_taxid")).trimmed();
        // Only the exact text "0" marks pre-printed stationery; any other value draws captions and
        // frames.
        d.prePrinted = clinic.text(QStringLiteral("line1")) == QLatin1String("0");
        // The logo is used only when line4 is not "0" and logo.bmp exists among the session's data
        // files; otherwise logoPath stays empty and no picture prints.
        const QString logo = session.dataFile(QStringLiteral("logo.bmp"));
        if (clinic.text(QStringLiteral("line4")) != QLatin1String("0") && QFileInfo::exists(logo))
            d.logoPath = logo;
        // Printer offsets in millimetres, which SetCardPage applies as the page's top and left
        // margins.
        d.topMm = clinic.number(QStringLiteral("prn_top"));
        d.leftMm = clinic.number(QStringLiteral("prn_left"));
    }
    *data = d;
    return true;
}

// Builds one column from top to bottom; the final y becomes the band's height and, on plain
// stationery, the height of the outer box.
void BuildNarrowAppointmentCard(Report& report, const AppointmentCardData& d) {
    SetCardPage(report, d);
    const bool plain = !d.prePrinted;
    constexpr double x = 2;
    // Inner width 56 mm: 2 mm kept at each side of the 60 mm card.
    constexpr double w = kNarrowWidth - 2 * x;
    Band& band = report.pageHeader();

    band.addText({x, 1, w, 9}, QStringLiteral("ใบนัดตรวจ"))
        .setPointSize(16)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    band.addText({x, 10, w, 6}, d.number).setPointSize(11).setAlignment(Qt::AlignCenter);
    double y = 17;
    // With a logo, everything below moves down 15 mm: the 14 mm picture and a 1 mm gap.
    if (!d.logoPath.isEmpty()) {
        band.addPicture({x, y, w, 14}, d.logoPath);
        y += 15;
    }
    Block(band, {x, y, w, 8}, d.clinicName, 13, Qt::AlignHCenter | Qt::AlignVCenter).setBold(true);
    y += 8;
    // The contact line may shrink to 6 pt, under Block's 7 pt floor, as telephone, fax and email
    // together run long.
    Block(band, {x, y, w, 10}, d.clinicContact, 9, Qt::AlignHCenter | Qt::AlignVCenter)
        .setMinPointSize(6);
    y += 11;
    // The rule spans the whole card from 0, while the texts keep their 2 mm inset.
    if (plain)
        band.addLine({0, y, kNarrowWidth, y}).setWidth(0.2);
    y += 2;

    // Captions at the left, data at the right; pre-printed cards carry the
    // captions themselves, so their data stand where they always stand. The
    // names (and the doctor below) have room for a second line: a title and a
    // long surname do not fit the column on one, and a name must not lose its end.
    constexpr double caption = 24;
    constexpr double nameRow = 9;
    struct Row {
        QString label;
        QString value;
        double height;
    };
    // Date and time share one value with two blanks between; the trim drops those blanks when
    // either is empty.
    const QList<Row> rows = {
        {QStringLiteral("ชื่อสัตว์"), d.animalName, nameRow},
        {QStringLiteral("ชื่อเจ้าของสัตว์"), d.owner, nameRow},
        {QStringLiteral("วันที่/เวลานัด"), (d.appDate + QStringLiteral("  ") + d.appTime).trimmed(),
         kRow},
    };
    // Captions take the left 24 mm only on plain cards; values always start at x + 24, so they
    // land in the same place on both kinds.
    for (const Row& row : rows) {
        if (plain)
            Caption(band, {x, y, caption, row.height}, row.label, 10);
        Block(band, {x + caption, y, w - caption, row.height}, row.value, 11,
              Qt::AlignLeft | Qt::AlignVCenter);
        y += row.height;
    }
    // On pre-printed cards the doctor's line does not print at all, yet y still advances so the
    // rows below keep their places.
    if (plain)
        Block(band, {x, y, w, nameRow}, QStringLiteral("แพทย์ ") + d.doctor, 11,
              Qt::AlignLeft | Qt::AlignVCenter);
    y += nameRow;
    if (plain)
        Caption(band, {x, y, w, kRow}, QStringLiteral("วัตถุประสงค์ในการนัด"), 10);
    y += kRow;
    // The purpose gets a 14 mm block, two 7 mm rows, and y moves 15 mm to leave 1 mm below it.
    Block(band, {x, y, w, 14}, d.appFor, 11);
    y += 15;
    // The box runs from the card's top to the final y, so it encloses everything above.
    if (plain)
        band.addBox({0, 0, kNarrowWidth, y}).setLineWidth(0.3);
    band.setHeight(y);
}

// Lays out a header row with the clinic at the left and the title and number at the right, a boxed
// section for the owner, animal and appointment, then two signature lines; the band's height
// follows the last row.
void BuildWideAppointmentCard(Report& report, const AppointmentCardData& d) {
    SetCardPage(report, d);
    const bool plain = !d.prePrinted;
    // The card takes the width the margins leave, up to its own.
    const double w = std::min(kWideWidth, kPageWidth - std::max(d.leftMm, 0.0) - kRightMargin);
    Band& band = report.pageHeader();

    // The clinic at the left, the title and the number at the right.
    constexpr double side = 62;
    // Where the 62 mm title column begins. Example: leftMm 20 gives w = min(195, 215.9 - 20 - 5) =
    // 190.9 and right = 128.9; a negative leftMm counts as 0.
    const double right = w - side;
    // With a logo the heading starts 27 mm in, past the 24 mm picture and a 3 mm gap.
    const double x0 = d.logoPath.isEmpty() ? 0 : 27;
    if (!d.logoPath.isEmpty())
        band.addPicture({0, 0, 24, 20}, d.logoPath);
    // The heading stops 4 mm short of the title column.
    const double headWidth = right - 4 - x0;
    band.addText({x0, 0, headWidth, 9}, d.clinicName)
        .setPointSize(16)
        .setBold(true)
        .setMinPointSize(9);
    Value(band, {x0, 9, headWidth, 6}, d.clinicAddress, 10).setMinPointSize(7);
    Value(band, {x0, 15, headWidth, 6}, d.clinicContact, 10).setMinPointSize(7);
    // The tax identifier prints only on pre-printed stationery and only when there is one.
    if (!plain && !d.clinicTaxId.isEmpty())
        Value(band, {x0, 21, headWidth, 6}, QStringLiteral("เลขประจำตัวผู้เสียภาษี  ") + d.clinicTaxId,
              10);

    band.addText({right, 0, side, 11}, QStringLiteral("ใบนัดตรวจ"))
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    if (plain) {
        // Plain cards box the title and caption the number and date; the values sit 16 mm into the
        // column on both kinds.
        band.addBox({right, 0, side, 11}).setLineWidth(0.3);
        Caption(band, {right + 2, 13, 14, kRow}, QStringLiteral("เลขที่"));
        Caption(band, {right + 2, 20, 14, kRow}, QStringLiteral("วันที่"));
    }
    Value(band, {right + 16, 13, side - 16, kRow}, d.number);
    Value(band, {right + 16, 20, side - 16, kRow}, d.visitDate);
    // The rule under the header is at 29 mm; the boxed section starts just below it, at 31.
    if (plain)
        band.addLine({0, 29, w, 29}).setWidth(0.3);

    // The animal, its owner and the appointment.
    constexpr double caption = 32;
    // The first row splits at the half: the owner at the left, the animal's name at the right.
    const double half = w / 2;
    double y = 32;
    Caption(band, {2, y, caption - 2, 8}, QStringLiteral("ชื่อเจ้าของสัตว์"), 12);
    Value(band, {caption, y, half - caption - 2, 8}, d.owner);
    Caption(band, {half, y, 20, 8}, QStringLiteral("ชื่อสัตว์"), 12);
    Value(band, {half + 20, y, w - half - 22, 8}, d.animalName);
    y += 9;
    if (plain)
        Caption(band, {2, y, caption - 2, 8}, QStringLiteral("ที่อยู่"), 12);
    // The address may wrap inside a 12 mm block; y then moves 13 mm.
    Block(band, {caption, y, w - caption - 2, 12}, d.ownerAddress, 12);
    y += 13;
    // On pre-printed cards the doctor goes with the captions, while the date and time values keep
    // their places at caption and caption + 44.
    if (plain) {
        Caption(band, {2, y, caption - 2, 8}, QStringLiteral("วันที่นัด"), 12);
        Caption(band, {caption + 32, y, 12, 8}, QStringLiteral("เวลา"), 12);
        Value(band, {caption + 70, y, w - caption - 72, 8}, QStringLiteral("แพทย์ ") + d.doctor);
    }
    Value(band, {caption, y, 30, 8}, d.appDate);
    Value(band, {caption + 44, y, 24, 8}, d.appTime);
    y += 9;
    if (plain)
        Caption(band, {2, y, 46, 8}, QStringLiteral("วัตถุประสงค์ในการนัด"), 12);
    // The purpose starts at 48 mm, after its wider caption, in a 14 mm block.
    Block(band, {48, y, w - 50, 14}, d.appFor, 12);
    y += 16;
    // The box encloses the data section from 31 mm down to the current y.
    if (plain)
        band.addBox({0, 31, w, y - 31}).setLineWidth(0.3);

    // Where the owner and the clinic's staff sign.
    y += 14;
    // The signature lines stand 14 mm under the box, each 60 mm long, one 12 mm from the left edge
    // and one ending 12 mm before the card's width.
    const double signature = 60;
    const QList<QPair<double, QString>> signers = {
        {12, QStringLiteral("เจ้าของสัตว์")},
        {w - signature - 12, QStringLiteral("เจ้าหน้าที่")},
    };
    // Dotted lines are drawn only on plain cards; the names under them print on both kinds.
    for (const auto& [left, who] : signers) {
        if (plain)
            band.addLine({left, y, left + signature, y}).setDotted(true);
        band.addText({left, y + 1, signature, kRow}, who)
            .setPointSize(12)
            .setAlignment(Qt::AlignCenter);
    }
    // The band ends one row below the names under the signature lines.
    band.setHeight(y + 1 + kRow);
}

// Each call builds a fresh Report, so the layout depends only on the data and the flag.
ReportDocument AppointmentCardDocument(const AppointmentCardData& data, bool wide) {
    Report report;
    if (wide)
        BuildWideAppointmentCard(report, data);
    else
        BuildNarrowAppointmentCard(report, data);
    return report.layout();
}

} // namespace velmora

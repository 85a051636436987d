#include "tickets/drug_label_sheet.h"

#include "data/database.h"

namespace velmora {

namespace {

constexpr double kSheetWidth = 160;
constexpr double kSheetHeight = 220;
constexpr double kRightMargin = 1;
constexpr double kBottomMargin = 1;
constexpr double kColumnPitch = 82.0;
constexpr double kRowPitch = 36.8;
constexpr int kColumns = 2;
constexpr double kTextWidth = 61;
// What a label's lines may take of its row, the rest being the gap between
// stickers. At the usual top margin of 2 mm the sixth row has 33 mm above
// the bottom margin, and its lines shrink into that.
constexpr double kLabelHeight = 34;
constexpr double kClinicShare = 7.0 / kLabelHeight;
constexpr double kPointSize = 12;
constexpr double kMinPointSize = 6;
// Less room than this leaves no label worth printing.
constexpr double kMinLabelWidth = 30;
constexpr double kMinLabelHeight = 12;

QString UsageColumn(DoseSize dose) {
    switch (dose) {
    case DoseSize::Medium:
        return QStringLiteral("how_to_2");
    case DoseSize::Large:
        return QStringLiteral("how_to_3");
    case DoseSize::Small:
        break;
    }
    return QStringLiteral("how_to_1");
}

} // namespace

bool ReadDrugLabelSheet(Database& db, const QString& clinicName, const DrugLabelJob& job,
                        DrugLabelSheetData* data, QString* error) {
    DrugLabelSheetData d;
    d.clinicName = clinicName;
    d.subjectName = job.subject.name;
    d.topMm = job.topMm;
    d.leftMm = job.leftMm;
    const QString usage = UsageColumn(job.dose);
    for (int p = 0; p < kDrugLabelPositions; ++p) {
        if (!job.codes[p])
            continue;
        Query q(db, QStringLiteral(R"(
            select pro_name, how_to_1, how_to_2, how_to_3, how_to_4
            from product where pro_no = :pro_no)"));
        q.bind(QStringLiteral("pro_no"), *job.codes[p]);
        if (!q.exec()) {
            *error = q.errorWithSql();
            return false;
        }
        DrugLabelText text;
        // A product gone from the register leaves its lines empty.
        if (q.next()) {
            text.productName = q.text(QStringLiteral("pro_name"));
            text.usage = q.text(usage);
            text.usageMore = q.text(QStringLiteral("how_to_4"));
        }
        d.labels[p] = text;
    }
    *data = d;
    return true;
}

QList<int> BuildDrugLabelSheet(Report& report, const DrugLabelSheetData& data) {
    PageSetup page = PageSetup::custom(kSheetWidth, kSheetHeight);
    page.marginsMm = QMarginsF(data.leftMm, data.topMm, kRightMargin, kBottomMargin);
    report.setPage(page);
    report.setTitle(QStringLiteral("ฉลากยา A12"));
    // The room the margins leave; the engine counts a negative margin as 0.
    const double width = kSheetWidth - std::max(data.leftMm, 0.0) - kRightMargin;
    const double height = kSheetHeight - std::max(data.topMm, 0.0) - kBottomMargin;
    Band& band = report.pageHeader();
    QList<int> offPaper;
    for (int p = 0; p < kDrugLabelPositions; ++p) {
        if (!data.labels[p])
            continue;
        const double x = (p % kColumns) * kColumnPitch;
        const double y = (p / kColumns) * kRowPitch;
        // Large margins push the last row and column towards the paper's
        // edge: their lines shrink into what is left, or stay off.
        const double w = std::min(kTextWidth, width - x);
        const double h = std::min(kLabelHeight, height - y);
        if (w < kMinLabelWidth || h < kMinLabelHeight) {
            offPaper << p + 1;
            continue;
        }
        const double clinicHeight = h * kClinicShare;
        band.addText({x, y, w, clinicHeight}, data.clinicName)
            .setPointSize(kPointSize)
            .setBold(true)
            .setWordWrap(true)
            .setMinPointSize(kMinPointSize)
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const DrugLabelText& text = *data.labels[p];
        QStringList lines;
        for (const QString& line :
             {data.subjectName, text.productName, text.usage, text.usageMore}) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        band.addText({x, y + clinicHeight, w, h - clinicHeight}, lines.join(u'\n'))
            .setPointSize(kPointSize)
            .setWordWrap(true)
            .setMinPointSize(kMinPointSize)
            .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return offPaper;
}

ReportDocument DrugLabelSheetDocument(const DrugLabelSheetData& data, QList<int>* offPaper) {
    Report report;
    const QList<int> off = BuildDrugLabelSheet(report, data);
    if (offPaper)
        *offPaper = off;
    return report.layout();
}

QString DrugLabelsOffPaperMessage(const QList<int>& positions) {
    QStringList numbers;
    for (int p : positions)
        numbers << QString::number(p);
    return QString::fromUtf8(
               "ดวงที่ %1 เลยขอบกระดาษ ไม่ได้พิมพ์ ตรวจระยะกั้นบน (Top) และระยะกั้นซ้าย (Left) ในการตั้งค่า...")
        .arg(numbers.join(QStringLiteral(", ")));
}

} // namespace velmora

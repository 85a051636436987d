/*
 * Reads the clinic from kelsys and one register row, then lays out an addressed A4 envelope.
 * ReadEnvelopeData fills EnvelopeData; BuildEnvelope and EnvelopeDocument use only that struct, so
 * the read comes first.
 */
#include "registers/envelope.h"

#include "data/database.h"
#include "print/report_fonts.h"

namespace velmora {

bool ReadEnvelopeData(Database& db, const RegisterConfig& config, const QString& code,
                      EnvelopeData* data, QString* error) {
    const EnvelopeSource& source = config.envelope;
    // Cleared first so a false return with an empty *error means the row is gone rather than a
    // failure.
    error->clear();
    Query clinic(db, QStringLiteral(R"(select * from kelsys)"));
    if (!clinic.exec()) {
        *error = clinic.errorWithSql();
        return false;
    }
    *data = EnvelopeData();
    if (clinic.next()) {
        data->senderName = clinic.text(QStringLiteral("OF_NAME")).trimmed();
        data->senderAddress = clinic.text(QStringLiteral("OF_ADD1"));
        // Each non-empty part follows one blank: "12 Road", "Bangkok", "10100" give "12 Road
        // Bangkok 10100"; an empty OF_ADD2 adds no double blank.
        for (const char* column : {"OF_ADD2", "OF_ADD4", "OF_ZIP"}) {
            const QString part = clinic.text(QString::fromLatin1(column));
            if (!part.isEmpty())
                data->senderAddress += QLatin1Char(' ') + part;
        }
    }
    const RegisterStatements sql = RegisterStatements::derive(config);
    Query row(db, sql.rowByKey);
    row.bind(sql.keyParam, code);
    if (!row.exec()) {
        *error = row.errorWithSql();
        return false;
    }
    // The sender fields are already filled when the row is missing.
    if (!row.next())
        return false;
    data->name = row.text(source.nameColumn);
    data->address1 = row.text(source.address1Column);
    data->address2 = row.text(source.address2Column);
    // The blank is always added, so an empty province and postcode give " ", which BuildEnvelope
    // trims away as a blank line.
    data->provinceZip =
        row.text(source.provinceColumn) + QLatin1Char(' ') + row.text(source.zipColumn);
    return true;
}

void BuildEnvelope(Report& report, const EnvelopeData& data) {
    report.setPage(PageSetup::a4());
    report.page().marginsMm = QMarginsF(10, 10, 10, 10);
    report.setTitle(QStringLiteral("ซอง จม."));
    Band& page = report.pageHeader();
    // 16 pt Thai with stacked marks needs 10 mm.
    page.addText({0, 0, 150, 10}, data.senderName).setPointSize(16).setBold(true);
    // The clinic's address in small type, on up to three lines.
    page.addText({0, 10, 150, 19}, data.senderAddress).setPointSize(11).setWordWrap(true);

    QFont deliver = DocumentFont(16, true);
    deliver.setItalic(true);
    // "กรุณาส่ง" sits above and to the left of the address window at 90, 92.
    page.addText({70, 80, 60, 10}, QStringLiteral("กรุณาส่ง")).setFont(deliver);
    // The addressee's lines wrap within the address window and shrink
    // together when they need more lines than it holds; blank lines are left out.
    QStringList lines;
    // The order is name, address1, address2, province with postcode; each line is trimmed before
    // it is joined.
    for (const QString& line : {data.name, data.address1, data.address2, data.provinceZip})
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    page.addText({90, 92, 100, 60}, lines.join(u'\n')).setPointSize(16).setWordWrap(true);
}

ReportDocument EnvelopeDocument(const EnvelopeData& data) {
    // BuildEnvelope sets A4 again, so the page here and there agree.
    Report report(PageSetup::a4());
    BuildEnvelope(report, data);
    return report.layout();
}

} // namespace velmora

#pragma once

// What the receipt tests of the visit and the shared grouped receipt print
// from, and the checks they share. Header only.

#include "common/number_mask.h"
#include "print/document_checks.h"
#include "print/pdf_writer.h"
#include "tickets/receipt_form.h"
#include "tickets/receipt_settings.h"
#include "tickets/ticket_totals.h"
#include "tickets/ticket_types.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace velmora::test {

// Forty characters of clinic name and eighty of address line: the longest
// the profile and the registers let a user type.
inline const QString kLongName = QStringLiteral("คลินิกรักษาสัตว์เวลมอราสาขาเชียงใหม่ใกล้ตลาด");
inline const QString kLongAddress =
    QStringLiteral("เลขที่ 123/45 หมู่บ้านสวนสวรรค์ ซอยพหลโยธิน 48 แยก 12 ถนนพหลโยธิน แขวงอนุสาวรีย์");

inline ReceiptClinic SampleClinic() {
    ReceiptClinic c;
    c.name = QStringLiteral("คลินิกรักษาสัตว์เวลมอรา");
    c.address1 = QStringLiteral(" 99 ถ.นิมมานเหมินท์ ");
    c.address2 = QStringLiteral("ต.สุเทพ");
    c.province = QStringLiteral("เชียงใหม่");
    c.zip = QStringLiteral("50200");
    c.tel = QStringLiteral("053-222333");
    c.fax = QStringLiteral("053-222334");
    c.email = QStringLiteral("vet@velmora.co.th");
    c.taxId = QStringLiteral("0505561000123");
    return c;
}

// Plain paper, no logo, flat-rate tax, top 5 mm and left 8 mm.
inline ReceiptSettings SampleSettings() {
    ReceiptSettings s;
    s.title = QStringLiteral("ใบเสร็จรับเงิน");
    s.top = 5;
    s.left = 8;
    s.clinic = SampleClinic();
    return s;
}

// The settings with every text as long as its column holds: a thirty
// character title, an eighty character clinic name, both address lines full.
inline ReceiptSettings LongestSettings() {
    ReceiptSettings s = SampleSettings();
    s.logo = true;
    s.title = kLongName.left(30);
    s.clinic.name = kLongName + kLongName;
    s.clinic.address1 = kLongAddress;
    s.clinic.address2 = kLongAddress;
    s.clinic.province = QStringLiteral("พระนครศรีอยุธยา");
    s.clinic.email = QStringLiteral("appointments.velmora.clinic@example.co.th");
    return s;
}

inline TicketLine SampleLine(qint64 id, const QString& code, const QString& name,
                             const QString& group, double qty, double price, double disc = 0) {
    TicketLine l;
    l.id = id;
    l.code = code;
    l.name = name;
    l.group = group;
    l.unit = QStringLiteral("ครั้ง");
    l.qty = qty;
    l.price = price;
    l.discPercent = disc;
    l.sum = qty * price - disc * qty * price / 100;
    l.total = l.sum;
    return l;
}

// A square logo of a known size, so its placement is the same on every machine.
inline bool SaveLogo(const QString& path) {
    QImage logo(200, 200, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        QPainter p(&logo);
        p.setBrush(QColor(0, 120, 90));
        p.drawEllipse(20, 20, 160, 160);
    }
    return logo.save(path, "BMP");
}

// The texts of one band kind on every page, in page order.
inline QStringList TextsOfBand(const ReportDocument& doc, BandKind band) {
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PlacedItem& item : doc.items(p))
            if (item.kind == PlacedItem::Kind::Text && item.band == band)
                out << item.text;
    return out;
}

// The document is valid and writes a PDF with Laksaman's outlines inside.
inline void VerifyPdfWithThaiFont(const ReportDocument& document, const QString& path) {
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    QString error;
    QVERIFY2(WriteReportPdf(document, path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-1."));
    QVERIFY(pdf.contains("/FontFile2"));
    QVERIFY(pdf.contains("/BaseFont /Laksaman"));
}

// Pre-printed stationery carries the form: its document prints no caption,
// rule or box, and every item it does print stands exactly where the same
// item stands on plain paper, so the data meet the form's blanks.
inline void VerifyPreprintedKeepsTheData(const ReportDocument& plain,
                                         const ReportDocument& preprinted,
                                         const QStringList& captions) {
    QVERIFY2(plain.isValid(), qPrintable(plain.errors().join(u'\n')));
    QVERIFY2(preprinted.isValid(), qPrintable(preprinted.errors().join(u'\n')));
    QCOMPARE(preprinted.pageCount(), plain.pageCount());
    for (int page = 0; page < preprinted.pageCount(); ++page) {
        const QList<PlacedItem>& all = plain.items(page);
        for (const PlacedItem& item : preprinted.items(page)) {
            QVERIFY2(item.kind == PlacedItem::Kind::Text || item.kind == PlacedItem::Kind::Picture,
                     qPrintable(QStringLiteral("a rule or box on pre-printed paper at %1,%2")
                                    .arg(item.rectMm.x())
                                    .arg(item.rectMm.y())));
            const bool onPlain = std::any_of(all.begin(), all.end(), [&](const PlacedItem& p) {
                return p.kind == item.kind && p.text == item.text && p.rectMm == item.rectMm;
            });
            QVERIFY2(onPlain, qPrintable(QStringLiteral("\"%1\" moved").arg(item.text)));
        }
    }
    const QStringList printed = preprinted.texts();
    const QStringList onPlain = plain.texts();
    for (const QString& caption : captions) {
        QVERIFY2(onPlain.contains(caption),
                 qPrintable(caption + QStringLiteral(" on plain paper")));
        QVERIFY2(!printed.contains(caption), qPrintable(caption + QStringLiteral(" pre-printed")));
    }
}

// Lines for the tax cases: grooming and a drug at 7 %, the fee (group "0")
// at none; 670.50 in all, 470.50 of it taxed.
inline QList<TicketLine> TaxCaseLines() {
    QList<TicketLine> lines = {SampleLine(1, "G01", "อาบน้ำตัดขน", "15", 1, 350),
                               SampleLine(2, "M01", "ยาถ่ายพยาธิ", "03", 2, 60.25),
                               SampleLine(3, "F01", "ค่าตรวจ", "0", 1, 200)};
    lines[0].taxRate = 7;
    lines[1].taxRate = 7;
    return lines;
}

// Both tax systems, with and without a bill discount, as a ticket of
// TaxCaseLines() stores them: the discount typed, the part of it taken
// (sdisc: none with value added tax), the VAT (stax) and the total.
inline void AddTaxCaseColumns() {
    QTest::addColumn<bool>("vat");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("sdisc");
    QTest::addColumn<double>("stax");
    QTest::addColumn<double>("total");
}
// The four cases, each row named `prefix` + the case and given `more` in
// the columns added after these.
template <typename... More> void AddTaxCaseRows(const QString& prefix, const More&... more) {
    auto row = [&](const char* name, bool vat, double discount, double sdisc, double stax,
                   double total) {
        ((QTest::newRow(qPrintable(prefix + QString::fromUtf8(name)))
          << vat << discount << sdisc << stax << total)
         << ... << more);
    };
    row("flat-rate", false, 0, 0, 0, 670.5);
    row("flat-rate, bill discount", false, 70.5, 70.5, 0, 600);
    // Half a satang of VAT: the figures must still add up as printed.
    row("VAT", true, 0, 0, 32.935, 703.435);
    row("VAT, a discount typed but not taken", true, 25, 0, 32.935, 703.435);
}

// The row's case on a ticket and its settings, the totals as stored.
inline void ApplyTaxCase(TicketHeader* ticket, TicketTotals* totals, ReceiptSettings* settings) {
    QFETCH(bool, vat);
    QFETCH(double, discount);
    QFETCH(double, sdisc);
    QFETCH(double, stax);
    QFETCH(double, total);
    settings->vat = vat;
    ticket->tax = vat ? 7 : 0;
    ticket->discount = discount;
    ticket->sum = 670.5;
    ticket->sdisc = sdisc;
    ticket->stax = stax;
    ticket->total = total;
    totals->sum = ticket->sum;
    totals->billDiscount = sdisc;
    totals->net = ticket->sum - sdisc;
    totals->vat = stax;
    totals->total = total;
}

// A printed amount such as "1,234.50" in satang; nothing for any other text.
inline std::optional<qint64> PrintedSatang(const QString& text) {
    static const QRegularExpression amount(QStringLiteral(R"(^-?[0-9,]+\.[0-9]{2}$)"));
    if (!amount.match(text).hasMatch())
        return std::nullopt;
    QString digits = text;
    digits.remove(u',').remove(u'.');
    return digits.toLongLong();
}

// The amount printed at the right of `caption`'s row; 0 when the caption is
// not printed.
inline qint64 SatangOnRow(const ReportDocument& doc, const QString& caption) {
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QList<PlacedItem>& items = doc.items(p);
        for (const PlacedItem& c : items) {
            if (c.kind != PlacedItem::Kind::Text || c.text != caption)
                continue;
            std::optional<qint64> found;
            double right = -1;
            for (const PlacedItem& item : items) {
                const std::optional<qint64> satang = PrintedSatang(item.text);
                if (satang && qAbs(item.rectMm.center().y() - c.rectMm.center().y()) < 1 &&
                    item.rectMm.right() > right) {
                    found = satang;
                    right = item.rectMm.right();
                }
            }
            return found.value_or(0);
        }
    }
    return 0;
}

// The paper adds up: the amounts of `parts` (the groups' sums, or the
// lines), less "ส่วนลด", plus "ภาษี", make "รวมทั้งสิ้น", which is the stored
// total, in figures and in words.
inline void VerifyFiguresAddUp(const ReportDocument& doc, BandKind parts, double stored) {
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    qint64 sum = 0;
    for (const QString& text : TextsOfBand(doc, parts))
        sum += PrintedSatang(text).value_or(0);
    const qint64 discount = SatangOnRow(doc, QStringLiteral("ส่วนลด"));
    const qint64 vat = SatangOnRow(doc, QStringLiteral("ภาษี"));
    const qint64 total = SatangOnRow(doc, QStringLiteral("รวมทั้งสิ้น"));
    QCOMPARE(total, *PrintedSatang(FormatMask(stored, kReceiptAmountMask)));
    QVERIFY2(sum - discount + vat == total, qPrintable(QStringLiteral("%1 - %2 + %3 != %4 in %5")
                                                           .arg(sum)
                                                           .arg(discount)
                                                           .arg(vat)
                                                           .arg(total)
                                                           .arg(doc.texts().join(u'|'))));
    QVERIFY(doc.texts().contains(AmountInWordsLine(stored)));
}

// A receipt of several pages prints its total and its amount in words once,
// on the last page; every page before says that it goes on.
inline void VerifyTotalOnTheLastPageOnly(const ReportDocument& doc, double total) {
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QVERIFY(doc.pageCount() > 1);
    const QString figure = FormatMask(total, kReceiptAmountMask);
    const QString words = AmountInWordsLine(total);
    const QString continued = QStringLiteral("มีต่อหน้าถัดไป");
    for (int p = 0; p < doc.pageCount(); ++p) {
        QStringList texts;
        for (const PlacedItem& item : doc.items(p))
            texts << item.text;
        const bool last = p + 1 == doc.pageCount();
        const QString where = QStringLiteral(" on page %1: ").arg(p + 1) + texts.join(u'|');
        QVERIFY2(texts.count(figure) == (last ? 1 : 0), qPrintable(figure + where));
        QVERIFY2(texts.count(words) == (last ? 1 : 0), qPrintable(words + where));
        QVERIFY2(texts.count(continued) == (last ? 0 : 1), qPrintable(continued + where));
    }
}

} // namespace velmora::test

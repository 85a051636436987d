// The three line listing windows as a user works them: the menu entries, the
// dates, the name choice and its row clicks, the figures the tax system
// shows, the report buttons that follow the result, the previews and the
// purchase file.
#include "export_lines.h"
#include "listing_rows.h"
#include "print/print_test_util.h"
#include "reports/purchase_export.h"
#include "reports/ui/line_listing_window.h"
#include "reports/ui/reports_windows.h"
#include "support/widget_input.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The fixed day the windows open on; the date edits show it with a Buddhist-era year, as
// 20/03/2567.
const QDate kToday(2024, 3, 20);

// Drives one LineListingWindow of the given kind opened on kToday, collecting report previews
// instead of showing them.
struct Listing {
    Listing(TempClinic& clinic, ListingKind kind) : window(clinic.ctx, kind, kToday) {
        window.setPreview([this](const ReportDocument& d) { previews.append(d); });
        window.show();
    }
    void setPeriod(const QString& from, const QString& to) {
        TypeText(Child<QLineEdit>(&window, "fromDateEdit"), from);
        TypeText(Child<QLineEdit>(&window, "toDateEdit"), to);
    }
    // Lists the seeded month.
    bool processMarch() {
        // Sets the seeded month as the period, clicks processButton and returns ClickButton's
        // result.
        setPeriod(QStringLiteral("01/03/2567"), QStringLiteral("31/03/2567"));
        return ClickButton(&window, QStringLiteral("processButton"));
    }
    // Reads column c of rowsTable's model as text, row by row.
    QStringList column(int c) {
        QStringList out;
        const QAbstractItemModel* m = Child<QTableView>(&window, "rowsTable")->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    // Clicks the center of the row's first cell in the viewport, so that the window's own click
    // handling runs.
    void clickRow(int row) {
        auto* grid = Child<QTableView>(&window, "rowsTable");
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    bool visible(const char* name) { return Child<QWidget>(&window, name)->isVisible(); }
    QString label(const char* name) { return Child<QLabel>(&window, name)->text(); }

    LineListingWindow window;
    QList<ReportDocument> previews;
};

// Joins the texts of one band across every page, for reports long enough to split.
QStringList AllTexts(const ReportDocument& d, BandKind band) {
    QStringList out;
    for (int page = 0; page < d.pageCount(); ++page)
        out += BandTexts(d, page, band);
    return out;
}

} // namespace

class TestLineListingWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuEntriesOpenTheListings_data();
    void menuEntriesOpenTheListings();
    void opensOnTodayWithReportsHidden();
    void figuresFollowTaxSystem_data();
    void figuresFollowTaxSystem();
    void oneNameChoiceAndRowClicks_data();
    void oneNameChoiceAndRowClicks();
    void emptyResultHidesReportsAgain();
    void purchaseReportsAndExport();
};

void TestLineListingWindows::menuEntriesOpenTheListings_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::newRow("by animal") << "useByAnimalAction"
                               << "Trsale"
                               << "รายการใช้ - จำหน่าย";
    QTest::newRow("by drug") << "useByDrugAction"
                             << "Trdrug"
                             << "รายงานการใช้ - จำหน่ายยา - เวชภัณฑ์ โดยชื่อยา";
    QTest::newRow("purchases") << "purchasesAction"
                               << "Trbuy_sale_lod"
                               << "รายการซื้อ-นำเข้า";
}

void TestLineListingWindows::menuEntriesOpenTheListings() {
    QFETCH(QString, entry);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    TempClinic clinic;
    WindowRegistry registry;
    AddReportsWindows(registry);
    // AddReportsWindows registers each listing under its menu action name. The stored factory
    // builds the window and the unique_ptr owns it.
    QVERIFY(registry.contains(entry));
    const std::unique_ptr<QWidget> window(registry.value(entry)(clinic.ctx));
    QCOMPARE(window->objectName(), form);
    QCOMPARE(window->windowTitle(), caption);
}

void TestLineListingWindows::opensOnTodayWithReportsHidden() {
    TempClinic clinic;
    Listing sales(clinic, ListingKind::ByName);
    QCOMPARE(Child<QLineEdit>(&sales.window, "fromDateEdit")->text(), QStringLiteral("20/03/2567"));
    QCOMPARE(Child<QLineEdit>(&sales.window, "toDateEdit")->text(), QStringLiteral("20/03/2567"));
    // The report buttons stay hidden until a listing has rows.
    QVERIFY(!sales.visible("report1Button"));
    QVERIFY(!sales.visible("report2Button"));
    QVERIFY(Child<QRadioButton>(&sales.window, "allNamesRadio")->isChecked());
    QVERIFY(!sales.visible("nameEdit"));

    Listing purchases(clinic, ListingKind::Purchases);
    QVERIFY(!purchases.visible("summary1Button"));
    QVERIFY(!IsEnabled(&purchases.window, "exportButton"));
    // The purchases kind has no one-name choice at all.
    QVERIFY(!purchases.window.findChild<QRadioButton*>(QStringLiteral("oneNameRadio")));
    // The end date stays where it is when the start moves.
    TypeText(Child<QLineEdit>(&purchases.window, "fromDateEdit"), QStringLiteral("01/02/2567"));
    QCOMPARE(Child<QLineEdit>(&purchases.window, "toDateEdit")->text(),
             QStringLiteral("20/03/2567"));
}

void TestLineListingWindows::figuresFollowTaxSystem_data() {
    QTest::addColumn<QString>("taxSystem");
    QTest::addColumn<QStringList>("vouchers");
    QTest::addColumn<QStringList>("figures"); // total, discount, after discount, tax, net
    // Tax system 0 lists VM011 tickets, one of them with two lines, and its tax figure is blank.
    // Tax system 1 lists only VM012000002, where 7.00 on 100.00 gives 107.00 net and both discount
    // figures are blank.
    QTest::newRow("flat rate") << "0" << QStringList{"VM011000001", "VM011000001", "VM011000003"}
                               << QStringList{"277.00", "32.00", "246.89", "", "246.89"};
    QTest::newRow("value added") << "1" << QStringList{"VM012000002"}
                                 << QStringList{"100.00", "", "", "7.00", "107.00"};
}

void TestLineListingWindows::figuresFollowTaxSystem() {
    QFETCH(QString, taxSystem);
    QFETCH(QStringList, vouchers);
    QFETCH(QStringList, figures);
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    // The tax system is set on the session before the window is built.
    clinic.session.tax_system = taxSystem;
    Listing w(clinic, ListingKind::ByName);
    QVERIFY(w.processMarch());
    QCOMPARE(w.column(0), vouchers);
    QStringList shown;
    for (const char* name : {"total", "discount", "afterDiscount", "tax", "net"}) {
        const QByteArray caption = QByteArray(name) + "Caption";
        const QByteArray value = QByteArray(name) + "Label";
        // Each figure's caption and value are shown or hidden together, and a hidden value is
        // recorded as an empty string.
        QCOMPARE(w.visible(caption.constData()), w.visible(value.constData()));
        shown << (w.visible(value.constData()) ? w.label(value.constData()) : QString());
    }
    QCOMPARE(shown, figures);
    QVERIFY(w.visible("report1Button"));
    QVERIFY(ClickButton(&w.window, "report2Button"));
    QCOMPARE(w.previews.size(), 1);
    // The second report prints landscape, and only tax system 1 puts the tax caption in its
    // summary.
    QCOMPARE(w.previews[0].pageSizeMm().width() > w.previews[0].pageSizeMm().height(), true);
    QCOMPARE(AllTexts(w.previews[0], BandKind::Summary).contains(QStringLiteral("ภาษี")),
             taxSystem == QLatin1String("1"));
}

void TestLineListingWindows::oneNameChoiceAndRowClicks_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("clicked"); // what a click on the third line copies
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("items");
    // In the ByName kind a row click copies the row's name and a typed name filters the listing;
    // the ByItem kind copies and filters on the item instead.
    QTest::newRow("by name") << int(ListingKind::ByName) << "ร้านสมใจ"
                             << "ข้าวปั้น" << QStringList{"ยาฆ่าเชื้อ", "ค่าตรวจ"};
    QTest::newRow("by drug") << int(ListingKind::ByItem) << "อาหารแมว"
                             << "ค่าตรวจ" << QStringList{"ค่าตรวจ"};
}

void TestLineListingWindows::oneNameChoiceAndRowClicks() {
    QFETCH(int, kind);
    QFETCH(QString, clicked);
    QFETCH(QString, typed);
    QFETCH(QStringList, items);
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    clinic.session.tax_system = QStringLiteral("0");
    Listing w(clinic, ListingKind(kind));
    QVERIFY(w.processMarch());
    auto* name = Child<QLineEdit>(&w.window, "nameEdit");

    // Choosing one name shows the name edit, empty, and a click on the third row fills it.
    QTest::mouseClick(Child<QRadioButton>(&w.window, "oneNameRadio"), Qt::LeftButton);
    QVERIFY(name->isVisible());
    QVERIFY(name->text().isEmpty());
    w.clickRow(2);
    QCOMPARE(name->text(), clicked);

    TypeText(name, typed);
    QVERIFY(ClickButton(&w.window, "processButton"));
    QCOMPARE(w.column(3), items);
    // Only the discount of the ticket listed, though the month has 32.00.
    QCOMPARE(w.label("discountLabel"), QStringLiteral("5.00"));

    // Back on all names the edit is hidden and cleared, and row clicks no longer copy into it.
    QTest::mouseClick(Child<QRadioButton>(&w.window, "allNamesRadio"), Qt::LeftButton);
    QVERIFY(!name->isVisible());
    w.clickRow(0);
    QVERIFY(name->text().isEmpty());
}

void TestLineListingWindows::emptyResultHidesReportsAgain() {
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    clinic.session.tax_system = QStringLiteral("0");
    Listing w(clinic, ListingKind::Purchases);
    QVERIFY(w.processMarch());
    QVERIFY(w.visible("summary2Button"));
    QVERIFY(IsEnabled(&w.window, "exportButton"));

    // A month with no purchases empties the result, hides every report button, disables export
    // again and shows a net of 0.00.
    w.setPeriod(QStringLiteral("01/04/2567"), QStringLiteral("30/04/2567"));
    QVERIFY(ClickButton(&w.window, "processButton"));
    QVERIFY(w.column(0).isEmpty());
    for (const char* b : {"report1Button", "report2Button", "summary1Button", "summary2Button"})
        QVERIFY2(!w.visible(b), b);
    QVERIFY(!IsEnabled(&w.window, "exportButton"));
    QCOMPARE(w.label("netLabel"), QStringLiteral("0.00"));
}

void TestLineListingWindows::purchaseReportsAndExport() {
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    clinic.session.tax_system = QStringLiteral("0");
    Listing w(clinic, ListingKind::Purchases);
    QVERIFY(w.processMarch());
    // Column 2 keeps the lines grouped as S01, S01, S02, S02, and column 7 holds each line's
    // amount.
    QCOMPARE(w.column(2), (QStringList{"S01", "S01", "S02", "S02"}));
    QCOMPARE(w.column(7), (QStringList{"51.00", "100.00", "40.00", "20.00"}));

    QVERIFY(ClickButton(&w.window, "report1Button"));
    QVERIFY(ClickButton(&w.window, "summary1Button"));
    QCOMPARE(w.previews.size(), 2);
    // The first report closes each of the two groups with its own total footer. The first summary
    // prints one footer per group and no detail rows.
    QCOMPARE(AllTexts(w.previews[0], BandKind::GroupFooter).count(QStringLiteral("รวม ")), 2);
    QCOMPARE(AllTexts(w.previews[1], BandKind::GroupFooter).count(QStringLiteral("เลขใบสำคัญ")), 2);
    QVERIFY(AllTexts(w.previews[1], BandKind::Detail).isEmpty());

    QVERIFY(ClickButton(&w.window, "exportButton"));
    // Export signals completion with exactly one dialog text.
    QCOMPARE(clinic.dialogs.texts(), QStringList{PurchaseExportDoneText()});
    const QStringList lines = ReadExportLines(clinic.session.dataFile(kPurchaseExportFile));
    QCOMPARE(lines.size(), 10);
    QVERIFY2(lines[4].contains(QStringLiteral("\"ยาถ่าย \"\"พิเศษ\"\", ชนิดเม็ด\"")),
             qPrintable(lines[4]));
}

QTEST_MAIN(TestLineListingWindows)
#include "test_line_listing_windows.moc"

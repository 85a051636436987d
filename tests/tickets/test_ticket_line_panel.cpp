/*
 * Exercises the panel where a ticket line's product, quantity and price are entered, against a
 * throwaway clinic database. Each case inserts products, receipts and issues, then builds a Panel
 * that owns a TicketStore and the shown TicketLinePanel. It drives the panel by typing, Enter,
 * radio clicks or mouse clicks, then reads the boxes or asks line() for the TicketLine a save
 * would receive. Editing a line must keep its own lot and count its own quantity as available. The
 * last case hands the panel's line to TicketPosting::saveLine, so the figure shown is the figure
 * the save allows.
 */
#include "common/ui/column_box.h"
#include "support/product_rows.h"
#include "support/ticket_fixture.h"
#include "support/widget_input.h"
#include "tickets/ticket_posting.h"
#include "tickets/ticket_store.h"
#include "tickets/ui/ticket_line_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The panel reads products only: which ticket it serves does not matter.
TicketKind Kind() {
    // Only the business type is set; the cases hand this kind to the TicketStore and never save
    // through it.
    TicketKind kind;
    kind.typeBusiness = QStringLiteral("1");
    return kind;
}

// The panel over a clinic, as a window shows it.
struct Panel {
    // Builds the store first and hands it to the panel, then applies the tax system before
    // showing, so the first product taken already uses it; the flat-rate system is the default.
    explicit Panel(TempClinic& clinic, TaxSystem system = TaxSystem::Flat)
        : store(clinic.db, Kind()),
          widget(std::make_unique<TicketLinePanel>(clinic.db, store, clinic.dialogs)) {
        widget->setTaxSystem(system);
        widget->show();
    }
    // Reads the text of the line edit the panel names `box`.
    QString text(const char* box) const { return Child<QLineEdit>(widget.get(), box)->text(); }
    // Takes a product as a user does: text typed into the search box, then Enter, which fills the
    // other boxes; typing alone only highlights, as lotFollowsTheHighlightedProduct shows.
    void find(const QString& text) {
        auto* search = Child<QLineEdit>(widget.get(), "productSearchEdit");
        TypeText(search, text);
        PressEnter(search);
    }

    // Declared before widget: members are built in declaration order and destroyed in reverse, so
    // the store exists before the panel that is given it and is destroyed after it.
    TicketStore store;
    std::unique_ptr<TicketLinePanel> widget;
};

} // namespace

class TestTicketLinePanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takenProductFillsTheBoxes_data();
    void takenProductFillsTheBoxes();
    void availableQuantityOnlyWhereStockCounts_data();
    void availableQuantityOnlyWhereStockCounts();
    void lotFollowsTheHighlightedProduct();
    void searchByName_data();
    void searchByName();
    void productDeletedMeanwhile();
    void editedLineKeepsItsOwnLotAndQuantity();
    void availableWhileEditingIsWhatTheSaveAllows_data();
    void availableWhileEditingIsWhatTheSaveAllows();
};

void TestTicketLinePanel::takenProductFillsTheBoxes_data() {
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("taxRate");
    // Under flat-rate tax the tax box shows 0 whatever the product's rate; under value added tax
    // it shows the product's rate, 7 here.
    QTest::newRow("flat-rate tax: no tax on the line")
        << int(TaxSystem::Flat) << QStringLiteral("0");
    QTest::newRow("value added tax: the product's rate")
        << int(TaxSystem::Vat) << QStringLiteral("7");
}

void TestTicketLinePanel::takenProductFillsTheBoxes() {
    QFETCH(int, system);
    QFETCH(QString, taxRate);
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, QStringLiteral("M01"), QStringLiteral("ยาลดไข้"),
                          {{QStringLiteral("pro_sprice"), 35.5},
                           {QStringLiteral("pro_unit"), QStringLiteral("เม็ด")},
                           {QStringLiteral("pro_group"), QStringLiteral("2")}}));
    Panel p(clinic, static_cast<TaxSystem>(system));
    p.widget->startAdd();
    QCOMPARE(p.widget->lineMode(), TicketMode::Add);
    // The code box takes at most 15 characters.
    QCOMPARE(ColumnLimitOf(Child<QLineEdit>(p.widget.get(), "productSearchEdit")), 15);
    // A lower-case prefix is enough: "m0" takes M01, and the box then holds the full code.
    p.find(QStringLiteral("m0"));
    QCOMPARE(p.text("productSearchEdit"), QStringLiteral("M01"));
    QCOMPARE(p.text("priceEdit"), QStringLiteral("35.5"));
    QCOMPARE(p.text("quantityEdit"), QStringLiteral("1"));
    QCOMPARE(p.text("discountEdit"), QStringLiteral("0"));
    QCOMPARE(p.text("unitEdit"), QStringLiteral("เม็ด"));
    QCOMPARE(p.text("taxRateEdit"), taxRate);
    QVERIFY(Child<QLineEdit>(p.widget.get(), "taxRateEdit")->isReadOnly());
    // After the take the focus moves to the quantity box, the next thing to type.
    QCOMPARE(p.widget->focusWidget(), Child<QWidget>(p.widget.get(), "quantityEdit"));

    TypeText(Child<QLineEdit>(p.widget.get(), "quantityEdit"), QStringLiteral("2"));
    TypeText(Child<QLineEdit>(p.widget.get(), "discountEdit"), QStringLiteral("10"));
    QString message;
    // line() gives the line a save would receive, or nothing with the refusal text left in
    // message.
    const std::optional<TicketLine> line = p.widget->line(&message);
    QVERIFY2(line, qPrintable(message));
    QCOMPARE(line->code, QStringLiteral("M01"));
    QCOMPARE(line->group, QStringLiteral("2"));
    QCOMPARE(line->qty, 2.0);
    QCOMPARE(line->discPercent, 10.0);
    // 2 × 35.5 = 71, less 10 % = 63.9, filled in by the panel.
    QCOMPARE(line->sum, 63.9);
    // No cut_stock was given when the product was inserted, and the line still carries "1".
    QCOMPARE(line->cutStock, QStringLiteral("1"));
    // In Add mode there is no edited line, so a save gives no earlier quantity back.
    QVERIFY(!p.widget->edited());
}

void TestTicketLinePanel::availableQuantityOnlyWhereStockCounts_data() {
    QTest::addColumn<QString>("cutStock");
    QTest::addColumn<QString>("available");
    QTest::newRow("counted: opening 2 + 5 received - 1 issued")
        << QStringLiteral("1") << QStringLiteral("6");
    QTest::newRow("not counted") << QStringLiteral("0") << QStringLiteral("0");
}

void TestTicketLinePanel::availableQuantityOnlyWhereStockCounts() {
    QFETCH(QString, cutStock);
    QFETCH(QString, available);
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, QStringLiteral("M01"), QStringLiteral("ยาลดไข้"),
                          {{QStringLiteral("cut_stock"), cutStock},
                           {QStringLiteral("pro_total"), 2.0},
                           {QStringLiteral("lot_default"), QStringLiteral("L1")}}));
    // Only this receipt of 5 adds to L1's 6; the two below are left out.
    QVERIFY(InsertReceipt(clinic, QStringLiteral("M01"), QStringLiteral("L1"), 5));
    // Another lot and a receipt not yet received do not count.
    QVERIFY(InsertReceipt(clinic, QStringLiteral("M01"), QStringLiteral("L2"), 50));
    // The trailing 0 is what marks this receipt as not yet received, so its 50 stay out.
    QVERIFY(InsertReceipt(clinic, QStringLiteral("M01"), QStringLiteral("L1"), 50, 0));
    QVERIFY(InsertIssue(clinic, QStringLiteral("M01"), QStringLiteral("L1"), 1));
    Panel p(clinic);
    p.widget->startAdd();
    p.find(QStringLiteral("M01"));
    // A product that does not count stock shows 0 in the box, whatever was received.
    QCOMPARE(p.text("availableEdit"), available);
}

void TestTicketLinePanel::lotFollowsTheHighlightedProduct() {
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, QStringLiteral("A01"), QStringLiteral("ก"),
                          {{QStringLiteral("lot_default"), QStringLiteral("LA")}}));
    QVERIFY(InsertProduct(clinic, QStringLiteral("B01"), QStringLiteral("ข"),
                          {{QStringLiteral("lot_default"), QStringLiteral("LB")}}));
    Panel p(clinic);
    p.widget->startAdd();
    // Typing without Enter only highlights B01; the lot label already follows the highlight.
    TypeText(Child<QLineEdit>(p.widget.get(), "productSearchEdit"), QStringLiteral("B"));
    QCOMPARE(Child<QLabel>(p.widget.get(), "lotLabel")->text(), QStringLiteral("Lot No. : LB"));
    // Highlighted is not taken.
    QString message;
    QVERIFY(!p.widget->line(&message));
    QCOMPARE(message, ticket_text::kNoProduct);
}

void TestTicketLinePanel::searchByName_data() {
    QTest::addColumn<bool>("typed");
    QTest::newRow("part of the name typed") << true;
    // Nothing typed: the box was empty and the save refused the line.
    QTest::newRow("clicked in the list") << false;
}

// The box must end up holding the product code, not the name, whether the name was typed or its
// row clicked.
void TestTicketLinePanel::searchByName() {
    QFETCH(bool, typed);
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, QStringLiteral("A01"), QStringLiteral("วัคซีนพิษสุนัขบ้า")));
    QVERIFY(InsertProduct(clinic, QStringLiteral("B01"), QStringLiteral("ยาถ่ายพยาธิ")));
    Panel p(clinic);
    p.widget->startAdd();
    // Switches the search to names, so the typed text is matched as part of a name.
    Child<QRadioButton>(p.widget.get(), "productByNameRadio")->click();
    if (typed) {
        p.find(QStringLiteral("วัค"));
    } else {
        auto* list = Child<QTableView>(p.widget.get(), "productsTable");
        // Column 1 holds the name; the compare guards the click against a different row order.
        const QModelIndex second = list->model()->index(1, 1);
        QCOMPARE(second.data().toString(), QStringLiteral("วัคซีนพิษสุนัขบ้า"));
        // Clicks the centre of that cell on the viewport, as a mouse would, so the panel's own
        // click handling takes the product.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    }
    // The box holds the code the save takes.
    QCOMPARE(p.text("productSearchEdit"), QStringLiteral("A01"));
    QString message;
    const std::optional<TicketLine> line = p.widget->line(&message);
    QVERIFY2(line, qPrintable(message));
    QCOMPARE(line->code, QStringLiteral("A01"));
}

// The product vanishes between startAdd and the take: the panel shows the kProductGone dialog and
// takes nothing.
void TestTicketLinePanel::productDeletedMeanwhile() {
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, QStringLiteral("M01"), QStringLiteral("ยาลดไข้")));
    Panel p(clinic);
    p.widget->startAdd();
    QVERIFY(clinic.exec(QStringLiteral("delete from product")));
    p.find(QStringLiteral("M01"));
    QCOMPARE(clinic.dialogs.texts(), QStringList{ticket_text::kProductGone});
    QString message;
    QVERIFY(!p.widget->line(&message));
    QCOMPARE(message, ticket_text::kNoProduct);
}

// Starting an edit must show the line's stored lot, name and quantity even though the product's
// default lot has moved to NEW, while the group comes from the product row.
void TestTicketLinePanel::editedLineKeepsItsOwnLotAndQuantity() {
    TempClinic clinic;
    // The register's lot moved on since the line was written.
    QVERIFY(InsertProduct(clinic, QStringLiteral("M01"), QStringLiteral("ยาลดไข้"),
                          {{QStringLiteral("lot_default"), QStringLiteral("NEW")},
                           {QStringLiteral("pro_group"), QStringLiteral("3")}}));
    QVERIFY(InsertReceipt(clinic, QStringLiteral("M01"), QStringLiteral("OLD"), 10));
    QVERIFY(InsertIssue(clinic, QStringLiteral("M01"), QStringLiteral("OLD"), 4));
    // A line as loaded from a visit, with id 7 and stock already posted (stkPost 1), so its own 4
    // count as available while it is edited.
    TicketLine line;
    line.id = 7;
    line.code = QStringLiteral("M01");
    line.name = QStringLiteral("ยาลดไข้ (เดิม)");
    line.lot = QStringLiteral("OLD");
    line.unit = QStringLiteral("ขวด");
    line.qty = 4;
    line.price = 20;
    line.cutStock = QStringLiteral("1");
    line.stkPost = 1;
    Panel p(clinic);
    p.widget->startEdit(line);
    QCOMPARE(p.widget->lineMode(), TicketMode::Edit);
    // 10 - 4 left, plus the line's own 4.
    QCOMPARE(p.text("availableEdit"), QStringLiteral("10"));
    QCOMPARE(Child<QLabel>(p.widget.get(), "lotLabel")->text(), QStringLiteral("Lot No. : OLD"));
    // The quantity box shows the line's own 4, not the 1 a fresh take fills in.
    QCOMPARE(p.text("quantityEdit"), QStringLiteral("4"));
    QString message;
    const std::optional<TicketLine> read = p.widget->line(&message);
    QVERIFY2(read, qPrintable(message));
    QCOMPARE(read->lot, QStringLiteral("OLD"));
    QCOMPARE(read->name, QStringLiteral("ยาลดไข้ (เดิม)"));
    // The line set no group; 3 comes from the product row.
    QCOMPARE(read->group, QStringLiteral("3"));
    QCOMPARE(read->id, qint64(7));
    // edited() carries the quantity and lot as they were when the edit started; saveLine takes it
    // to count that quantity as available again.
    const std::optional<EditedLine> edited = p.widget->edited();
    QVERIFY(edited);
    QCOMPARE(edited->qty, 4.0);
    QCOMPARE(edited->lot, QStringLiteral("OLD"));
}

void TestTicketLinePanel::availableWhileEditingIsWhatTheSaveAllows_data() {
    QTest::addColumn<double>("stkPost");
    QTest::newRow("the line took stock: its own 4 come back") << 1.0;
    QTest::newRow("the line was written before the product counted stock") << 0.0;
}

// The figure shown while editing must equal what saveLine then allows: in both rows 11 is refused
// and 10 accepted.
void TestTicketLinePanel::availableWhileEditingIsWhatTheSaveAllows() {
    QFETCH(double, stkPost);
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, QStringLiteral("M01"), QStringLiteral("ยาลดไข้"),
                          {{QStringLiteral("lot_default"), QStringLiteral("L1")}}));
    QVERIFY(InsertReceipt(clinic, QStringLiteral("M01"), QStringLiteral("L1"), 10));
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000001"), QStringLiteral("1"),
                         QStringLiteral("A001"), QStringLiteral("โบ้")));
    // An issue of 4 from L1 on the visit, its stk_post from the row: 1 when it took stock, 0 when
    // it did not. With 0 the 4 were never subtracted, so none are added back, and the box still
    // shows 10.
    QVERIFY(InsertIssue(clinic, QStringLiteral("M01"), QStringLiteral("L1"), 4, stkPost));
    QList<TicketLine> lines;
    QString error;
    QVERIFY(TicketStore(clinic.db, VisitTicketKind())
                .loadLines(QStringLiteral("CLN01000001"), &lines, &error));
    QCOMPARE(lines.size(), 1);
    TicketSettings settings;
    QVERIFY(LoadTicketSettings(clinic.db, &settings, &error));
    // Settings come from the clinic, so the save uses the same tax system and series as the
    // panel's database.
    TicketPosting posting(clinic.db, VisitTicketKind(), settings);

    Panel p(clinic);
    p.widget->startEdit(lines.first());
    // 10 received, less the line where it took them, plus them back.
    QCOMPARE(p.text("availableEdit"), QStringLiteral("10"));
    // Taking the same product again shows the same.
    p.find(QStringLiteral("M01"));
    QCOMPARE(p.text("availableEdit"), QStringLiteral("10"));
    auto* qty = Child<QLineEdit>(p.widget.get(), "quantityEdit");
    QString message;
    // One more than the panel shows: the save must refuse it as short.
    TypeText(qty, QStringLiteral("11"));
    std::optional<TicketLine> line = p.widget->line(&message);
    QVERIFY2(line, qPrintable(message));
    QCOMPARE(posting.saveLine(QStringLiteral("CLN01000001"), *line, p.widget->edited()).message,
             ticket_text::kShort);
    // Exactly the figure shown, accepted once edited() gives the line's own quantity back where it
    // had taken stock.
    TypeText(qty, QStringLiteral("10"));
    line = p.widget->line(&message);
    QVERIFY2(line, qPrintable(message));
    const PostingResult saved =
        posting.saveLine(QStringLiteral("CLN01000001"), *line, p.widget->edited());
    QVERIFY2(saved.ok, qPrintable(saved.message));
}

// QTEST_MAIN rather than the GUI-less form, since the panel is a shown widget.
QTEST_MAIN(TestTicketLinePanel)
#include "test_ticket_line_panel.moc"

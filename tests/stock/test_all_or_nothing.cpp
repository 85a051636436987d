// Saves that write more than one row keep all of them or none: a failure
// forced after the first write (the line, the deleted row) leaves every
// table as it was before the save, on either engine.

#include "app/voucher_check.h"
#include "stock_desk.h"
#include "tickets/ticket_posting.h"
#include "tickets/ticket_store.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// One clinic with a visit holding a line and a lab result, an empty visit
// with a lab result, a receipt with a line, an empty receipt, and the
// voucher counters on the last of each.
struct Clinic : StockDesk {
    QString visit, emptyVisit, receipt, emptyReceipt;

    Clinic() {
        clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000000'"));
        clinic.exec(QStringLiteral(
            "insert into maker (mak_no, mak_name, mak_com) values ('D1', 'หมอสมชาย', 20)"));
        InsertProduct(clinic, QStringLiteral("FEE"), QStringLiteral("ค่าตรวจ"),
                      {{QStringLiteral("cut_stock"), QStringLiteral("0")}});
        InsertProduct(clinic, QStringLiteral("P1"), QStringLiteral("อะม็อกซี่"),
                      {{QStringLiteral("pro_total"), 3.0}});
        TicketPosting tickets = ticketPosting();
        visit = tickets.saveHeader(true, visitHeader()).servNo;
        emptyVisit = tickets.saveHeader(true, visitHeader()).servNo;
        if (!tickets.saveLine(visit, ticketLine(2), {}).ok)
            qWarning("the visit's line was not saved");
        for (const QString& n : {visit, emptyVisit})
            clinic.exec(QStringLiteral("insert into lap (serv_no, lap_for) values (:s, 'CBC')"),
                        {{QStringLiteral("s"), n}});
        receipt = addReceipt();
        emptyReceipt = addReceipt();
        addLine(receipt, entry(QStringLiteral("P1"), QStringLiteral("L1"), 4));
    }

    TicketPosting ticketPosting() {
        TicketSettings settings;
        QString error;
        if (!LoadTicketSettings(clinic.db, &settings, &error))
            qWarning("%s", qPrintable(error));
        return TicketPosting(clinic.db, VisitTicketKind(), settings);
    }
    static TicketHeader visitHeader() {
        TicketHeader h;
        h.date = QStringLiteral("15/06/2567");
        h.dueDate = h.date;
        h.custNo = QStringLiteral("00042");
        h.custName = QStringLiteral("ถุงทอง");
        h.credit = QStringLiteral("สด");
        h.seller = QStringLiteral("หมอสมชาย");
        return h;
    }
    static TicketLine ticketLine(double qty) {
        TicketLine l;
        l.code = QStringLiteral("FEE");
        l.name = l.code;
        l.qty = qty;
        l.price = 150;
        l.unit = QStringLiteral("ครั้ง");
        return l;
    }
    qint64 visitLineId() {
        QList<TicketLine> lines;
        QString error;
        TicketStore(clinic.db, VisitTicketKind()).loadLines(visit, &lines, &error);
        return lines.isEmpty() ? 0 : lines.first().id;
    }

    // Every table a save may touch, as text.
    QStringList picture() {
        QStringList all;
        const QList<QPair<QString, QString>> tables = {
            {"service", "serv_no"}, {"service1", "auto"},  {"lap", "serv_no"}, {"order0", "inv_no"},
            {"order1", "auto"},     {"product", "pro_no"}, {"que", "que_no"}};
        for (const auto& [table, order] : tables)
            all << table << TableText(clinic, table, order);
        return all;
    }
};

// A posting's outcome: whether it saved, and the engine's text when not.
template <typename Result> void Take(const Result& r, bool* ok, QString* error) {
    *ok = r.ok;
    *error = r.error;
}

enum class Save {
    TicketLineAdd,
    TicketLineEdit,
    TicketDelete,
    ReceiptLineAdd,
    ReceiptLineEdit,
    ReceiptDelete,
    CounterRebuild
};

} // namespace

Q_DECLARE_METATYPE(Save)

class TestAllOrNothing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFailureAfterTheFirstWriteLeavesNothing_data();
    void aFailureAfterTheFirstWriteLeavesNothing();
};

void TestAllOrNothing::aFailureAfterTheFirstWriteLeavesNothing_data() {
    QTest::addColumn<Save>("save");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    // The refused write comes after the save's first one: the header's totals
    // after the line, the lab result after the visit, the counters after the
    // receipt.
    QTest::newRow("ticket line added, header totals refused") << Save::TicketLineAdd << "service"
                                                              << "update";
    QTest::newRow("ticket line edited, header totals refused") << Save::TicketLineEdit << "service"
                                                               << "update";
    QTest::newRow("ticket deleted, its lab result refused") << Save::TicketDelete << "lap"
                                                            << "delete";
    QTest::newRow("receipt line added, header totals refused") << Save::ReceiptLineAdd << "order0"
                                                               << "update";
    QTest::newRow("receipt line edited, header totals refused") << Save::ReceiptLineEdit << "order0"
                                                                << "update";
    QTest::newRow("receipt deleted, counters refused") << Save::ReceiptDelete << "que"
                                                       << "update";
    QTest::newRow("counters rebuilt, their row refused") << Save::CounterRebuild << "que"
                                                         << "update";
}

void TestAllOrNothing::aFailureAfterTheFirstWriteLeavesNothing() {
    QFETCH(Save, save);
    QFETCH(QString, table);
    QFETCH(QString, event);
    Clinic c;
    QVERIFY2(c.clinic.isValid(), qPrintable(c.clinic.error()));
    QVERIFY(!c.visit.isEmpty() && !c.emptyVisit.isEmpty() && !c.receipt.isEmpty() &&
            !c.emptyReceipt.isEmpty());
    // The counters behind the highest stored numbers, so a rebuild would change them.
    QVERIFY(c.clinic.exec(
        QStringLiteral("update que set que_srv_n = 'CLN01000009', que_ord_n = 'AB013000009'")));
    const qint64 receiptLine =
        c.clinic.scalar(QStringLiteral("select max(auto) from order1")).toLongLong();
    const qint64 visitLine = c.visitLineId();
    QVERIFY(receiptLine > 0 && visitLine > 0);
    const QStringList before = c.picture();
    QVERIFY(RefuseRowChanges(c.clinic, table, event));

    bool ok = true;
    QString error;
    switch (save) {
    case Save::TicketLineAdd:
    case Save::TicketLineEdit: {
        const std::optional<EditedLine> edited =
            save == Save::TicketLineAdd ? std::nullopt
                                        : std::optional<EditedLine>(EditedLine{
                                              visitLine, QStringLiteral("FEE"), QString(), 2});
        Take(c.ticketPosting().saveLine(c.visit, Clinic::ticketLine(5), edited), &ok, &error);
        break;
    }
    case Save::TicketDelete:
        Take(c.ticketPosting().deleteTicket(c.emptyVisit), &ok, &error);
        break;
    case Save::ReceiptLineAdd:
    case Save::ReceiptLineEdit: {
        Take(c.lines().saveLine(
                 c.receipt,
                 StockDesk::entry(
                     QStringLiteral("P1"),
                     save == Save::ReceiptLineAdd ? QStringLiteral("L2") : QStringLiteral("L1"), 7),
                 save == Save::ReceiptLineAdd ? std::nullopt : std::optional<qint64>(receiptLine),
                 false, LineEditAuthority(1)),
             &ok, &error);
        break;
    }
    case Save::ReceiptDelete:
        Take(c.posting().deleteReceipt(c.emptyReceipt), &ok, &error);
        break;
    case Save::CounterRebuild: {
        VoucherSeriesSet heads, counters;
        QVERIFY(LoadSeriesHeads(c.clinic.db, &heads, &error));
        ok = RebuildVoucherCounters(c.clinic.db, heads, &counters, &error);
        break;
    }
    }
    QVERIFY(!ok);
    // The refusal is the forced one, reached after the save's first write.
    QVERIFY2(error.contains(QStringLiteral("refused")), qPrintable(error));
    QVERIFY(!c.clinic.db.inTransaction());
    QCOMPARE(c.picture(), before);
}

QTEST_GUILESS_MAIN(TestAllOrNothing)
#include "test_all_or_nothing.moc"

/*
 * Checks that the visit window survives a lost database connection. In the first test, each data
 * row uses one outage: a moved folder for a file database, or a connection ended by the server or
 * a restarted private server when a test server is configured. A visit, a line and an edit are
 * each typed before the outage. The failed Save must keep the typing and show the loss messages,
 * and once the connection is restored the same Save must write exactly once. The second test
 * checks that a loss met by a plain statement lets the next window open silently on a new
 * connection. ServerVariable restores VELMORA_TEST_PG, which the restart case points at its own
 * server.
 */
#include "data/connection_recovery.h"
#include "support/connection_cut.h"
#include "support/missing_tool.h"
#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/throwaway_server.h"
#include "support/widget_input.h"
#include "treatment/ui/visit_window.h"
#include "visit_test_util.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// How the connection goes while the user types.
enum class Outage { FolderAway, EndedByServer, ServerRestarted };

// Puts the test server's variable back when the test ends.
class ServerVariable {
public:
    // Saves the variable's value on construction so the destructor can put it back, even after a
    // case has pointed it at a private server.
    ServerVariable() : m_saved(qgetenv("VELMORA_TEST_PG")) {}
    ~ServerVariable() { qputenv("VELMORA_TEST_PG", m_saved); }

private:
    QByteArray m_saved;
};

// Gives the two texts expected after the first failed Save, in order. Both server outages end with
// kBack, because for them the connection comes back without the user doing anything more.
QStringList ShownAfterALoss(Outage outage) {
    // A folder still away cannot be reached again at once; the user stops
    // trying, puts it back and saves again.
    if (outage == Outage::FolderAway)
        return {connection_text::kLost, connection_text::kRetry};
    return {connection_text::kLost, connection_text::kBack};
}

} // namespace

class TestVisitReconnect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSameSaveWorksAfterTheConnectionIsBack_data();
    void theSameSaveWorksAfterTheConnectionIsBack();
    void anotherWindowOpensAfterALoss();
};

// Which rows exist depends on TestServerText(): when it is empty only the file case runs,
// otherwise only the two server cases run, so a run never mixes them.
void TestVisitReconnect::theSameSaveWorksAfterTheConnectionIsBack_data() {
    QTest::addColumn<Outage>("outage");
    if (TestServerText().isEmpty()) {
        QTest::newRow("the file's folder moved away") << Outage::FolderAway;
        return;
    }
    QTest::newRow("the connection ended by the server") << Outage::EndedByServer;
    QTest::newRow("the server restarted") << Outage::ServerRestarted;
}

// The user types a visit, the connection goes, Save says so and reconnects;
// the boxes keep what was typed and the same Save stores the visit once.
// Then the same for a line typed in the line panel, and for an edit.
void TestVisitReconnect::theSameSaveWorksAfterTheConnectionIsBack() {
    QFETCH(Outage, outage);
    // Declared first, so it is destroyed last, after the clinic and the private server are gone.
    const ServerVariable variable;
    // Constructed in every case but started only for ServerRestarted, which is also the only case
    // whose loseTheConnection calls restart.
    ThrowawayServer ownServer;
    if (outage == Outage::ServerRestarted) {
        // A server of this test alone: the shared one stays up for the others.
        QString error;
        bool missing = false;
        // A missing server tool is passed to VELMORA_MISSING_TOOL first; any other start failure
        // fails the test with the server's error.
        if (!ownServer.start(&error, &missing)) {
            if (missing)
                VELMORA_MISSING_TOOL(error);
            QFAIL(qPrintable(error));
        }
        // Set before the clinic below is created, so the clinic is made while the variable holds
        // this server's connection text.
        qputenv("VELMORA_TEST_PG", ownServer.connectionText().toUtf8());
    }
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000001'")));
    // F01 costs 200 and has cut_stock "0"; the line saved later has quantity 2, which is where the
    // visit total of 400.0 comes from.
    QVERIFY(InsertProduct(clinic, QStringLiteral("F01"), QStringLiteral("ค่าตรวจ"),
                          {{QStringLiteral("cut_stock"), QStringLiteral("0")},
                           {QStringLiteral("pro_sprice"), 200.0}}));
    ConnectionCut cut(clinic);
    // The same cut object is used for every outage, and answerAndComeBack always calls
    // cut.restore, even after a restart. A failed QVERIFY inside a lambda returns only from the
    // lambda, so the test is marked failed and goes on.
    const auto loseTheConnection = [&] {
        QString error;
        const bool done =
            outage == Outage::ServerRestarted ? ownServer.restart(&error) : cut.cut(&error);
        QVERIFY2(done, qPrintable(error));
    };
    // Requires exactly the two expected texts and no unexpected dialog. It then clears the list,
    // so each later isEmpty check sees only dialogs raised by the second Save.
    const auto answerAndComeBack = [&] {
        QCOMPARE(clinic.dialogs.texts(), ShownAfterALoss(outage));
        QCOMPARE(clinic.dialogs.unexpected, 0);
        clinic.dialogs.clear();
        QString error;
        QVERIFY2(cut.restore(&error), qPrintable(error));
    };
    auto w = OpenVisitWindow(clinic);

    // Starts a new visit and picks an animal by searching "มะ" and pressing Enter; the checks
    // below expect that choice to fill in A002.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    auto* search = Child<QLineEdit>(w.get(), "animalSearchEdit");
    TypeText(search, QStringLiteral("มะ"));
    PressEnter(search);
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalOkButton")));
    Child<QComboBox>(w.get(), "doctorCombo")->setCurrentIndex(0);
    const QString damage = QStringLiteral("ซึม ไม่กินอาหาร");
    TypeText(Child<QLineEdit>(w.get(), "damageEdit"), damage);
    loseTheConnection();
    // The answer is queued before the click because the retry question comes up during Save;
    // answering false ends the retrying.
    if (outage == Outage::FolderAway)
        clinic.dialogs.answerQuestions({false});
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // A failed Save must leave the window in add mode with the animal code and the damage text
    // still in their boxes.
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    QCOMPARE(Child<QLineEdit>(w.get(), "animalCodeEdit")->text(), QStringLiteral("A002"));
    QCOMPARE(Child<QLineEdit>(w.get(), "damageEdit")->text(), damage);
    answerAndComeBack();
    // After the connection is back the same click saves with no dialog. CLN01000002 follows the
    // seeded CLN01000001, and the service table now has 2 rows (the seeded one plus this one), so
    // the visit was stored once.
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    const QString visit = QStringLiteral("CLN01000002");
    QCOMPARE(ShownNumber(w.get()), visit);
    QCOMPARE(RowCount(clinic, QStringLiteral("service")), 2);
    QCOMPARE(Column(clinic, QStringLiteral("service"), visit, QStringLiteral("damage"),
                    QStringLiteral("serv_no")),
             QVariant(damage));

    // The same outage and retry are repeated for a line: product F01 with quantity 2, typed in the
    // line panel of the visit just saved.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addLineButton")));
    auto* product = Child<QLineEdit>(w.get(), "productSearchEdit");
    TypeText(product, QStringLiteral("F01"));
    PressEnter(product);
    TypeText(Child<QLineEdit>(w.get(), "quantityEdit"), QStringLiteral("2"));
    loseTheConnection();
    if (outage == Outage::FolderAway)
        clinic.dialogs.answerQuestions({false});
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    // The failed line save keeps the panel open with its quantity, so the retry needs no typing.
    QVERIFY(Child<QWidget>(w.get(), "linePanel")->isVisible());
    QCOMPARE(Child<QLineEdit>(w.get(), "quantityEdit")->text(), QStringLiteral("2"));
    answerAndComeBack();
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QVERIFY(!Child<QWidget>(w.get(), "linePanel")->isVisible());
    // Exactly one service1 row exists for the visit, and the stored total is 400.0, which is 2 ×
    // 200.
    QCOMPARE(GridColumn(w.get(), 0), QStringList{QStringLiteral("F01")});
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select count(*) from service1 where serv_no = :n"),
                         {{QStringLiteral("n"), visit}})
                 .toInt(),
             1);
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select total from service where serv_no = :n"),
                         {{QStringLiteral("n"), visit}})
                 .toDouble(),
             400.0);

    // Editing the saved visit: its check reads the lines first.
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    // The third round edits the saved visit. Its check reads the lines first, so the outage is met
    // before any write.
    const QString edited = QStringLiteral("ซึม กินอาหารได้บ้าง");
    TypeText(Child<QLineEdit>(w.get(), "damageEdit"), edited);
    loseTheConnection();
    if (outage == Outage::FolderAway)
        clinic.dialogs.answerQuestions({false});
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // A failed edit save stays in edit mode with the new text; only the retry returns the window
    // to normal and stores the edited damage.
    QCOMPARE(w->modeText(), QStringLiteral("edit"));
    QCOMPARE(Child<QLineEdit>(w.get(), "damageEdit")->text(), edited);
    answerAndComeBack();
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QCOMPARE(Column(clinic, QStringLiteral("service"), visit, QStringLiteral("damage"),
                    QStringLiteral("serv_no")),
             QVariant(edited));
}

// A loss met anywhere (here a plain statement) leaves no dead program: the
// next window reads through a new connection, without a message.
void TestVisitReconnect::anotherWindowOpensAfterALoss() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001"), QStringLiteral("CLN01000002")});
    ConnectionCut cut(clinic);
    QString error;
    QVERIFY2(cut.cut(&error), qPrintable(error));
    // The update runs after the cut, so it fails, and the database then reports the connection as
    // lost; nothing in que changes.
    Query met(clinic.db, QStringLiteral("update que set que_srv_n = 'CLN01000002'"));
    QVERIFY(!met.exec());
    QVERIFY(clinic.db.connectionLost());
    // The connection is restored before any window opens; the new window must show no dialog and
    // read both seeded visits.
    QVERIFY2(cut.restore(&error), qPrintable(error));
    auto w = OpenVisitWindow(clinic);
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000002"));
    QCOMPARE(Browsed(w.get()), (QStringList{"CLN01000001", "CLN01000002"}));
}

// Creates the application object and runs every private slot of the test class as a test.
QTEST_MAIN(TestVisitReconnect)
#include "test_visit_reconnect.moc"

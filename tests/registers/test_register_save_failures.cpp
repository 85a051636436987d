// A register save the database refuses: the Thai text by the failure's
// kind, the engine's words only in the details, nothing written, and the
// window still in add with what was typed, so the same save goes through
// once the cause is gone.
#include "data/failure_report.h"
#include "registers/register_types.h"
#include "registers/ui/customer_window.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The three ways the test makes the database refuse the save; each data row picks one.
enum class Cause { Lock, ReadOnly, Trigger };

} // namespace

Q_DECLARE_METATYPE(Cause)
Q_DECLARE_METATYPE(velmora::FailureKind)

class TestRegisterSaveFailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveTellsTheCause_data();
    void saveTellsTheCause();
};

// Each row pairs a cause with the FailureKind whose text the dialog must show; a trigger's refusal
// is expected to fall under Other, not a kind of its own.
void TestRegisterSaveFailures::saveTellsTheCause_data() {
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<FailureKind>("kind");
    QTest::newRow("another computer's lock") << Cause::Lock << FailureKind::Locked;
    QTest::newRow("read-only") << Cause::ReadOnly << FailureKind::ReadOnly;
    QTest::newRow("refused by the database") << Cause::Trigger << FailureKind::Other;
}

void TestRegisterSaveFailures::saveTellsTheCause() {
    QFETCH(Cause, cause);
    QFETCH(FailureKind, kind);
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    clinic.db.setLogFolder(clinic.dataFolder());
    const int before = RowCount(clinic, QStringLiteral("customer"));
    auto w = std::make_unique<CustomerWindow>(clinic.ctx);
    w->show();
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("B002"));
    TypeText(Child<QLineEdit>(w.get(), "nameEdit"), QStringLiteral("คลินิกบี จำกัด"));

    // A second connection under its own name; in the lock case it opens the same database and
    // holds a write transaction open.
    Database other(UniqueConnectionName());
    QString error;
    std::function<void()> undo;
    switch (cause) {
    case Cause::Lock:
        QVERIFY2(OpenTestDatabase(other, clinic.target(), &error), qPrintable(error));
        QVERIFY2(other.beginWrite(&error), qPrintable(error));
        // A short busy timeout keeps the save from waiting long on the other connection's lock
        // before it fails.
        clinic.db.setBusyTimeout(200);
        // The lambdas capture by reference; other, error and clinic all live until the function
        // ends, after undo() has run.
        undo = [&] { other.rollback(); };
        break;
    case Cause::ReadOnly:
        QVERIFY(MakeReadOnly(clinic));
        undo = [&] { QVERIFY2(MakeWritableAgain(clinic, &error), qPrintable(error)); };
        break;
    case Cause::Trigger:
        QVERIFY(RefuseRowChanges(clinic, QStringLiteral("customer"), QStringLiteral("insert")));
        undo = [&] {
            QVERIFY(AllowRowChanges(clinic, QStringLiteral("customer"), QStringLiteral("insert")));
        };
        break;
    }
    // Stops before the save when any failure has been recorded so far, so no save runs against a
    // cause that was not set up.
    if (QTest::currentTestFailed())
        return;

    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.size() == 1, qPrintable(clinic.dialogs.texts().join(u'|')));
    const auto shown = clinic.dialogs.shown.first();
    QCOMPARE(shown.kind, QStringLiteral("failure"));
    // The shown text depends only on the kind and the register's failure message, never on the
    // engine's wording.
    QCOMPARE(shown.text, FailureText(kind, RegisterConfig().failureMessage));
    // The first line of the details stands for the engine's own words; it must be non-empty and
    // must not appear in the text the user reads.
    const QString engineWords = shown.details.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!engineWords.isEmpty() && !shown.text.contains(engineWords),
             qPrintable(shown.details));
    QVERIFY(QFile::exists(clinic.dataFolder() + QLatin1Char('/') + FailureLogName()));

    // Still adding, with what was typed; the same save works once the cause is gone.
    QVERIFY(IsEnabled(w.get(), "saveButton"));
    QCOMPARE(Child<QLineEdit>(w.get(), "nameEdit")->text(), QStringLiteral("คลินิกบี จำกัด"));
    // Removing the cause before counting shows that the refused save left the table as it was.
    undo();
    QCOMPARE(RowCount(clinic, QStringLiteral("customer")), before);
    // Clearing the recorded dialogs lets the next check see only what the retry shows.
    clinic.dialogs.clear();
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    // The retry with the same typed values writes exactly one row, and the disabled save button
    // shows the window has left add.
    QCOMPARE(RowCount(clinic, QStringLiteral("customer")), before + 1);
    QVERIFY(!IsEnabled(w.get(), "saveButton"));
}

QTEST_MAIN(TestRegisterSaveFailures)
#include "test_register_save_failures.moc"

/*
 * Checks the lookup helpers the visit window relies on, each against its own TempClinic database
 * seeded through the support helpers. It covers the animal list and its find by beginning for each
 * search kind, reading one animal's visit fields, the age shown for a birth date, the disease
 * list's order and find, and which picture file is loaded for an animal. Slots ending in _data
 * only add rows; QtTest runs the matching slot once per row, fetching each column by name.
 */
#include "common/thai_text.h"
#include "support/table_rows.h"
#include "support/ticket_fixture.h"
#include "treatment/animal_search.h"
#include "treatment/disease_list.h"
#include "treatment/visit_animal.h"
#include "treatment/visit_pictures.h"

#include <QDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class TestVisitLookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void animalListOrderFollowsTheKind_data();
    void animalListOrderFollowsTheKind();
    void animalReadForTheVisit();
    void ageOnlyFromARealBirthDate_data();
    void ageOnlyFromARealBirthDate();
    void diseaseFoundByItsBeginning();
    void pictureOrPlaceholder_data();
    void pictureOrPlaceholder();
};

// The kind travels as an int column and is cast back to AnimalSearchKind; codes is the expected
// listing order of the three animals inserted below. The code row shows a lowercase "b" still
// finding B1, and in the owner row typing the beginning of C1's owner puts C1's animal name in the
// box, not the owner.
void TestVisitLookups::animalListOrderFollowsTheKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxText");
    QTest::newRow("code") << int(AnimalSearchKind::Code) << QStringList{"A1", "B1", "C1"}
                          << QStringLiteral("b") << QStringLiteral("B1");
    QTest::newRow("name") << int(AnimalSearchKind::Name) << QStringList{"C1", "A1", "B1"}
                          << QStringLiteral("ขา") << QStringLiteral("ขาว");
    QTest::newRow("owner") << int(AnimalSearchKind::Owner) << QStringList{"B1", "C1", "A1"}
                           << QStringLiteral("คุณข") << QStringLiteral("ก้อน");
}

void TestVisitLookups::animalListOrderFollowsTheKind() {
    QFETCH(int, kind);
    QFETCH(QStringList, codes);
    QFETCH(QString, typed);
    QFETCH(QString, boxText);
    // Codes, names and owners are chosen so that each field sorts the three animals differently,
    // which lets each kind's order tell them apart.
    TempClinic clinic;
    QVERIFY(
        InsertAnimal(clinic, QStringLiteral("A1"), QStringLiteral("ขาว"), QStringLiteral("คุณค")));
    QVERIFY(
        InsertAnimal(clinic, QStringLiteral("B1"), QStringLiteral("ดำ"), QStringLiteral("คุณก")));
    QVERIFY(
        InsertAnimal(clinic, QStringLiteral("C1"), QStringLiteral("ก้อน"), QStringLiteral("คุณข")));
    AnimalSearch search(clinic.db);
    QString error;
    QVERIFY2(search.load(static_cast<AnimalSearchKind>(kind), &error), qPrintable(error));
    QStringList listed;
    for (const AnimalRow& row : search.rows())
        listed << row.code;
    QCOMPARE(listed, codes);
    // findBeginning gives the row index of the first match in the loaded order, or -1 when nothing
    // begins with the text, as the last check shows.
    const int found = search.findBeginning(typed);
    QVERIFY(found >= 0);
    QCOMPARE(search.boxText(found), boxText);
    QCOMPARE(search.findBeginning(QStringLiteral("ฮ")), -1);
}

void TestVisitLookups::animalReadForTheVisit() {
    TempClinic clinic;
    // The extra name and value pairs fill cust_hps, cust_add4 and cust_cre, which ReadVisitAnimal
    // returns as allergy, province and credit.
    QVERIFY(InsertAnimal(clinic, QStringLiteral("A1"), QStringLiteral("ขาว"), QStringLiteral("คุณค"),
                         {{QStringLiteral("cust_hps"), QStringLiteral("ซัลฟา")},
                          {QStringLiteral("cust_add4"), QStringLiteral("ลำปาง")},
                          {QStringLiteral("cust_cre"), QStringLiteral("1 ด.")}}));
    std::optional<VisitAnimal> animal;
    QString error;
    QVERIFY2(ReadVisitAnimal(clinic.db, QStringLiteral("A1"), &animal, &error), qPrintable(error));
    QVERIFY(animal);
    QCOMPARE(animal->owner, QStringLiteral("คุณค"));
    QCOMPARE(animal->allergy, QStringLiteral("ซัลฟา"));
    QCOMPARE(animal->province, QStringLiteral("ลำปาง"));
    QCOMPARE(animal->credit, QStringLiteral("1 ด."));
    // A code differing only in case still returns true but leaves the optional empty: an unknown
    // animal is not an error, and here the code is matched with its case, unlike the search's
    // find.
    QVERIFY(ReadVisitAnimal(clinic.db, QStringLiteral("a1"), &animal, &error));
    QVERIFY(!animal);
}

// Only the first row holds a real date; the empty text, the mask with no digits, a day past the
// month's end and day zero all give empty strings for both fields.
void TestVisitLookups::ageOnlyFromARealBirthDate_data() {
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("yearsMonths");
    QTest::addColumn<QString>("years");
    QTest::newRow("born 10/01/2565")
        << QStringLiteral("10/01/2565") << QStringLiteral("1 ป-2 ด") << QStringLiteral("1");
    QTest::newRow("no birth date") << QString() << QString() << QString();
    QTest::newRow("blank mask") << QStringLiteral("  /  /    ") << QString() << QString();
    QTest::newRow("31 February") << QStringLiteral("31/02/2565") << QString() << QString();
    QTest::newRow("day 00") << QStringLiteral("00/01/2565") << QString() << QString();
}

void TestVisitLookups::ageOnlyFromARealBirthDate() {
    QFETCH(QString, birth);
    QFETCH(QString, yearsMonths);
    QFETCH(QString, years);
    // The visit date is fixed so the result does not depend on today: the first row's birth lies
    // one year, two months and five days before it, giving "1 ป-2 ด" with the days dropped, and
    // "1" as whole years.
    const AnimalAge age = VisitAnimalAge(ThaiTextToDate(QStringLiteral("15/03/2566")), birth);
    QCOMPARE(age.yearsMonths, yearsMonths);
    QCOMPARE(age.years, years);
}

void TestVisitLookups::diseaseFoundByItsBeginning() {
    TempClinic clinic;
    QVERIFY(InsertDisease(clinic, QStringLiteral("ไข้หัดสุนัข"), QStringLiteral("03")));
    QVERIFY(InsertDisease(clinic, QStringLiteral("ไข้หวัด"), QStringLiteral("01")));
    QVERIFY(InsertDisease(clinic, QStringLiteral("ท้องเสีย"), QStringLiteral("02")));
    QList<Disease> diseases;
    QString error;
    QVERIFY2(ReadDiseases(clinic.db, &diseases, &error), qPrintable(error));
    QCOMPARE(diseases.size(), 3);
    // Dictionary order: "ไข้" sorts by its ข, before ท.
    QCOMPARE(diseases.last().name, QStringLiteral("ท้องเสีย"));
    // FindDisease returns an index into the list as read, so both ไข้ห names match and the one
    // earlier in name order wins; a beginning no name has gives -1.
    const int found = FindDisease(diseases, QStringLiteral("ไข้ห"));
    QVERIFY(found >= 0);
    // The first in name order (ว sorts before ั), not the first inserted.
    QCOMPARE(diseases.at(found).name, QStringLiteral("ไข้หวัด"));
    QCOMPARE(diseases.at(found).group, QStringLiteral("01"));
    QCOMPARE(FindDisease(diseases, QStringLiteral("มะเร็ง")), -1);
}

// An own picture wins over the placeholder, which is the fallback; with neither the image is null.
// A code holding "../" and an empty code both fall back to the placeholder instead of reaching
// another file.
void TestVisitLookups::pictureOrPlaceholder_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<QColor>("shown"); // invalid: no picture
    QTest::newRow("own picture") << QStringLiteral("A1") << true << true << QColor(Qt::red);
    QTest::newRow("placeholder") << QStringLiteral("A1") << false << true << QColor(Qt::blue);
    QTest::newRow("neither") << QStringLiteral("A1") << false << false << QColor();
    QTest::newRow("code leading out of the folder")
        << QStringLiteral("../clinic") << false << true << QColor(Qt::blue);
    QTest::newRow("empty code") << QString() << false << true << QColor(Qt::blue);
}

void TestVisitLookups::pictureOrPlaceholder() {
    QFETCH(QString, code);
    QFETCH(bool, own);
    QFETCH(bool, placeholder);
    QFETCH(QColor, shown);
    TempClinic clinic;
    // The pict_member folder under the session's data folder must exist before any picture is
    // saved into it.
    QVERIFY(QDir().mkpath(clinic.session.dataFile(QStringLiteral("pict_member"))));
    // A picture one folder up, where a crafted code would lead.
    QVERIFY(SaveJpeg(ClinicPictureFile(clinic.session), Qt::green));
    if (own)
        QVERIFY(SaveJpeg(AnimalPictureFile(clinic.session, code), Qt::red));
    if (placeholder)
        QVERIFY(SaveJpeg(PlaceholderPictureFile(clinic.session), Qt::blue));
    QVERIFY(PlaceholderPictureFile(clinic.session)
                .endsWith(QStringLiteral("pict_member") + QDir::separator() +
                          QStringLiteral("temp.jpg")));
    const QImage image = LoadVisitPicture(clinic.session, code);
    QCOMPARE(image.isNull(), !shown.isValid());
    if (shown.isValid()) {
        // The centre pixel is compared within 40 per channel because saving as JPEG can shift the
        // colours slightly.
        const QColor pixel = image.pixelColor(image.width() / 2, image.height() / 2);
        QVERIFY2(qAbs(pixel.red() - shown.red()) < 40 && qAbs(pixel.green() - shown.green()) < 40 &&
                     qAbs(pixel.blue() - shown.blue()) < 40,
                 qPrintable(pixel.name()));
    }
    // The green picture loads here, so the rows expecting the placeholder prove the path was not
    // reached even though its file exists.
    QVERIFY(!LoadClinicPicture(clinic.session).isNull());
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestVisitLookups)
#include "test_visit_lookups.moc"

/*
 * Test helpers that fill a temporary clinic with doctors, animals, diseases and visit tickets,
 * then open a visit window over it. SeedVisits files its tickets under animal A001, which
 * SeedVisitClinic inserts, so seeding the clinic first gives those tickets a matching animal.
 */
#include "visit_test_util.h"

#include "support/ticket_fixture.h"
#include "support/widget_input.h"

#include <QLineEdit>
#include <QtTest>

namespace velmora::test {

// Each QVERIFY that fails records the failure and returns from this helper only, so later rows are
// not inserted and the calling test keeps running unless it checks for the failure.
void SeedVisitClinic(TempClinic& clinic) {
    // The session level is set before any rows are inserted.
    clinic.session.user_level = 1;
    QVERIFY(InsertDoctor(clinic, QStringLiteral("D01"), QStringLiteral("หมอสมชาย"), 20));
    QVERIFY(InsertDoctor(clinic, QStringLiteral("D02"), QStringLiteral("หมอสมศรี"), 0));
    QVERIFY(InsertAnimal(clinic, QStringLiteral("A001"), QStringLiteral("โบ้"),
                         QStringLiteral("คุณวิชัย")));
    // A002 is the only animal given extra fields, so tests can check that birth date, sex, weight,
    // address, telephone and similar values show up.
    QVERIFY(InsertAnimal(clinic, QStringLiteral("A002"), QStringLiteral("มะลิ"),
                         QStringLiteral("คุณสมหญิง"),
                         {{QStringLiteral("cust_birth"), QStringLiteral("10/01/2560")},
                          {QStringLiteral("cust_sex"), QStringLiteral("เมีย")},
                          {QStringLiteral("cust_blood"), QStringLiteral("A")},
                          {QStringLiteral("cust_wght"), QStringLiteral("4.5")},
                          {QStringLiteral("cust_tall"), QStringLiteral("30")},
                          {QStringLiteral("cust_hps"), QStringLiteral("เพนิซิลลิน")},
                          {QStringLiteral("cust_add1"), QStringLiteral("5 ซ.2")},
                          {QStringLiteral("cust_add2"), QStringLiteral("ต.ในเมือง")},
                          {QStringLiteral("cust_add4"), QStringLiteral("เชียงใหม่")},
                          {QStringLiteral("cust_tel"), QStringLiteral("053-111222")},
                          {QStringLiteral("cust_cre"), QStringLiteral("30 ว.")}}));
    QVERIFY(InsertAnimal(clinic, QStringLiteral("B001"), QStringLiteral("ด่าง"),
                         QStringLiteral("คุณอำไพ")));
    QVERIFY(InsertDisease(clinic, QStringLiteral("ไข้หวัด"), QStringLiteral("01")));
    QVERIFY(InsertDisease(clinic, QStringLiteral("ท้องเสีย"), QStringLiteral("02")));
}

void SeedVisits(TempClinic& clinic, const QStringList& numbers) {
    // Every ticket uses the same animal and the same second argument, so only the numbers tell the
    // visits apart; an empty list inserts nothing.
    for (const QString& number : numbers)
        QVERIFY(InsertTicket(clinic, number, QStringLiteral("1"), QStringLiteral("A001"),
                             QStringLiteral("โบ้")));
}

// The caller owns the window, and it is destroyed when the returned pointer goes out of scope.
std::unique_ptr<VisitWindow> OpenVisitWindow(TempClinic& clinic) {
    auto window = std::make_unique<VisitWindow>(clinic.ctx);
    window->show();
    return window;
}

} // namespace velmora::test

/*
 * Shared set-up for the sale window tests: a seeded clinic, saved sales of one customer, a shown
 * window, and one complete pass through adding a sale. SeedSaleClinic fills the register that
 * SeedSales and AddSale then rely on, and OpenSaleWindow is called after seeding, because the
 * window reads the register when it is built. Each helper reports failures through QVERIFY, which
 * returns from the helper only and not from the calling test.
 */
#include "test_sale_window_util.h"

#include "support/ticket_fixture.h"
#include "support/widget_input.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace velmora::test {

void SeedSaleClinic(TempClinic& clinic) {
    // The user level is set on the session before any window opens over the clinic.
    clinic.session.user_level = 1;
    // E01 is inserted before E02, the order in which the employee combo lists them.
    QVERIFY(InsertEmployee(clinic, QStringLiteral("E01"), QStringLiteral("สมใจ"), 5));
    QVERIFY(InsertEmployee(clinic, QStringLiteral("E02"), QStringLiteral("มานี"), 0));
    QVERIFY(InsertCustomer(clinic, QStringLiteral("C001"), QStringLiteral("ร้านเพ็ทช็อป"), kCard1,
                           {{QStringLiteral("cust_birth"), QStringLiteral("15/08/2530")},
                            {QStringLiteral("cust_sex"), QStringLiteral("หญิง")},
                            {QStringLiteral("cust_blood"), QStringLiteral("O")},
                            {QStringLiteral("cust_wght"), QStringLiteral("52")},
                            {QStringLiteral("cust_tall"), QStringLiteral("160")},
                            {QStringLiteral("cust_hps"), QStringLiteral("แอสไพริน")},
                            {QStringLiteral("cust_add1"), QStringLiteral("12 ถ.นิมมาน")},
                            {QStringLiteral("cust_add2"), QStringLiteral("ต.สุเทพ")},
                            {QStringLiteral("cust_add4"), QStringLiteral("เชียงใหม่")},
                            {QStringLiteral("cust_tel"), QStringLiteral("053-222333")},
                            {QStringLiteral("cust_cre"), QStringLiteral("30 ว.")}}));
    QVERIFY(InsertCustomer(clinic, QStringLiteral("C002"), QStringLiteral("คุณสมศักดิ์"), kCard2));
    QVERIFY(InsertCustomer(clinic, QStringLiteral("C003"), QStringLiteral("คุณสมหญิง"), kCard3));
}

void SeedSales(TempClinic& clinic, const QStringList& numbers) {
    // Every sale is for C002, with kCard2 given both as cust_owner and as cust_card, and is made
    // by สมใจ at 5.0.
    for (const QString& number : numbers)
        QVERIFY(InsertTicket(clinic, number, QStringLiteral("2"), QStringLiteral("C002"),
                             QStringLiteral("คุณสมศักดิ์"),
                             {{QStringLiteral("cust_owner"), kCard2},
                              {QStringLiteral("cust_card"), kCard2},
                              {QStringLiteral("maker_name"), QStringLiteral("สมใจ")},
                              {QStringLiteral("maker_perc"), 5.0}}));
}

std::unique_ptr<SaleWindow> OpenSaleWindow(TempClinic& clinic) {
    auto window = std::make_unique<SaleWindow>(clinic.ctx);
    // The window is shown so that visibility checks, focus and simulated clicks work on it.
    window->show();
    return window;
}

void AddSale(QWidget* window, const QString& customerCode) {
    QVERIFY(ClickButton(window, QStringLiteral("addButton")));
    // The search opens by name, so the code radio is chosen before the code is typed.
    Child<QRadioButton>(window, "customerByCodeRadio")->click();
    auto* search = Child<QLineEdit>(window, "customerSearchEdit");
    TypeText(search, customerCode);
    PressEnter(search);
    QVERIFY(ClickButton(window, QStringLiteral("customerOkButton")));
    QVERIFY(ClickButton(window, QStringLiteral("saveButton")));
}

} // namespace velmora::test

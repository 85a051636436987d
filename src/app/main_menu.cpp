#include "app/main_menu.h"

#include "data/session.h"

namespace velmora {

namespace {

MenuEntryDef e(const char* id, const char* caption) {
    return {QString::fromLatin1(id), QString::fromUtf8(caption)};
}
MenuEntryDef separator() {
    return {};
}

} // namespace

const QList<MenuDef>& MainMenuDefs() {
    static const QList<MenuDef> menus = {
        {QStringLiteral("menuPicture"), QString(), {e("actProductPage", "")}},
        {QStringLiteral("menuStartStop"),
         QStringLiteral("เริ่ม / เลิก"),
         {e("actLogin", "Login"), e("actLogout", "Logout"), separator(),
          e("actDatabaseTools", "ตรวจซ่อมฐานข้อมูล"), e("actVoucherNumbers", "ตรวรสอบรหัสเลขใบสำคัญ"),
          separator(), e("actExit", "เ&ลิก  (Exit)")}},
        {QStringLiteral("menuStock"),
         QStringLiteral("STOCK"),
         {e("actStockReceiving", "นำเข้า ยา-เวชภัณฑ์ "), e("actCounterSale", "จำหน่าย ยา-เวชภัณฑ์"),
          separator(), e("actStockCashDrawer", "เปิดลิ้นชักเก็บเงิน"), separator(),
          e("actReceivables", "ลูกหนี้ (วางบิล)"), e("actPayables", "เจ้าหนี้ (รับวางบิล)")}},
        {QStringLiteral("menuTreatment"),
         QStringLiteral("ตรวจ - รักษา"),
         {e("actTreatmentVisit", "ตรวจ - รักษา - แลป - จ่ายยา - นัดตรวจ "), separator(),
          e("actTreatmentCashDrawer", "เปิดลิ้นชักเก็บเงิน")}},
        {QStringLiteral("menuReference"),
         QStringLiteral("ข้อมูลอ้างอิง"),
         {e("actAnimals", "ทะเบียนสัตว์"), e("actAnimalKinds", "ประเภทสัตว์"), separator(),
          e("actPriceList", "ทะเบียน ค่าตรวจรักษา - ยา-เวชภัณฑ์"), e("actBarcodes", "พิมพ์บาร์โค๊ด"),
          e("actProductKinds", "ประเภทยา-เวชภัณฑ์"), e("actUsageTexts", "วิธีใช้ยา-เวชภัณฑ์"), separator(),
          e("actDiseases", "ทะเบียนโรค"), e("actDoctors", "ทะเบียนแพทย์ - พยาบาล"),
          e("actEmployees", "พนักงาน"), separator(), e("actCustomers", "ทะเบียนลูกค้า"),
          e("actSuppliers", "ทะเบียนผู้ขาย"), separator(), e("actClinicProfile", "สถานประกอบการ"),
          e("actSettings", "ระบบการทำงาน")}},
        {QStringLiteral("menuSearch"),
         QStringLiteral("ค้นหา"),
         {e("actDrugHistory", "ประวัติการใช้ ยา-เวชภัณฑ์"),
          e("actTreatmentHistory", "ประวัติการตรวจ - รักษา (ชื่อสัตว์)")}},
        {QStringLiteral("menuStockReports"),
         QStringLiteral("รายงาน STOCK"),
         {e("actProductList", "ทะเบียน ทะเบียน ยา - เวชภัณฑ์"),
          e("actReorder", "ยา - เวชภัณฑ์ ที่ถึงจุดสั่งซื้อ"), separator(), e("actPurchaseTax", "ภาษีซื้อ"),
          e("actPurchases", "รายงานซื้อ นำเข้ายา - เวชภัณฑ์"), separator(), e("actSalesTax", "ภาษีขาย"),
          e("actUseByAnimal", "รายงานการใช้ - จำหน่ายยา - เวชภัณฑ์ โดยชื่อสัตว์ / ลูกค้า"),
          e("actUseByDrug", "รายงานการใช้ - จำหน่ายยา - เวชภัณฑ์ โดยชื่อยา"), separator(),
          e("actIncomeExpense", "รายรับ - รายจ่าย")}},
        {QStringLiteral("menuTreatmentReports"),
         QStringLiteral("รายงานการรักษา"),
         {e("actMedicalRecords", "เวชระเบียน"), e("actTreatments", "การตรวจ - รักษา"),
          e("actByDisease", "การตรวจ - รักษาแยกตามชื่อโรค"),
          e("actByDiseaseGroup", "การตรวจ - รักษาแยกตามกลุ่มโรค"), separator(),
          e("actAppointments", "ตารางนัด (โดยแพทย์)"), e("actAnimalList", "ทะเบียนสัตว์"), separator(),
          e("actDoctorsWork", "ผลงานแพทย์"), e("actByGroup", "ค่าตรวจ - รักษา - ยา เวชภัณฑ์ แยกตามกลุ่ม "),
          e("actIncomeSummary", "สรุป รายรับ")}},
        {QStringLiteral("menuHelp"),
         QStringLiteral("HELP"),
         {e("actManual", "คู่มือการใช้งาน"), e("actWebSite", "อื่น ๆ"), separator(),
          e("actAbout", "เกี่ยวกับเรา")}},
    };
    return menus;
}

QHash<QString, bool> MenuStatesForLevel(int level) {
    QHash<QString, bool> states;
    for (const MenuDef& m : MainMenuDefs()) {
        states.insert(m.id, true);
        for (const MenuEntryDef& entry : m.entries)
            if (!entry.id.isEmpty())
                states.insert(entry.id, true);
    }
    if (level < 1 || level > 5) {
        // Nobody logged in: only start/stop, HELP and the picture stay usable.
        for (const char* id :
             {"actVoucherNumbers", "menuStock", "menuTreatment", "menuReference", "menuSearch",
              "menuStockReports", "menuTreatmentReports", "actStockReceiving", "actReceivables",
              "actPayables", "actTreatmentVisit", "actStockCashDrawer", "actTreatmentCashDrawer"})
            states[QString::fromLatin1(id)] = false;
        return states;
    }
    // Columns are levels 1..5.
    struct Row {
        const char* id;
        bool on[5];
    };
    static const Row table[] = {
        {"actVoucherNumbers", {true, true, true, false, false}},
        {"menuStock", {true, true, true, true, true}},
        {"actStockReceiving", {true, true, true, true, false}},
        {"actCounterSale", {true, true, true, false, true}},
        {"actStockCashDrawer", {true, true, true, false, true}},
        {"actReceivables", {true, true, true, false, false}},
        {"actPayables", {true, true, true, false, false}},
        {"menuTreatment", {true, true, true, false, false}},
        {"actTreatmentVisit", {true, true, true, false, true}},
        {"actTreatmentCashDrawer", {true, true, true, false, true}},
        {"menuReference", {true, true, true, false, false}},
        {"actAnimals", {true, true, true, true, true}},
        {"menuSearch", {true, true, true, true, true}},
        {"menuStockReports", {true, true, false, false, false}},
        {"menuTreatmentReports", {true, true, false, false, false}},
        {"actExit", {true, true, true, true, true}},
        {"menuHelp", {true, true, true, true, true}},
    };
    for (const Row& row : table)
        states[QString::fromLatin1(row.id)] = row.on[level - 1];
    return states;
}

void ApplyEntrySessionValues(const QString& entryId, Session& session) {
    if (entryId == QLatin1String("actStockReceiving"))
        session.stock_window_mode = 3;
    else if (entryId == QLatin1String("actTreatmentVisit") ||
             entryId == QLatin1String("actCounterSale"))
        session.document_mode = 1;
    else if (entryId == QLatin1String("actPurchases"))
        session.buy_report_mode = QStringLiteral("0");
}

} // namespace velmora

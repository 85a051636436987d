/*
 * Holds the main menu bar as static data and works out from it what each user level may use.
 * MainMenuDefs builds the menus once, in a function-local static list. MenuStatesForLevel walks
 * that list to mark every menu and every entry that is not a separator as enabled. It then
 * overrides chosen ids, either from a fixed per-level table or from a logged-out list.
 * OpensNewWindowEachTime and ApplyEntrySessionValues use the same action ids, so an id renamed in
 * the menu list must also be renamed in every check here.
 */
#include "app/main_menu.h"

#include "data/session.h"

namespace velmora {

namespace {

// Builds an entry from an ASCII action id and a UTF-8 caption. The captions hold Thai text, so
// they are decoded as UTF-8 rather than Latin-1.
MenuEntryDef e(const char* id, const char* caption) {
    return {QString::fromLatin1(id), QString::fromUtf8(caption)};
}
// A default-constructed entry has an empty id. The menu header treats that as a separator, and
// MenuStatesForLevel skips it.
MenuEntryDef separator() {
    return {};
}

} // namespace

const QList<MenuDef>& MainMenuDefs() {
    // Built on the first call and shared by every later caller; the language runs this
    // initialisation once, even when it is called from several threads. The first menu has an
    // empty caption and holds only the picture entry.
    static const QList<MenuDef> menus = {
        {QStringLiteral("pictureMenu"), QString(), {e("productPageAction", "")}},
        {QStringLiteral("startStopMenu"),
         QStringLiteral("เริ่ม / เลิก"),
         {e("loginAction", "Login"), e("logoutAction", "Logout"), separator(),
          e("databaseToolsAction", "ตรวจซ่อมฐานข้อมูล"),
          e("voucherNumbersAction", "ตรวรสอบรหัสเลขใบสำคัญ"), separator(),
          e("exitAction", "เ&ลิก  (Exit)")}},
        {QStringLiteral("stockMenu"),
         QStringLiteral("STOCK"),
         {e("stockReceivingAction", "นำเข้า ยา-เวชภัณฑ์ "), e("counterSaleAction", "จำหน่าย ยา-เวชภัณฑ์"),
          separator(), e("stockCashDrawerAction", "เปิดลิ้นชักเก็บเงิน"), separator(),
          e("receivablesAction", "ลูกหนี้ (วางบิล)"), e("payablesAction", "เจ้าหนี้ (รับวางบิล)")}},
        {QStringLiteral("treatmentMenu"),
         QStringLiteral("ตรวจ - รักษา"),
         {e("treatmentVisitAction", "ตรวจ - รักษา - แลป - จ่ายยา - นัดตรวจ "), separator(),
          e("treatmentCashDrawerAction", "เปิดลิ้นชักเก็บเงิน")}},
        {QStringLiteral("referenceMenu"),
         QStringLiteral("ข้อมูลอ้างอิง"),
         {e("animalsAction", "ทะเบียนสัตว์"), e("animalKindsAction", "ประเภทสัตว์"), separator(),
          e("productsAction", "ทะเบียน ค่าตรวจรักษา - ยา-เวชภัณฑ์"), e("barcodesAction", "พิมพ์บาร์โค๊ด"),
          e("productKindsAction", "ประเภทยา-เวชภัณฑ์"), e("usageTextsAction", "วิธีใช้ยา-เวชภัณฑ์"),
          separator(), e("diseasesAction", "ทะเบียนโรค"), e("doctorsAction", "ทะเบียนแพทย์ - พยาบาล"),
          e("employeesAction", "พนักงาน"), separator(), e("customersAction", "ทะเบียนลูกค้า"),
          e("suppliersAction", "ทะเบียนผู้ขาย"), separator(),
          e("clinicProfileAction", "สถานประกอบการ"), e("settingsAction", "ระบบการทำงาน")}},
        {QStringLiteral("searchMenu"),
         QStringLiteral("ค้นหา"),
         {e("drugHistoryAction", "ประวัติการใช้ ยา-เวชภัณฑ์"),
          e("treatmentHistoryAction", "ประวัติการตรวจ - รักษา (ชื่อสัตว์)")}},
        {QStringLiteral("stockReportsMenu"),
         QStringLiteral("รายงาน STOCK"),
         {e("priceListAction", "ทะเบียน ทะเบียน ยา - เวชภัณฑ์"),
          e("reorderAction", "ยา - เวชภัณฑ์ ที่ถึงจุดสั่งซื้อ"), separator(), e("purchaseTaxAction", "ภาษีซื้อ"),
          e("purchasesAction", "รายงานซื้อ นำเข้ายา - เวชภัณฑ์"), separator(),
          e("salesTaxAction", "ภาษีขาย"),
          e("useByAnimalAction", "รายงานการใช้ - จำหน่ายยา - เวชภัณฑ์ โดยชื่อสัตว์ / ลูกค้า"),
          e("useByDrugAction", "รายงานการใช้ - จำหน่ายยา - เวชภัณฑ์ โดยชื่อยา"), separator(),
          e("incomeExpenseAction", "รายรับ - รายจ่าย")}},
        {QStringLiteral("treatmentReportsMenu"),
         QStringLiteral("รายงานการรักษา"),
         {e("medicalRecordsAction", "เวชระเบียน"), e("treatmentsAction", "การตรวจ - รักษา"),
          e("byDiseaseAction", "การตรวจ - รักษาแยกตามชื่อโรค"),
          e("byDiseaseGroupAction", "การตรวจ - รักษาแยกตามกลุ่มโรค"), separator(),
          e("appointmentsAction", "ตารางนัด (โดยแพทย์)"), e("animalListAction", "ทะเบียนสัตว์"),
          separator(), e("doctorsWorkAction", "ผลงานแพทย์"),
          e("byGroupAction", "ค่าตรวจ - รักษา - ยา เวชภัณฑ์ แยกตามกลุ่ม "),
          e("incomeSummaryAction", "สรุป รายรับ")}},
        {QStringLiteral("helpMenu"),
         QStringLiteral("HELP"),
         {e("manualAction", "คู่มือการใช้งาน"), e("webSiteAction", "อื่น ๆ"), separator(),
          e("aboutAction", "เกี่ยวกับเรา")}},
    };
    return menus;
}

// Trimming drops spaces and line breaks around the settings value. An empty contact leaves the
// fixed title with its trailing spaces.
QString MainWindowCaption(const QString& makerContact) {
    return QStringLiteral(" Keltrin Velmora 2.0   < โปรแกรมบริหารสถานพยาบาลสัตว์ >   ") +
           makerContact.trimmed();
}

QHash<QString, bool> MenuStatesForLevel(int level) {
    QHash<QString, bool> states;
    // Starts with everything enabled, so any id not named below, in either branch, stays usable.
    for (const MenuDef& m : MainMenuDefs()) {
        states.insert(m.id, true);
        for (const MenuEntryDef& entry : m.entries)
            if (!entry.id.isEmpty())
                states.insert(entry.id, true);
    }
    // Any level outside 1..5, including 0 and negatives, counts as nobody logged in. This also
    // keeps row.on[level - 1] within the array: level 6, for example, gets the logged-out states
    // rather than a read past on[4].
    if (level < 1 || level > 5) {
        // Nobody logged in: only start/stop, HELP and the picture stay usable.
        for (const char* id :
             {"voucherNumbersAction", "stockMenu", "treatmentMenu", "referenceMenu", "searchMenu",
              "stockReportsMenu", "treatmentReportsMenu", "stockReceivingAction",
              "receivablesAction", "payablesAction", "treatmentVisitAction",
              "stockCashDrawerAction", "treatmentCashDrawerAction"})
            states[QString::fromLatin1(id)] = false;
        return states;
    }
    // Columns are levels 1..5.
    struct Row {
        const char* id;
        bool on[5];
    };
    // Only ids listed here change with the level. For level 4, counterSaleAction gets on[3], which
    // is false, while stockMenu stays true. Entries without a row, such as those under
    // stockReportsMenu, keep the true set by the first loop.
    static const Row table[] = {
        {"voucherNumbersAction", {true, true, true, false, false}},
        {"stockMenu", {true, true, true, true, true}},
        {"stockReceivingAction", {true, true, true, true, false}},
        {"counterSaleAction", {true, true, true, false, true}},
        {"stockCashDrawerAction", {true, true, true, false, true}},
        {"receivablesAction", {true, true, true, false, false}},
        {"payablesAction", {true, true, true, false, false}},
        {"treatmentMenu", {true, true, true, false, false}},
        {"treatmentVisitAction", {true, true, true, false, true}},
        {"treatmentCashDrawerAction", {true, true, true, false, true}},
        {"referenceMenu", {true, true, true, false, false}},
        {"animalsAction", {true, true, true, true, true}},
        {"searchMenu", {true, true, true, true, true}},
        {"stockReportsMenu", {true, true, false, false, false}},
        {"treatmentReportsMenu", {true, true, false, false, false}},
        {"exitAction", {true, true, true, true, true}},
        {"helpMenu", {true, true, true, true, true}},
    };
    // Here level is 1..5, so level - 1 indexes on[0] through on[4].
    for (const Row& row : table)
        states[QString::fromLatin1(row.id)] = row.on[level - 1];
    return states;
}

// Only the visit and counter-sale ids return true. Every other id, including an unknown or empty
// one, returns false.
bool OpensNewWindowEachTime(const QString& entryId) {
    return entryId == QLatin1String("treatmentVisitAction") ||
           entryId == QLatin1String("counterSaleAction");
}

// Sets at most one session field per call, and an unmatched id leaves the session untouched. The
// values are stored as written here; their meaning lies with the windows that read them.
void ApplyEntrySessionValues(const QString& entryId, Session& session) {
    if (entryId == QLatin1String("stockReceivingAction"))
        session.stock_window_mode = 3;
    else if (entryId == QLatin1String("treatmentVisitAction") ||
             entryId == QLatin1String("counterSaleAction"))
        session.document_mode = 1;
    else if (entryId == QLatin1String("purchasesAction"))
        session.buy_report_mode = QStringLiteral("0");
}

} // namespace velmora

/*
 * Generates a randomized price list for a veterinary clinic with a pet shop: service fees, drugs
 * and fluids, vaccines, medical supplies, pet food and shop goods, each with prices, units, pack
 * sizes and dosage texts from static tables. BuildProductCatalogue gives a SeededRandom to a fresh
 * CatalogueBuilder. build first emits every fee row, then builds the full candidate pool of each
 * other category and takes a share of each so the total lands near the requested count. Non-fee
 * names must pass fits, which rejects long or already used names and reserves the rest. Codes are
 * given last, walking the finished list. The free functions also expose the fee names and usage
 * texts.
 */
#include "product_catalogue.h"

#include <QSet>

#include <cmath>

namespace velmora {

namespace {

// The tables hold UTF-8 Thai text, so every literal goes through this conversion before use.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// A null or empty list gives no entries. Splitting "" would give one empty string, which would add
// a product with a blank size.
QStringList split(const char* list) {
    return list && *list ? u8(list).split(QLatin1Char('|')) : QStringList();
}

// fits rejects longer names. The limit counts QChar units, so each Thai vowel and tone mark counts
// as one character.
constexpr int kMaxNameLength = 40;

// Each drug form is offered once per maker, 24 in all. Combinations whose full name breaks the
// length limit are skipped.
const char* const kDrugMakers[] = {
    "ไทยเวท",  "สยามฟาร์ม", "วีแคร์",    "พีเอ็มแล็บ", "เวทพลัส",  "ลานนาฟาร์ม", "โปรเวท",  "แอนิฟาร์ม",
    "เมดิเวท",  "ไบโอเวท",  "ทีพีดรัก",   "ยูนิเวท",   "เฮลท์เพ็ท", "เอเชียแล็บ",  "วิทยาเวท", "ดีฟาร์มา",
    "นครฟาร์ม", "ซีเอ็มฟาร์ม", "โกลด์เวท", "โนวาเวท", "ไทยโอสถ", "แพนเวท",    "เวลฟาร์ม", "สหเวช",
};

// An active ingredient and the forms it is sold in; sizes separated by '|'.
struct ActiveDef {
    const char* name;
    // Decides the product's kind and picks its group: 9 for dewormers and flea-tick drugs, 5 for
    // skin bottles, 2 for other bottles.
    DrugKind kind;
    const char* tablets;    // strengths
    const char* capsules;   // strengths
    const char* bottles;    // "ยาน้ำ 60 มล."
    const char* tubes;      // "ครีม 15 ก."
    // Each entry becomes one injection product named after its size; the number is also parsed
    // into that product's pack size.
    const char* injections; // bottle sizes in ml
    // Copied as-is into every product made from this active.
    const char* properties;
};

// An empty field means the active has no products of that form. Actives with all form fields empty
// produce products only through the special cases in buildDrugs: the oral-salt sachet and
// flea-tick chewables.
const ActiveDef kActives[] = {
    {"อะม็อกซีซิลลิน", DrugKind::Antibiotics, "250 มก.|500 มก.", "", "ยาน้ำ 60 มล.", "", "10|50",
     "ยาปฏิชีวนะ ฆ่าเชื้อแบคทีเรีย"},
    {"อะม็อกซี่-คลาวูลานิก", DrugKind::Antibiotics, "250 มก.|500 มก.", "", "ยาน้ำ 60 มล.", "", "",
     "ยาปฏิชีวนะ ฆ่าเชื้อแบคทีเรียชนิดดื้อยา"},
    {"ด็อกซีไซคลิน", DrugKind::Antibiotics, "50 มก.|100 มก.", "", "", "", "",
     "ฆ่าเชื้อพยาธิเม็ดเลือดและแบคทีเรีย"},
    {"เอนโรฟล็อกซาซิน", DrugKind::Antibiotics, "50 มก.|150 มก.", "", "", "", "20|50|100",
     "ยาปฏิชีวนะ กลุ่มควิโนโลน"},
    {"มาร์โบฟล็อกซาซิน", DrugKind::Antibiotics, "20 มก.|80 มก.", "", "", "", "",
     "ยาปฏิชีวนะ ติดเชื้อทางเดินปัสสาวะและผิวหนัง"},
    {"เซฟาเลกซิน", DrugKind::Antibiotics, "", "250 มก.|500 มก.", "ยาน้ำ 60 มล.", "", "",
     "ยาปฏิชีวนะ ติดเชื้อผิวหนังและแผล"},
    {"เมโทรนิดาโซล", DrugKind::Antibiotics, "200 มก.|400 มก.", "", "ยาน้ำ 60 มล.", "", "",
     "ฆ่าเชื้อโปรโตซัวและแบคทีเรียในลำไส้"},
    {"คลินดามัยซิน", DrugKind::Antibiotics, "", "75 มก.|150 มก.", "", "", "", "ฆ่าเชื้อในช่องปากและกระดูก"},
    {"ซัลฟา-ไตรเมโทพริม", DrugKind::Antibiotics, "480 มก.", "", "ยาน้ำ 60 มล.", "", "",
     "ยาปฏิชีวนะ ติดเชื้อทางเดินหายใจ"},
    {"เจนตามัยซิน", DrugKind::Antibiotics, "", "", "", "", "10|50", "ยาปฏิชีวนะชนิดฉีด"},
    {"เพนนิซิลลิน-สเตรปโตมัยซิน", DrugKind::Antibiotics, "", "", "", "", "20|100", "ยาปฏิชีวนะชนิดฉีด"},
    {"เซฟไตรอะโซน", DrugKind::Antibiotics, "", "", "", "", "10", "ยาปฏิชีวนะชนิดฉีด ออกฤทธิ์กว้าง"},
    {"อะซิโทรมัยซิน", DrugKind::Antibiotics, "250 มก.", "", "ยาน้ำ 30 มล.", "", "",
     "ยาปฏิชีวนะ ติดเชื้อทางเดินหายใจ"},
    {"เมล็อกซิแคม", DrugKind::PainRelief, "1 มก.|2.5 มก.", "", "ยาน้ำ 10 มล.", "", "10|20",
     "ลดปวด ลดอักเสบ ลดไข้"},
    {"คาร์โปรเฟน", DrugKind::PainRelief, "25 มก.|75 มก.", "", "", "", "20", "ลดปวด ลดอักเสบของข้อ"},
    {"โรเบนาคอกซิบ", DrugKind::PainRelief, "6 มก.|20 มก.", "", "", "", "", "ลดปวดหลังผ่าตัด"},
    {"ทรามาดอล", DrugKind::PainRelief, "50 มก.", "", "", "", "10", "บรรเทาปวดปานกลางถึงรุนแรง"},
    {"กาบาเพนติน", DrugKind::PainRelief, "", "100 มก.|300 มก.", "", "", "", "บรรเทาปวดจากเส้นประสาท"},
    {"ไพรอกซิแคม", DrugKind::PainRelief, "", "10 มก.", "", "", "", "ลดปวด ลดอักเสบ"},
    {"เพรดนิโซโลน", DrugKind::Steroids, "5 มก.|20 มก.", "", "", "", "", "ลดอักเสบ ลดอาการแพ้"},
    {"เด็กซาเมทาโซน", DrugKind::Steroids, "0.5 มก.", "", "", "", "10|50", "ลดอักเสบ ลดอาการแพ้รุนแรง"},
    {"เมทิลเพรดนิโซโลน", DrugKind::Steroids, "4 มก.|16 มก.", "", "", "", "", "ลดอักเสบ กดภูมิ"},
    {"ฟาโมทิดีน", DrugKind::Digestive, "20 มก.", "", "", "", "", "ลดกรดในกระเพาะอาหาร"},
    {"โอเมพราโซล", DrugKind::Digestive, "", "20 มก.", "", "", "", "รักษาแผลในกระเพาะอาหาร"},
    {"เมโทโคลพราไมด์", DrugKind::Digestive, "10 มก.", "", "ยาน้ำ 60 มล.", "", "10", "แก้คลื่นไส้ อาเจียน"},
    {"ซูคราลเฟต", DrugKind::Digestive, "1 ก.", "", "ยาน้ำ 120 มล.", "", "", "เคลือบแผลในกระเพาะอาหาร"},
    {"มาโรพิแทนท์", DrugKind::Digestive, "16 มก.|24 มก.", "", "", "", "20", "ป้องกันอาเจียน เมารถ"},
    {"ผงเกลือแร่", DrugKind::Digestive, "", "", "", "", "", "ทดแทนน้ำและเกลือแร่"},
    {"แล็กทูโลส", DrugKind::Digestive, "", "", "ยาน้ำ 60 มล.|ยาน้ำ 120 มล.", "", "",
     "ระบายอ่อน ๆ แก้ท้องผูก"},
    {"โปรไบโอติก", DrugKind::Digestive, "", "", "", "เจล 15 ก.", "", "ปรับสมดุลลำไส้"},
    {"บรอมเฮกซีน", DrugKind::Respiratory, "8 มก.", "", "ยาน้ำ 60 มล.", "", "10", "ละลายเสมหะ"},
    {"ธีโอฟิลลีน", DrugKind::Respiratory, "100 มก.", "", "", "", "", "ขยายหลอดลม"},
    {"เด็กซ์โทรเมทอร์แฟน", DrugKind::Respiratory, "15 มก.", "", "ยาน้ำ 60 มล.", "", "",
     "บรรเทาอาการไอ"},
    {"ซัลบูทามอล", DrugKind::Respiratory, "2 มก.", "", "ยาน้ำ 60 มล.", "", "", "ขยายหลอดลม"},
    {"คลอร์เฟนิรามีน", DrugKind::Allergy, "4 มก.", "", "ยาน้ำ 60 มล.", "", "10", "แก้แพ้ ลดอาการคัน"},
    {"เซทิริซีน", DrugKind::Allergy, "10 มก.", "", "", "", "", "แก้แพ้ ลดอาการคัน"},
    {"ไดเฟนไฮดรามีน", DrugKind::Allergy, "", "", "", "", "10|20", "แก้แพ้ชนิดฉีด"},
    {"โอคลาซิทินิบ", DrugKind::Allergy, "3.6 มก.|5.4 มก.|16 มก.", "", "", "", "",
     "ลดอาการคันจากภูมิแพ้ผิวหนัง"},
    {"ฟูโรซีไมด์", DrugKind::HeartKidney, "20 มก.|40 มก.", "", "", "", "10", "ขับน้ำ ลดอาการบวมน้ำ"},
    {"อีนาลาพริล", DrugKind::HeartKidney, "5 มก.|10 มก.", "", "", "", "", "ลดความดัน บำรุงหัวใจ"},
    {"เบนาซีพริล", DrugKind::HeartKidney, "5 มก.|20 มก.", "", "", "", "", "ชะลอไตเสื่อม ลดความดัน"},
    {"พิโมเบนแดน", DrugKind::HeartKidney, "", "1.25 มก.|5 มก.", "", "", "", "เพิ่มแรงบีบหัวใจ"},
    {"สไปโรโนแลคโตน", DrugKind::HeartKidney, "25 มก.", "", "", "", "", "ขับน้ำ ถนอมโพแทสเซียม"},
    {"อะมโลดิปีน", DrugKind::HeartKidney, "5 มก.", "", "", "", "", "ลดความดันโลหิต"},
    {"ไพแรนเทล", DrugKind::Dewormers, "125 มก.", "", "ยาน้ำ 15 มล.", "", "",
     "ถ่ายพยาธิไส้เดือนและปากขอ"},
    {"พราซิควอนเทล", DrugKind::Dewormers, "50 มก.", "", "", "", "", "ถ่ายพยาธิตัวตืด"},
    {"เฟนเบนดาโซล", DrugKind::Dewormers, "500 มก.", "", "ยาน้ำ 30 มล.", "", "",
     "ถ่ายพยาธิลำไส้และจิอาร์เดีย"},
    {"ยาถ่ายพยาธิรวม", DrugKind::Dewormers, "สุนัข 10 กก.|แมว 4 กก.", "", "", "", "",
     "ถ่ายพยาธิตัวกลม ตัวตืด ปากขอ"},
    {"มิลบีมัยซิน", DrugKind::Dewormers, "2.5 มก.|12.5 มก.", "", "", "", "", "ป้องกันพยาธิหนอนหัวใจ"},
    {"ไอเวอร์เมกติน", DrugKind::FleaTick, "6 มก.", "", "", "", "10|50", "กำจัดไรขี้เรื้อนและพยาธิหนอนหัวใจ"},
    {"ฟิโพรนิล", DrugKind::FleaTick, "", "", "สเปรย์ 100 มล.",
     "หยดหลังคอ 0-10 กก.|หยดหลังคอ 10-20 กก.|หยดหลังคอ 20-40 กก.", "", "กำจัดเห็บหมัด"},
    {"เซลาเมกติน", DrugKind::FleaTick, "", "", "", "หยดหลังคอ แมว|หยดหลังคอ 5-10 กก.", "",
     "กำจัดหมัด ไรในหู ป้องกันหนอนหัวใจ"},
    {"ฟลูราลาเนอร์", DrugKind::FleaTick, "", "", "", "", "", "กำจัดเห็บหมัด นาน 12 สัปดาห์"},
    {"อะฟ็อกโซลาเนอร์", DrugKind::FleaTick, "", "", "", "", "", "กำจัดเห็บหมัดและไรขี้เรื้อน"},
    {"คีโตโคนาโซล", DrugKind::Skin, "200 มก.", "", "แชมพู 250 มล.", "ครีม 15 ก.", "", "ฆ่าเชื้อราที่ผิวหนัง"},
    {"ไอทราโคนาโซล", DrugKind::Skin, "", "100 มก.", "", "", "", "ฆ่าเชื้อราชนิดรับประทาน"},
    {"เทอร์บินาฟีน", DrugKind::Skin, "250 มก.", "", "", "ครีม 15 ก.", "", "ฆ่าเชื้อรา"},
    {"คลอเฮกซิดีน", DrugKind::Skin, "", "", "แชมพู 250 มล.|น้ำยา 500 มล.", "", "",
     "ฆ่าเชื้อแบคทีเรียที่ผิวหนัง"},
    {"ไมโคนาโซล", DrugKind::Skin, "", "", "แชมพู 200 มล.", "ครีม 15 ก.", "", "ฆ่าเชื้อราและยีสต์"},
    {"ซิงค์ออกไซด์", DrugKind::Skin, "", "", "", "ครีม 30 ก.", "", "สมานแผล ปกป้องผิว"},
    {"ซิลเวอร์ซัลฟาไดอะซีน", DrugKind::Skin, "", "", "", "ครีม 25 ก.", "", "รักษาแผลไฟไหม้น้ำร้อนลวก"},
    {"คลอแรมเฟนิคอล", DrugKind::EyeEar, "", "", "ยาหยอดตา 5 มล.", "ขี้ผึ้งป้ายตา 3.5 ก.", "",
     "รักษาตาอักเสบติดเชื้อ"},
    {"โทบรามัยซิน", DrugKind::EyeEar, "", "", "ยาหยอดตา 5 มล.", "", "", "รักษาตาอักเสบติดเชื้อ"},
    {"น้ำตาเทียม", DrugKind::EyeEar, "", "", "ยาหยอดตา 10 มล.", "เจล 10 ก.", "", "รักษาตาแห้ง"},
    {"ยาหยอดหูฆ่าเชื้อรา", DrugKind::EyeEar, "", "", "ยาหยอดหู 15 มล.", "", "",
     "รักษาหูอักเสบจากเชื้อราและยีสต์"},
    {"น้ำยาเช็ดหู", DrugKind::EyeEar, "", "", "ขวด 60 มล.|ขวด 120 มล.", "", "", "ทำความสะอาดช่องหู"},
    {"วิตามินบีรวม", DrugKind::Vitamins, "บีรวม", "", "ยาน้ำ 60 มล.", "", "10|50",
     "บำรุงร่างกาย เจริญอาหาร"},
    {"แคลเซียม-ฟอสฟอรัส", DrugKind::Vitamins, "500 มก.", "", "ยาน้ำ 120 มล.", "", "",
     "เสริมกระดูกและฟัน"},
    {"ธาตุเหล็ก", DrugKind::Vitamins, "", "", "ยาน้ำ 60 มล.", "", "", "บำรุงเลือด"},
    {"โอเมก้า 3", DrugKind::Vitamins, "", "500 มก.", "", "", "", "บำรุงขนและผิวหนัง"},
    {"กลูโคซามีน", DrugKind::Vitamins, "500 มก.", "", "", "", "", "บำรุงข้อและกระดูกอ่อน"},
    {"วิตามินเค 1", DrugKind::Vitamins, "", "", "", "", "10", "แก้พิษเบื่อหนู ช่วยการแข็งตัวของเลือด"},
    {"วิตามินอี", DrugKind::Vitamins, "", "100 ยูนิต", "", "", "", "บำรุงผิวหนัง ต้านอนุมูลอิสระ"},
    {"ไลซีน", DrugKind::Vitamins, "", "", "", "เจล 100 ก.", "", "เสริมภูมิคุ้มกันหวัดแมว"},
    {"ไซลาซีน", DrugKind::Sedation, "", "", "", "", "20|50", "ยาซึม คลายกล้ามเนื้อ"},
    {"คีตามีน", DrugKind::Sedation, "", "", "", "", "10", "ยาสลบชนิดฉีด"},
    {"โพรโพฟอล", DrugKind::Sedation, "", "", "", "", "20", "ยานำสลบ"},
    {"อะเซโพรมาซีน", DrugKind::Sedation, "10 มก.", "", "", "", "10", "ยาซึม คลายกังวล"},
};

// Chewable flea tablets sold by the animal's weight.
const char* const kChewableWeights[] = {"2-4.5 กก.", "4.5-10 กก.", "10-20 กก.", "20-40 กก."};

struct VaccineDef {
    const char* name;
    // Copied to every vaccine product made from this entry.
    Species species;
};
// Each vaccine is paired with every vaccine maker, subject to the name check.
const VaccineDef kVaccines[] = {
    {"วัคซีนรวมสุนัข 5 โรค", Species::Dog}, {"วัคซีนรวมสุนัข 7 โรค", Species::Dog},
    {"วัคซีนพิษสุนัขบ้า", Species::Any},      {"วัคซีนลำไส้อักเสบพาร์โว", Species::Dog},
    {"วัคซีนไข้หัดสุนัข", Species::Dog},      {"วัคซีนเลปโตสไปโรซิส", Species::Dog},
    {"วัคซีนไอกรนสุนัข", Species::Dog},     {"วัคซีนโคโรนาสุนัข", Species::Dog},
    {"วัคซีนรวมแมว 3 โรค", Species::Cat}, {"วัคซีนรวมแมว 4 โรค", Species::Cat},
    {"วัคซีนลิวคีเมียแมว", Species::Cat},    {"วัคซีนไข้หัดแมว", Species::Cat},
    {"วัคซีนหวัดแมว", Species::Cat},       {"วัคซีนกระต่าย", Species::Other},
};
const char* const kVaccineMakers[] = {"ไบโอวัค",  "เวทวัค", "อิมมูโนเวท", "ไทยวัค",  "โปรวัค", "แอนิวัค",
                                      "วัคซีนไทย", "เซฟวัค", "ซีโรเวท",   "เฮลท์วัค", "แพนวัค", "สยามวัค"};

// Each fluid is paired with every fluid maker below.
const char* const kFluids[] = {"น้ำเกลือ NSS 500 มล.",   "น้ำเกลือ NSS 1000 มล.",
                               "แลคเตทริงเกอร์ 500 มล.", "แลคเตทริงเกอร์ 1000 มล.",
                               "เดกซ์โทรส 5% 500 มล.",  "อะซีทาร์ 1000 มล."};
const char* const kFluidMakers[] = {"ไทยโอสถ", "เอ็นเอสฟาร์ม", "สหเวช", "เมดิฟลูอิด", "ไบโอฟลูอิด"};

struct SupplyDef {
    const char* name;
    // Sizes separated by '|'. An empty list still gives one product per maker, with no size in the
    // name.
    const char* variants;
    const char* unit;
    ProductForm form;
    double low, high; // selling price
    // Used both as the product's pack size and as its reorder point.
    double pack;
};
const SupplyDef kSupplies[] = {
    {"ไซริงค์", "1 ซีซี|3 ซีซี|5 ซีซี|10 ซีซี", "อัน", ProductForm::SupplyPiece, 3, 12, 100},
    {"เข็มฉีดยา", "เบอร์ 21|เบอร์ 23|เบอร์ 25", "อัน", ProductForm::SupplyPiece, 2, 5, 100},
    {"เข็มเปิดเส้น", "20G|22G|24G|26G", "อัน", ProductForm::SupplyPiece, 25, 60, 50},
    {"ชุดให้น้ำเกลือ", "ผู้ใหญ่|เด็ก", "ชุด", ProductForm::SupplyPiece, 35, 80, 25},
    {"ผ้าก๊อซ", "2x2 นิ้ว|3x3 นิ้ว|4x4 นิ้ว", "ห่อ", ProductForm::SupplyPack, 10, 30, 50},
    {"สำลีก้อน", "50 ก.|100 ก.", "ห่อ", ProductForm::SupplyPack, 25, 60, 12},
    {"ถุงมือยาง", "ไซส์ S|ไซส์ M|ไซส์ L", "คู่", ProductForm::SupplyPiece, 5, 12, 50},
    {"ถุงมือผ่าตัด", "เบอร์ 6.5|เบอร์ 7|เบอร์ 7.5", "คู่", ProductForm::SupplyPiece, 15, 35, 50},
    {"ผ้าพันแผลยืด", "2 นิ้ว|3 นิ้ว|4 นิ้ว", "ม้วน", ProductForm::SupplyPack, 25, 80, 12},
    {"เทปแต่งแผล", "1/2 นิ้ว|1 นิ้ว", "ม้วน", ProductForm::SupplyPack, 20, 60, 12},
    {"ไหมเย็บแผล", "2/0|3/0|4/0", "เส้น", ProductForm::SupplyPack, 90, 250, 12},
    {"ใบมีดผ่าตัด", "เบอร์ 10|เบอร์ 11|เบอร์ 15|เบอร์ 22", "ใบ", ProductForm::SupplyPiece, 5, 15, 100},
    {"ปลอกคอกันเลีย", "เบอร์ 1|เบอร์ 2|เบอร์ 3|เบอร์ 4|เบอร์ 5|เบอร์ 6", "อัน", ProductForm::SupplyPack, 80,
     350, 5},
    {"แอลกอฮอล์ 70%", "60 มล.|450 มล.", "ขวด", ProductForm::SupplyPack, 25, 90, 12},
    {"โพวิโดนไอโอดีน", "15 มล.|30 มล.|450 มล.", "ขวด", ProductForm::SupplyPack, 35, 350, 12},
    {"น้ำเกลือล้างแผล", "100 มล.|500 มล.|1000 มล.", "ขวด", ProductForm::SupplyPack, 30, 90, 12},
    {"ไม้พันสำลี", "3 นิ้ว|6 นิ้ว", "ห่อ", ProductForm::SupplyPack, 15, 40, 20},
    {"ผ้าอ้อมสัตว์เลี้ยง", "ไซส์ S|ไซส์ M|ไซส์ L", "ชิ้น", ProductForm::SupplyPiece, 10, 20, 50},
    {"แผ่นรองซับ", "45x60 ซม.|60x90 ซม.", "แผ่น", ProductForm::SupplyPiece, 5, 12, 100},
    {"ท่อช่วยหายใจ", "เบอร์ 3|เบอร์ 4|เบอร์ 5|เบอร์ 6|เบอร์ 7", "ชิ้น", ProductForm::SupplyPack, 80, 200, 5},
    {"สายสวนปัสสาวะ", "เบอร์ 3.5|เบอร์ 5|เบอร์ 8", "เส้น", ProductForm::SupplyPack, 60, 180, 10},
    {"เฝือกอ่อน", "ไซส์ S|ไซส์ M|ไซส์ L", "ชิ้น", ProductForm::SupplyPack, 60, 180, 5},
    {"หลอดเก็บเลือด EDTA", "1 มล.|3 มล.", "หลอด", ProductForm::SupplyPiece, 5, 12, 100},
    {"ชุดทดสอบพาร์โว", "", "ชุด", ProductForm::SupplyPack, 250, 450, 10},
    {"ชุดทดสอบพยาธิหนอนหัวใจ", "", "ชุด", ProductForm::SupplyPack, 350, 600, 10},
    {"ชุดทดสอบ FIV/FeLV", "", "ชุด", ProductForm::SupplyPack, 450, 750, 10},
    {"ไมโครชิป", "", "ชิ้น", ProductForm::SupplyPack, 250, 400, 10},
    {"แถบตรวจปัสสาวะ", "", "แผ่น", ProductForm::SupplyPiece, 15, 30, 100},
    {"เจลอัลตราซาวด์", "250 มล.|5 ลิตร", "ขวด", ProductForm::SupplyPack, 60, 450, 4},
    {"ถุงใส่ยา", "เล็ก|กลาง|ใหญ่", "ใบ", ProductForm::SupplyPiece, 1, 3, 500},
};
// Each supply variant is offered once per maker, 16 in all.
const char* const kSupplyMakers[] = {
    "เมดิพลัส", "ไทยเมดิคอล", "ซีเคียว",   "โปรแคร์", "เซฟตี้เมด", "อินเตอร์เมด", "แคร์ฟูล",   "คลีนเมด",
    "ยูนิเมด",  "เวทซัพ",     "ฟาสต์แคร์", "ออลเมด", "เมดไลน์",  "ไทยแคร์",    "เมดเวิลด์", "สยามเมด"};

struct FoodLineDef {
    const char* name;
    // Decides which brands may make this line, and becomes the product's species.
    Species species;
};
const FoodLineDef kFoodLines[] = {
    {"สุนัขโต", Species::Dog},    {"ลูกสุนัข", Species::Dog},        {"สุนัขพันธุ์เล็ก", Species::Dog},
    {"สุนัขสูงวัย", Species::Dog},  {"แมวโต", Species::Cat},        {"ลูกแมว", Species::Cat},
    {"แมวทำหมัน", Species::Cat}, {"แมวเลี้ยงในบ้าน", Species::Cat},
};
// Brands that make food for one kind of animal carry it in their name.
struct FoodBrandDef {
    const char* name;
    Species species;
};
// A brand tied to dogs or cats only makes lines for that species; brands marked Any make every
// line.
const FoodBrandDef kFoodBrands[] = {
    {"แฮปปี้ด็อก", Species::Dog}, {"บิ๊กโบน", Species::Dog},     {"ด็อกกี้ดี", Species::Dog},
    {"ท็อปด็อก", Species::Dog},  {"มีโอเมี้ยว", Species::Cat},   {"เนเจอร์แคท", Species::Cat},
    {"แคทลัฟ", Species::Cat},   {"คิตตี้จอย", Species::Cat},    {"แคทโตะ", Species::Cat},
    {"เพ็ทโปร", Species::Any},  {"พรีเมียมพาว", Species::Any}, {"ฟาร์มเฟรช", Species::Any},
    {"บัดดี้", Species::Any},     {"โกลด์พาว", Species::Any},   {"ซันนี่เพ็ท", Species::Any},
    {"เฟรนด์ลี่", Species::Any},  {"เพ็ทเดลี่", Species::Any},    {"ไทยเพ็ทฟู้ด", Species::Any},
};

// True when the brand makes every species or exactly this one.
bool suits(const FoodBrandDef& brand, Species species) {
    return brand.species == Species::Any || brand.species == species;
}
const char* const kFlavours[] = {"ไก่", "เนื้อ", "แกะ", "ปลาทะเล", "ทูน่า", "แซลมอน"};
struct FoodSizeDef {
    const char* name;
    const char* unit;
    // FoodCan sizes reorder at a full pack; bags reorder at 2.
    ProductForm form;
    double low, high;
    double pack;
};
// Treats always use the first size. Prescription diets use the second through fifth, from the 400
// g can to the 3 kg bag.
const FoodSizeDef kFoodSizes[] = {
    {"ซอง 85 ก.", "ซอง", ProductForm::FoodCan, 18, 45, 48},
    {"กระป๋อง 400 ก.", "กระป๋อง", ProductForm::FoodCan, 45, 95, 24},
    {"500 ก.", "ถุง", ProductForm::FoodBag, 90, 220, 10},
    {"1.2 กก.", "ถุง", ProductForm::FoodBag, 250, 550, 6},
    {"3 กก.", "ถุง", ProductForm::FoodBag, 520, 1200, 4},
    {"7 กก.", "ถุง", ProductForm::FoodBag, 1100, 2400, 2},
    {"15 กก.", "ถุง", ProductForm::FoodBag, 1900, 3900, 1},
};
// Diets a doctor prescribes.
const char* const kDietBrands[] = {"เวทไดเอท", "เมดิฟีด", "รีนัลแคร์"};
// Each diet is made by every diet brand, for dogs and for cats.
const char* const kDiets[] = {"สูตรโรคไต",   "สูตรนิ่ว",          "สูตรลดน้ำหนัก",
                              "สูตรผิวแพ้ง่าย", "สูตรทางเดินอาหาร", "สูตรพักฟื้น"};
// A treat whose name contains แมว is for cats; all others are for dogs.
const char* const kTreats[] = {"ขนมขัดฟัน", "ขนมสุนัขสติ๊ก", "ขนมแมวเลีย", "ขนมสุนัขอบแห้ง", "ขนมแมวกรุบกรอบ"};

struct AccessoryDef {
    const char* name;
    Species species;
    double low, high;
};
// Every accessory comes in each size, colour and brand, and its price is drawn from the low to
// high range.
const AccessoryDef kAccessories[] = {
    {"ปลอกคอ", Species::Any, 59, 350},         {"สายจูง", Species::Any, 89, 450},
    {"สายรัดอก", Species::Any, 150, 590},       {"ชามอาหารสแตนเลส", Species::Any, 79, 290},
    {"ชามอาหารพลาสติก", Species::Any, 39, 150}, {"ของเล่นยางกัด", Species::Dog, 49, 250},
    {"ลูกบอลของเล่น", Species::Any, 39, 190},    {"ตุ๊กตาของเล่น", Species::Any, 59, 290},
    {"ที่นอนสัตว์เลี้ยง", Species::Any, 290, 1500},  {"แปรงหวีขน", Species::Any, 89, 390},
    {"กรรไกรตัดเล็บ", Species::Any, 99, 350},    {"เสื้อสุนัข", Species::Dog, 150, 590},
    {"ที่ลับเล็บแมว", Species::Cat, 120, 890},     {"กระบะทรายแมว", Species::Cat, 190, 990},
    {"กระเป๋าใส่สัตว์", Species::Any, 390, 1500},  {"กรงเดินทาง", Species::Any, 590, 2500},
    {"ขวดน้ำพกพา", Species::Any, 129, 350},     {"แปรงสีฟันสัตว์", Species::Any, 59, 190},
};
const char* const kAccessorySizes[] = {"ไซส์ S", "ไซส์ M", "ไซส์ L", "ไซส์ XL"};
const char* const kColours[] = {"สีแดง", "สีฟ้า", "สีชมพู", "สีดำ", "สีเขียว", "สีเหลือง"};
const char* const kAccessoryBrands[] = {"เพ็ทเมท", "แฮปปี้เทล", "พาวเฟรนด์", "ด็อกกี้สไตล์", "แคทแคร์",
                                        "ซิลลี่เพ็ท", "ลัคกี้เพ็ท",  "โฮมพาว",   "สมายล์ด็อก", "มิวมิว"};
// Each litter comes in every scent and brand, in both 5 and 10 litre bags.
const char* const kLitters[] = {"ทรายแมวเบนโทไนท์", "ทรายแมวเต้าหู้", "ทรายแมวคริสตัล", "ทรายแมวไม้สน"};
const char* const kScents[] = {"กลิ่นแอปเปิ้ล", "กลิ่นกาแฟ", "กลิ่นลาเวนเดอร์", "ไม่มีกลิ่น", "กลิ่นมะนาว"};
// Each scent is made by every accessory brand, in two bottle sizes and for both dogs and cats.
const char* const kShampooScents[] = {"สูตรอ่อนโยน", "กลิ่นเบบี้", "ขนขาว", "ขนนุ่ม", "กลิ่นส้ม"};

struct FeeDef {
    const char* name;
    const char* unit;
    double low, high;
    // When set, the fee yields five rows, one per weight class.
    bool byWeight; // priced in five weight classes
};
// A fee's position here is its feeBase and its place in FeeBaseNames, so reordering entries
// changes both.
const FeeDef kFees[] = {
    {"ค่าตรวจรักษา", "ครั้ง", 150, 300, false},
    {"ค่าตรวจรักษานอกเวลา", "ครั้ง", 300, 500, false},
    {"ค่าฉีดยา", "ครั้ง", 50, 150, false},
    {"ค่าบริการฉีดวัคซีน", "ครั้ง", 100, 200, false},
    {"ค่าให้สารน้ำ", "ครั้ง", 150, 400, true},
    {"ค่าทำแผล", "ครั้ง", 100, 300, true},
    {"ค่าเย็บแผล", "ครั้ง", 300, 1200, true},
    {"ค่าตรวจเลือด CBC", "ครั้ง", 300, 500, false},
    {"ค่าตรวจค่าไต", "ครั้ง", 350, 600, false},
    {"ค่าตรวจค่าตับ", "ครั้ง", 350, 600, false},
    {"ค่าตรวจพยาธิเม็ดเลือด", "ครั้ง", 150, 300, false},
    {"ค่าตรวจอุจจาระ", "ครั้ง", 100, 200, false},
    {"ค่าตรวจปัสสาวะ", "ครั้ง", 150, 300, false},
    {"ค่าขูดผิวหนังตรวจ", "ครั้ง", 100, 200, false},
    {"ค่าตรวจชุดทดสอบ", "ครั้ง", 400, 800, false},
    {"ค่าเอกซเรย์", "ฟิล์ม", 400, 700, false},
    {"ค่าอัลตราซาวด์", "ครั้ง", 500, 1000, false},
    {"ค่าล้างหู", "ครั้ง", 100, 200, false},
    {"ค่าบีบต่อมก้น", "ครั้ง", 100, 200, false},
    {"ค่าตัดเล็บ", "ครั้ง", 80, 150, false},
    {"ค่าขูดหินปูน", "ครั้ง", 1200, 3000, true},
    {"ค่าผ่าตัดทำหมันเพศผู้", "ครั้ง", 800, 3500, true},
    {"ค่าผ่าตัดทำหมันเพศเมีย", "ครั้ง", 1500, 6000, true},
    {"ค่าวางยาสลบ", "ครั้ง", 500, 2000, true},
    {"ค่าผ่าคลอด", "ครั้ง", 3000, 8000, true},
    {"ค่าผ่าตัดก้อนเนื้อ", "ครั้ง", 2000, 8000, true},
    {"ค่าดามกระดูก", "ครั้ง", 500, 1500, true},
    {"ค่ารักษาผู้ป่วยใน (ต่อวัน)", "วัน", 300, 800, true},
    {"ค่าฝากเลี้ยง (ต่อคืน)", "คืน", 150, 400, true},
    {"ค่าอาบน้ำ-ตัดขน", "ครั้ง", 250, 800, true},
    {"ค่าฝังไมโครชิป", "ครั้ง", 350, 500, false},
    {"ค่าตรวจสุขภาพประจำปี", "ครั้ง", 500, 1200, false},
    {"ค่าใบรับรองแพทย์", "ฉบับ", 100, 300, false},
    {"ค่าพ่นยาขยายหลอดลม", "ครั้ง", 150, 300, false},
    {"ค่าสวนปัสสาวะ", "ครั้ง", 500, 1500, true},
    {"ค่าถอนฟัน (ต่อซี่)", "ซี่", 200, 500, false},
    {"ค่าการุณยฆาต", "ครั้ง", 1000, 3000, true},
    {"ค่าจัดการซาก", "ครั้ง", 500, 2000, true},
};
// Paired by index with kWeightClassFactors; both have five entries.
const char* const kWeightClasses[] = {"(ไม่เกิน 5 กก.)", "(5-10 กก.)", "(10-20 กก.)", "(20-30 กก.)",
                                      "(เกิน 30 กก.)"};
// The fee's one drawn price is scaled per class. A price of 200 gives 200, 260, 340, 440 and 560
// before rounding.
const double kWeightClassFactors[] = {1.0, 1.3, 1.7, 2.2, 2.8};

// addDrug picks entries by position (11 and 13 for eye and ear drops, 17 and 18 for injections),
// and UsageTexts exports the list in this order, so inserting or reordering entries changes those
// products.
const char* const kUsageTexts[] = {
    "ครั้งละ 1/4 เม็ด",
    "ครั้งละ 1/2 เม็ด",
    "ครั้งละ 1 เม็ด",
    "ครั้งละ 1 1/2 เม็ด",
    "ครั้งละ 2 เม็ด",
    "ครั้งละ 1 แคปซูล",
    "ครั้งละ 0.5 ซีซี",
    "ครั้งละ 1 ซีซี",
    "ครั้งละ 2 ซีซี",
    "ครั้งละ 3 ซีซี",
    "ครั้งละ 5 ซีซี",
    "หยอดตาครั้งละ 1 หยด",
    "หยอดตาครั้งละ 2 หยด",
    "หยอดหูครั้งละ 3-5 หยด",
    "ทาบาง ๆ บริเวณที่เป็น",
    "หยดหลังคอ 1 หลอด",
    "ผสมน้ำ 1 ซอง ต่อน้ำ 1 แก้ว",
    "ฉีดใต้ผิวหนัง",
    "ฉีดเข้ากล้ามเนื้อ",
    "อาบน้ำทิ้งไว้ 10 นาทีแล้วล้างออก",
};
// addDrug draws pill times with below(6) and eye and ear times with below(4). Other forms may get
// any entry, so the order decides which times each form can get.
const char* const kTimesOfUse[] = {
    "วันละ 1 ครั้ง เช้า หลังอาหาร",
    "วันละ 2 ครั้ง เช้า-เย็น หลังอาหาร",
    "วันละ 3 ครั้ง หลังอาหาร",
    "ทุก 8 ชั่วโมง",
    "ก่อนอาหาร 30 นาที",
    "วันละ 1 ครั้ง ก่อนนอน",
    "เดือนละ 1 ครั้ง",
    "ทุก 3 เดือน",
    "สัปดาห์ละ 2 ครั้ง",
    "เมื่อมีอาการ",
};

// EAN-13 with its check digit: the goods a pet shop scans.
QString ean13(qint64 body12) {
    // Pads the body to 12 digits, weights them 1, 3, 1, 3… from the left and appends the check
    // digit. For a body of 1, the only nonzero digit has weight 3: sum 3, check (10 - 3) % 10 = 7,
    // giving 0000000000017.
    const QString digits = QString::number(body12).rightJustified(12, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits[i].unicode() - '0') * (i % 2 ? 3 : 1);
    // The outer % 10 turns a sum that is already a multiple of ten into check digit 0 rather than
    // 10.
    return digits + QChar(u'0' + (10 - sum % 10) % 10);
}

// m_result and m_names keep growing across calls, so each builder makes exactly one catalogue;
// BuildProductCatalogue creates a new one every time.
class CatalogueBuilder {
public:
    // Only a reference is kept, so the generator must outlive the builder. Every draw advances the
    // caller's generator.
    explicit CatalogueBuilder(SeededRandom& random) : m_random(random) {}

    QList<CatalogueProduct> build(int count) {
        // Fees come first and always in full: their names are reserved before any other pool
        // checks names, and their rows count toward the requested total.
        buildFees();
        // Rows left after the fees, never negative. With count 1000 and 100 fee rows, rest is 900.
        const int rest = std::max(0, count - int(m_result.size()));
        // Shares of the price list by what a busy clinic with a pet shop carries.
        QList<CatalogueProduct> drugs = buildDrugs();
        // The drug pool was built first, so on a name clash the drug keeps the name; the other
        // pools then skip theirs.
        QList<CatalogueProduct> vaccines = buildVaccines();
        QList<CatalogueProduct> supplies = buildSupplies();
        QList<CatalogueProduct> food = buildFood();
        QList<CatalogueProduct> goods = buildGoods();
        // Each share is rounded and kept at least 1, and drugs take what is left. For rest = 900:
        // vaccines lround(13.5) = 14, supplies 90, food 270, goods 198, and drugs 900 − 572 = 328.
        const int vaccineCount = std::max(1, int(std::lround(rest * 0.015)));
        const int supplyCount = std::max(1, int(std::lround(rest * 0.10)));
        const int foodCount = std::max(1, int(std::lround(rest * 0.30)));
        const int goodsCount = std::max(1, int(std::lround(rest * 0.22)));
        const int drugCount =
            std::max(1, rest - vaccineCount - supplyCount - foodCount - goodsCount);
        // This order sets where each category sits in the result. assignCodes numbers codes in
        // that order.
        take(vaccines, vaccineCount);
        take(supplies, supplyCount);
        take(food, foodCount);
        take(goods, goodsCount);
        take(drugs, drugCount);
        assignCodes();
        return m_result;
    }

private:
    // A random selection of `count` that still has at least one product of
    // every kind present in `pool`, so that small catalogues can serve every visit.
    void take(QList<CatalogueProduct>& pool, int count) {
        // Shuffling first makes the item kept for each kind a random one, not the first one
        // generated.
        m_random.shuffle(pool);
        QList<CatalogueProduct> chosen;
        QList<CatalogueProduct> rest;
        QSet<int> kinds;
        for (CatalogueProduct& p : pool) {
            // The key combines kind and species; pairs stay distinct only while int(species) is
            // within 0 to 7.
            const int kind = int(p.kind) * 8 + int(p.species);
            if (!kinds.contains(kind)) {
                kinds.insert(kind);
                chosen.append(std::move(p));
            } else {
                rest.append(std::move(p));
            }
        }
        // The first item of every kind was already kept, so the result can exceed count. A count
        // of 1 over a pool with 5 kinds still takes 5.
        for (CatalogueProduct& p : rest) {
            if (chosen.size() >= count)
                break;
            chosen.append(std::move(p));
        }
        // Shuffling again mixes the guaranteed items in with the rest so they are not grouped at
        // the front.
        m_random.shuffle(chosen);
        m_result.append(chosen);
    }

    // Both checks and reserves the name, so each accepted name is used once. A rejected name is
    // not reserved, and a later caller can never reuse an accepted one.
    bool fits(const QString& name) {
        if (name.size() > kMaxNameLength || m_names.contains(name))
            return false;
        m_names.insert(name);
        return true;
    }

    // The selling price is rounded first, and the buying price is 52 to 72 percent of that rounded
    // price, rounded again. For a draw of 123.4 the selling price is 125; at a factor of 0.6 the
    // buying price is 75.
    CatalogueProduct stockedProduct(const QString& name, DrugKind kind, ProductForm form,
                                    const QString& unit, double sell) {
        CatalogueProduct p;
        p.name = name;
        p.kind = kind;
        p.form = form;
        p.unit = unit;
        p.stocked = true;
        p.sellPrice = RoundPrice(sell);
        p.buyPrice = RoundPrice(p.sellPrice * m_random.between(0.52, 0.72));
        return p;
    }

    // One row per fee, or five for weight-priced fees. All fee rows share group "0" and carry
    // their fee's index in feeBase.
    void buildFees() {
        for (int base = 0; base < int(std::size(kFees)); ++base) {
            const FeeDef& fee = kFees[base];
            // The price is drawn once per fee, so weight-class rows are fixed multiples of the
            // same base.
            const double price = m_random.between(fee.low, fee.high);
            const int classes = fee.byWeight ? int(std::size(kWeightClasses)) : 1;
            for (int c = 0; c < classes; ++c) {
                CatalogueProduct p;
                p.name = fee.byWeight ? u8(fee.name) + u' ' + u8(kWeightClasses[c]) : u8(fee.name);
                // Fee names bypass fits, so they skip the length check; reserving them still makes
                // any later product with the same name skip.
                m_names.insert(p.name);
                p.unit = u8(fee.unit);
                p.group = QStringLiteral("0");
                p.kind = DrugKind::Fees;
                p.form = ProductForm::Fee;
                // A draw of 237 in the third class is 237 × 1.7 = 402.9, which RoundPrice makes
                // 405.
                p.sellPrice = RoundPrice(price * kWeightClassFactors[c]);
                p.feeBase = base;
                m_result.append(p);
            }
        }
    }

    // Makes one product per drug maker, named active, size or form text, then maker in
    // parentheses. Names that are too long or already used are skipped, so an active may end up
    // with fewer makers or none. Dosage texts, times and reorder points depend on the form.
    void addDrug(QList<CatalogueProduct>& out, const ActiveDef& a, const QString& what,
                 ProductForm form, const QString& unit, double low, double high, double pack,
                 const QString& group) {
        for (const char* maker : kDrugMakers) {
            const QString name = u8(a.name) + u' ' + what + QStringLiteral(" (") + u8(maker) + u')';
            if (!fits(name))
                continue;
            CatalogueProduct p =
                stockedProduct(name, a.kind, form, unit, m_random.between(low, high));
            p.group = group;
            p.packSize = pack;
            p.properties = u8(a.properties);
            p.warnTerm = QStringLiteral("2 ป.");
            // Tablets and capsules share the one- and two-piece doses; they differ only in the
            // first dose and the piece word.
            if (form == ProductForm::Tablet || form == ProductForm::Capsule) {
                const QString piece =
                    form == ProductForm::Tablet ? QStringLiteral("เม็ด") : QStringLiteral("แคปซูล");
                p.dose1 = form == ProductForm::Tablet ? QStringLiteral("ครั้งละ 1/2 เม็ด")
                                                      : QStringLiteral("ครั้งละ 1 แคปซูล");
                p.dose2 = QStringLiteral("ครั้งละ 1 ") + piece;
                p.dose3 = QStringLiteral("ครั้งละ 2 ") + piece;
                // Pills only get one of the first six times of use.
                p.timeOfUse = u8(kTimesOfUse[m_random.below(6)]);
                p.reorderPoint = 100;
            } else if (form == ProductForm::Injection) {
                p.dose1 = QStringLiteral("ครั้งละ 0.5 ซีซี");
                p.dose2 = QStringLiteral("ครั้งละ 1 ซีซี");
                p.dose3 = QStringLiteral("ครั้งละ 2 ซีซี");
                // Injections get one of the two injection routes with even odds: subcutaneous
                // (index 17) or intramuscular (index 18).
                p.timeOfUse = u8(m_random.chance(0.5) ? kUsageTexts[17] : kUsageTexts[18]);
                // The injection's bottle volume doubles as its pack size and its reorder point.
                p.reorderPoint = pack;
            } else if (form == ProductForm::Bottle && a.kind == DrugKind::EyeEar) {
                p.dose2 =
                    u8(what.contains(QStringLiteral("หู")) ? kUsageTexts[13] : kUsageTexts[11]);
                p.timeOfUse = u8(kTimesOfUse[m_random.below(4)]);
                p.reorderPoint = 3;
            } else {
                // Sachets reorder at 20. Non-eye/ear bottles, tubes and chewables reorder at 3.
                p.reorderPoint = form == ProductForm::Sachet ? 20 : 3;
                p.timeOfUse = u8(kTimesOfUse[m_random.below(int(std::size(kTimesOfUse)))]);
            }
            out.append(p);
        }
    }

    // Walks every active through each of its forms, then appends each fluid from each fluid maker.
    // Dewormers and flea-tick drugs use group 9 for pills, tubes, sachets and chewables, while
    // every injection is group 3.
    QList<CatalogueProduct> buildDrugs() {
        QList<CatalogueProduct> out;
        for (const ActiveDef& a : kActives) {
            const bool parasite = a.kind == DrugKind::Dewormers || a.kind == DrugKind::FleaTick;
            const QString pillGroup = parasite ? QStringLiteral("9") : QStringLiteral("1");
            const QString tubeGroup = parasite ? QStringLiteral("9") : QStringLiteral("5");
            for (const QString& s : split(a.tablets))
                addDrug(out, a, s, ProductForm::Tablet, QStringLiteral("เม็ด"), 2, 30, 100,
                        pillGroup);
            for (const QString& s : split(a.capsules))
                addDrug(out, a, s, ProductForm::Capsule, QStringLiteral("แคปซูล"), 3, 35, 100,
                        pillGroup);
            for (const QString& s : split(a.bottles)) {
                // Shampoos are priced 180 to 650; other bottles 90 to 420.
                const bool shampoo = s.startsWith(QStringLiteral("แชมพู"));
                addDrug(out, a, s, ProductForm::Bottle, QStringLiteral("ขวด"), shampoo ? 180 : 90,
                        shampoo ? 650 : 420, 1,
                        a.kind == DrugKind::Skin ? QStringLiteral("5") : QStringLiteral("2"));
            }
            for (const QString& s : split(a.tubes)) {
                // Spot-on tubes are priced 180 to 650; other tubes 80 to 350.
                const bool spotOn = s.startsWith(QStringLiteral("หยด"));
                addDrug(out, a, s, ProductForm::Tube, QStringLiteral("หลอด"), spotOn ? 180 : 80,
                        spotOn ? 650 : 350, 1, tubeGroup);
            }
            for (const QString& ml : split(a.injections))
                addDrug(out, a, QStringLiteral("ฉีด %1 มล.").arg(ml), ProductForm::Injection,
                        QStringLiteral("ซีซี"), 10, 60, ml.toDouble(), QStringLiteral("3"));
            // The sachet exists only for this one active, matched by its exact name.
            if (u8(a.name) == QStringLiteral("ผงเกลือแร่"))
                addDrug(out, a, QStringLiteral("ซอง 5 ก."), ProductForm::Sachet,
                        QStringLiteral("ซอง"), 10, 25, 10, pillGroup);
            // Flea-tick actives with no tablets and no tubes are sold as chewables in each weight
            // band. This dereferences the table strings, so absent forms must be "" rather than
            // null.
            if (a.kind == DrugKind::FleaTick && !*a.tablets && !*a.tubes)
                for (const char* w : kChewableWeights)
                    addDrug(out, a, QStringLiteral("เม็ดเคี้ยว ") + u8(w), ProductForm::Chewable,
                            QStringLiteral("เม็ด"), 350, 1200, 3, pillGroup);
        }
        // Fluids belong to group 3, with a pack of 12 and a reorder point of 12.
        for (const char* fluid : kFluids)
            for (const char* maker : kFluidMakers) {
                const QString name = u8(fluid) + QStringLiteral(" (") + u8(maker) + u')';
                if (!fits(name))
                    continue;
                CatalogueProduct p =
                    stockedProduct(name, DrugKind::Fluids, ProductForm::Fluid,
                                   QStringLiteral("ขวด"), m_random.between(70, 180));
                p.group = QStringLiteral("3");
                p.packSize = 12;
                p.reorderPoint = 12;
                p.warnTerm = QStringLiteral("2 ป.");
                p.properties = QStringLiteral("ทดแทนน้ำและเกลือแร่ทางหลอดเลือด");
                out.append(p);
            }
        return out;
    }

    // Vaccines are group 4, sold by the dose, with a species from their table entry.
    QList<CatalogueProduct> buildVaccines() {
        QList<CatalogueProduct> out;
        for (const VaccineDef& v : kVaccines)
            for (const char* maker : kVaccineMakers) {
                const QString name = u8(v.name) + QStringLiteral(" (") + u8(maker) + u')';
                if (!fits(name))
                    continue;
                CatalogueProduct p =
                    stockedProduct(name, DrugKind::Vaccines, ProductForm::Vaccine,
                                   QStringLiteral("โด๊ส"), m_random.between(250, 950));
                p.group = QStringLiteral("4");
                p.species = v.species;
                p.packSize = 10;
                p.reorderPoint = 10;
                p.warnTerm = QStringLiteral("1 ป.");
                p.dose2 = QStringLiteral("ฉีดใต้ผิวหนัง");
                p.properties = QStringLiteral("สร้างภูมิคุ้มกันโรค");
                out.append(p);
            }
        return out;
    }

    QList<CatalogueProduct> buildSupplies() {
        QList<CatalogueProduct> out;
        for (const SupplyDef& s : kSupplies) {
            QStringList variants = split(s.variants);
            // Items without variants, such as the test kits, still get one product per maker.
            if (variants.isEmpty())
                variants << QString();
            for (const QString& variant : variants)
                for (const char* maker : kSupplyMakers) {
                    QString name = u8(s.name);
                    if (!variant.isEmpty())
                        name += u' ' + variant;
                    name += QStringLiteral(" (") + u8(maker) + u')';
                    if (!fits(name))
                        continue;
                    CatalogueProduct p =
                        stockedProduct(name, DrugKind::Supplies, s.form, u8(s.unit),
                                       m_random.between(s.low, s.high));
                    p.group = QStringLiteral("6");
                    p.packSize = s.pack;
                    p.reorderPoint = s.pack;
                    p.warnTerm = QStringLiteral("3 ป.");
                    out.append(p);
                }
        }
        return out;
    }

    // All food is group 7 and is skipped when its name fails fits.
    void addFood(QList<CatalogueProduct>& out, const QString& name, Species species,
                 const FoodSizeDef& size) {
        if (!fits(name))
            return;
        CatalogueProduct p = stockedProduct(name, DrugKind::Food, size.form, u8(size.unit),
                                            m_random.between(size.low, size.high));
        p.group = QStringLiteral("7");
        p.species = species;
        p.taxRate = 0; // animal feed carries no VAT
        p.packSize = size.pack;
        p.reorderPoint = size.form == ProductForm::FoodCan ? size.pack : 2;
        p.warnTerm = QStringLiteral("1 ป.");
        out.append(p);
    }

    // Crosses brand, line, flavour and size. Brand and line pairs where the brand doesn't suit the
    // line's species are skipped.
    QList<CatalogueProduct> buildFood() {
        QList<CatalogueProduct> out;
        for (const FoodBrandDef& brand : kFoodBrands)
            for (const FoodLineDef& line : kFoodLines)
                for (const char* flavour : kFlavours)
                    for (const FoodSizeDef& size : kFoodSizes)
                        if (suits(brand, line.species))
                            addFood(out,
                                    u8(brand.name) + u' ' + u8(line.name) + QStringLiteral(" รส") +
                                        u8(flavour) + u' ' + u8(size.name),
                                    line.species, size);
        // Indices 1 to 4 of kFoodSizes give each diet four sizes, from the 400 g can to the 3 kg
        // bag.
        for (const char* brand : kDietBrands)
            for (const char* diet : kDiets)
                for (const Species species : {Species::Dog, Species::Cat})
                    for (int s = 1; s < 5; ++s)
                        addFood(out,
                                u8(brand) + u' ' + u8(diet) + u' ' +
                                    (species == Species::Dog ? QStringLiteral("สุนัข")
                                                             : QStringLiteral("แมว")) +
                                    u' ' + u8(kFoodSizes[s].name),
                                species, kFoodSizes[s]);
        // Treats are always in the first size, the 85 g sachet, and come only from brands that
        // suit their species.
        for (const char* treat : kTreats) {
            const Species species =
                u8(treat).contains(QStringLiteral("แมว")) ? Species::Cat : Species::Dog;
            for (const FoodBrandDef& brand : kFoodBrands)
                for (const char* flavour : kFlavours)
                    if (suits(brand, species))
                        addFood(out,
                                u8(treat) + QStringLiteral(" รส") + u8(flavour) +
                                    QStringLiteral(" (") + u8(brand.name) + u')',
                                species, kFoodSizes[0]);
        }
        return out;
    }

    QList<CatalogueProduct> buildGoods() {
        QList<CatalogueProduct> out;
        // All goods are group 8 with a reorder point of 1. Names that fail fits are dropped
        // silently.
        auto add = [&](const QString& name, Species species, const QString& unit, double low,
                       double high, double pack) {
            if (!fits(name))
                return;
            CatalogueProduct p = stockedProduct(name, DrugKind::Accessories, ProductForm::Accessory,
                                                unit, m_random.between(low, high));
            p.group = QStringLiteral("8");
            p.species = species;
            p.packSize = pack;
            p.reorderPoint = 1;
            out.append(p);
        };
        // Every accessory is crossed with all sizes, colours and brands.
        for (const AccessoryDef& a : kAccessories)
            for (const char* size : kAccessorySizes)
                for (const char* colour : kColours)
                    for (const char* brand : kAccessoryBrands)
                        add(u8(a.name) + u' ' + u8(size) + u' ' + u8(colour) +
                                QStringLiteral(" (") + u8(brand) + u')',
                            a.species, QStringLiteral("ชิ้น"), a.low, a.high, 1);
        for (const char* litter : kLitters)
            for (const char* scent : kScents)
                for (const char* brand : kAccessoryBrands)
                    for (const char* litres : {"5 ลิตร", "10 ลิตร"})
                        add(u8(litter) + u' ' + u8(scent) + u' ' + u8(litres) +
                                QStringLiteral(" (") + u8(brand) + u')',
                            Species::Cat, QStringLiteral("ถุง"), 120, 450, 4);
        for (const char* scent : kShampooScents)
            for (const char* brand : kAccessoryBrands)
                for (const char* ml : {"250 มล.", "500 มล."})
                    for (const char* animal : {"สุนัข", "แมว"})
                        add(QStringLiteral("แชมพู") + u8(animal) + u' ' + u8(scent) + u' ' + u8(ml) +
                                QStringLiteral(" (") + u8(brand) + u')',
                            u8(animal) == QStringLiteral("แมว") ? Species::Cat : Species::Dog,
                            QStringLiteral("ขวด"), 120, 390, 6);
        return out;
    }

    // Fees F001.., drugs D00001.., vaccines V0001.., supplies M00001.., and
    // 13-digit barcodes for the shop's goods, in an order unrelated to the names.
    void assignCodes() {
        // Each prefix has its own counter, numbered in the result's order. The zero padding sets a
        // minimum width only, so fee 1000 would be F1000.
        int fee = 0, drug = 0, vaccine = 0, supply = 0;
        // The barcode starts from a random offset, and each food or goods item adds 1 + below(7).
        // With non-negative draws the 12-digit bodies rise strictly, so the codes stay distinct.
        qint64 barcode = 885123400000LL + m_random.below(50000);
        for (CatalogueProduct& p : m_result) {
            switch (p.kind) {
            case DrugKind::Fees:
                p.code = QStringLiteral("F%1").arg(++fee, 3, 10, QLatin1Char('0'));
                break;
            case DrugKind::Vaccines:
                p.code = QStringLiteral("V%1").arg(++vaccine, 4, 10, QLatin1Char('0'));
                break;
            case DrugKind::Supplies:
                p.code = QStringLiteral("M%1").arg(++supply, 5, 10, QLatin1Char('0'));
                break;
            case DrugKind::Food:
            case DrugKind::Accessories:
                barcode += 1 + m_random.below(7);
                p.code = ean13(barcode);
                break;
            // Every other kind, fluids included, gets a D code.
            default:
                p.code = QStringLiteral("D%1").arg(++drug, 5, 10, QLatin1Char('0'));
                break;
            }
        }
    }

    SeededRandom& m_random;
    QList<CatalogueProduct> m_result;
    QSet<QString> m_names;
};

} // namespace

// Below 10 prices round to the nearest half, below 100 to a whole number, and from 100 to a
// multiple of 5. Examples: 7.3 gives 7.5, 42.6 gives 43, and 102.5 gives 105, since std::round
// rounds 20.5 away from zero.
double RoundPrice(double price) {
    if (price < 10)
        return std::round(price * 2) / 2;
    if (price < 100)
        return std::round(price);
    return std::round(price / 5) * 5;
}

// Builds a new list of the category captions on each call, always in this order.
QStringList DrugKindTexts() {
    return {
        QStringLiteral("ค่าบริการทางการแพทย์"),
        QStringLiteral("ยาปฏิชีวนะ"),
        QStringLiteral("ยาแก้ปวด ลดอักเสบ"),
        QStringLiteral("ยาสเตียรอยด์"),
        QStringLiteral("ยาระบบทางเดินอาหาร"),
        QStringLiteral("ยาระบบทางเดินหายใจ"),
        QStringLiteral("ยาแก้แพ้"),
        QStringLiteral("ยาระบบหัวใจและไต"),
        QStringLiteral("ยาถ่ายพยาธิ"),
        QStringLiteral("ยากำจัดเห็บหมัด"),
        QStringLiteral("ยาผิวหนังและเชื้อรา"),
        QStringLiteral("ยาตาและหู"),
        QStringLiteral("วิตามินและอาหารเสริม"),
        QStringLiteral("วัคซีน"),
        QStringLiteral("สารน้ำ"),
        QStringLiteral("ยาซึมและยาสลบ"),
        QStringLiteral("เวชภัณฑ์"),
        QStringLiteral("อาหารสัตว์"),
        QStringLiteral("อุปกรณ์สัตว์เลี้ยง"),
    };
}

// Names are in kFees order, so a fee's position here equals the feeBase given to its rows.
QStringList FeeBaseNames() {
    QStringList names;
    for (const FeeDef& fee : kFees)
        names << u8(fee.name);
    return names;
}

// The list is built once, on first use. Only base fee names match; a weight-class name like "fee
// (class)" and any unknown name return -1.
int FeeBaseIndex(const QString& name) {
    static const QStringList names = FeeBaseNames();
    return int(names.indexOf(name));
}

// Keeps kUsageTexts order, so positions here equal the indices addDrug uses.
QStringList UsageTexts() {
    QStringList texts;
    for (const char* text : kUsageTexts)
        texts << u8(text);
    return texts;
}

// A new builder per call, so earlier catalogues leave no names behind; the generator passed in is
// advanced.
QList<CatalogueProduct> BuildProductCatalogue(int count, SeededRandom& random) {
    return CatalogueBuilder(random).build(count);
}

} // namespace velmora

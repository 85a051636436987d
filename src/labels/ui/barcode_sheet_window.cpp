/*
 * Lays out the label window: a tab for the product list, one page of sticker positions for each
 * sheet size, and a side panel of radio groups, margin boxes and barcode samples. Picking a
 * product row fills the read-only code and name boxes and both samples. A page's print request
 * runs print, which checks the code, the margins and the positions in turn and stops at the first
 * failure with a warning. It then builds the sheet and hands it to the preview function, or else
 * to the modal preview. The first show ticks every position on each page and runs the product
 * selection.
 */
#include "labels/ui/barcode_sheet_window.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "labels/barcode_sheet.h"
#include "labels/ui/sheet_positions_page.h"
#include "print/ui/barcode_view.h"
#include "print/ui/report_preview.h"
#include "registers/ui/lookup_list_window.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Low enough that the window fits a 900-pixel screen with its pages.
constexpr int kSampleHeight = 80;

// One radio button: its caption and its object name.
struct Choice {
    QString caption;
    QString objectName;
};

// A titled group of radio buttons, `columns` a line; the button of
// `checked` is on. Side by side they leave the pages the window's height.
QButtonGroup* AddChoices(QBoxLayout* layout, const QString& title, const QString& objectName,
                         const QList<Choice>& choices, int checked, int columns, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    auto* grid = new QGridLayout(box);
    // Each button's id is its index in `choices`, so checkedId gives the chosen index; print and
    // takeProduct read the groups by these ids.
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < choices.size(); ++i) {
        auto* radio = new QRadioButton(choices.at(i).caption, box);
        radio->setObjectName(choices.at(i).objectName);
        radio->setChecked(i == checked);
        group->addButton(radio, i);
        // Buttons fill the grid line by line: with 2 columns, choices 0 and 1 share the first line
        // and 2 and 3 the second.
        grid->addWidget(radio, i / columns, i % columns);
    }
    layout->addWidget(box);
    return group;
}

} // namespace

BarcodeSheetWindow::BarcodeSheetWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("Tprint_barcode"));
    setWindowTitle(QStringLiteral("สร้างรหัสบาร์โค๊ดเอง"));
    auto* root = new QHBoxLayout(this);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pagesTabs"));
    m_products = new LookupListWindow(ctx, LabelProductsConfig(), m_tabs);
    m_products->setObjectName(QStringLiteral("productPage"));
    m_tabs->addTab(m_products, QStringLiteral("ข้อมูลสินค้า"));
    const struct {
        LabelSheetSize size;
        const char* tab;
        const char* caption;
        const char* objectName;
    } sheets[] = {
        {LabelSheetSize::A4, "พิมพ์ขนาด A4 ", "กระดาษหรือสติกเกอร์แผ่น ขนาด A4 ", "a4Page"},
        {LabelSheetSize::A9, "พิมพ์ขนาด A9 ", "ป้ายสติกเกอร์อเนกประสงค์ ขนาด A4 / A9", "a9Page"},
        {LabelSheetSize::A10, "พิมพ์ขนาด A10", "ป้ายสติกเกอร์อเนกประสงค์ ขนาด A10", "a10Page"},
    };
    for (const auto& sheet : sheets) {
        auto* page = new SheetPositionsPage(sheet.size, QString::fromUtf8(sheet.caption), m_tabs);
        page->setObjectName(QString::fromLatin1(sheet.objectName));
        m_tabs->addTab(page, QString::fromUtf8(sheet.tab));
        // Each page reports its own size, so one slot serves all three pages.
        connect(page, &SheetPositionsPage::printRequested, this, &BarcodeSheetWindow::print);
        m_sheets << page;
    }
    root->addWidget(m_tabs, 1);
    root->addWidget(makeSidePanel());

    // This runs after makeSidePanel, which creates m_autoDigit; connecting it any earlier would
    // connect a null group.
    connect(m_products, &LookupListWindow::currentRowChanged, this,
            &BarcodeSheetWindow::takeProduct);
    // The code box follows the choice at once, not only at the next product.
    connect(m_autoDigit, &QButtonGroup::idClicked, this,
            [this] { takeProduct(m_products->currentRow()); });
    PlaceOnFirstShow(this, 1, 1);
}

QWidget* BarcodeSheetWindow::makeSidePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("sidePanel"));
    auto* side = new QVBoxLayout(panel);
    side->setContentsMargins(0, 0, 0, 0);

    // Checked id 0 leaves the check digit alone by default; takeProduct treats id 1 as on.
    m_autoDigit =
        AddChoices(side, QStringLiteral("หลักที่ 13 อัตโนมัติ"), QStringLiteral("autoDigitGroup"),
                   {{QStringLiteral("ไม่กำหนด"), QStringLiteral("autoDigitOffRadio")},
                    {QStringLiteral("กำหนด"), QStringLiteral("autoDigitOnRadio")}},
                   0, 2, panel);

    auto* printer = new QGroupBox(QStringLiteral("การตั้งค่าเครื่องพิมพ์"), panel);
    printer->setObjectName(QStringLiteral("printerGroup"));
    auto* margins = new QFormLayout(printer);
    m_top = MakeLineEdit(QStringLiteral("topEdit"), printer, 3);
    m_left = MakeLineEdit(QStringLiteral("leftEdit"), printer, 3);
    // The same top and left defaults as LabelJob, so a job read from untouched boxes keeps the
    // job's own margins.
    m_top->setText(QStringLiteral("2"));
    m_left->setText(QStringLiteral("6"));
    for (QLineEdit* box : {m_top, m_left}) {
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 16);
    }
    margins->addRow(QStringLiteral("ระยะกั้นบน (Top)"), m_top);
    margins->addRow(QStringLiteral("ระยะกั้นซ้าย (Left)"), m_left);
    side->addWidget(printer);

    m_rules = AddChoices(side, QStringLiteral("พิมพ์เส้น"), QStringLiteral("rulesGroup"),
                         {{QStringLiteral("ไม่พิมพ์"), QStringLiteral("rulesOffRadio")},
                          {QStringLiteral("พิมพ์"), QStringLiteral("rulesOnRadio")}},
                         0, 2, panel);
    // The button order must follow LabelText's values 0 to 3, since print casts the checked id
    // straight to LabelText. int(LabelText::NameAndPrice) is 3, the fourth button.
    m_text = AddChoices(side, QStringLiteral("พิมพ์ชื่อ / ราคา"), QStringLiteral("textGroup"),
                        {{QStringLiteral("ไม่พิมพ์"), QStringLiteral("textNoneRadio")},
                         {QStringLiteral("ชื่อ"), QStringLiteral("textNameRadio")},
                         {QStringLiteral("ราคา"), QStringLiteral("textPriceRadio")},
                         {QStringLiteral("ชื่อ และ ราคา"), QStringLiteral("textNameAndPriceRadio")}},
                        int(LabelText::NameAndPrice), 2, panel);

    auto* sample = new QGroupBox(QStringLiteral("ตัวอย่าง"), panel);
    sample->setObjectName(QStringLiteral("sampleGroup"));
    auto* form = new QFormLayout(sample);
    m_code = MakeLineEdit(QStringLiteral("codeEdit"), sample, kLabelCodeChars);
    m_name = MakeLineEdit(QStringLiteral("nameEdit"), sample, kLabelNameChars);
    // Read-only: only takeProduct changes them, so print always reads what was picked in the list.
    for (QLineEdit* box : {m_code, m_name})
        box->setReadOnly(true);
    form->addRow(QStringLiteral("รหัสสินค้า"), m_code);
    form->addRow(QStringLiteral("ชื่อสินค้า"), m_name);
    m_ean13 = new BarcodeView(Symbology::Ean13, sample);
    m_ean13->setObjectName(QStringLiteral("ean13View"));
    m_code128 = new BarcodeView(Symbology::Code128, sample);
    m_code128->setObjectName(QStringLiteral("code128View"));
    for (BarcodeView* view : {m_ean13, m_code128})
        view->setFixedHeight(kSampleHeight);
    form->addRow(QStringLiteral("Ean13"), m_ean13);
    form->addRow(QStringLiteral("Code128"), m_code128);
    side->addWidget(sample);
    side->addStretch(1);
    return panel;
}

void BarcodeSheetWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    // Only the first time: what the user clears later stays cleared.
    m_shown = true;
    // The product tab comes forward and every position starts ticked, so the first print uses the
    // whole sheet.
    m_tabs->setCurrentWidget(m_products);
    for (SheetPositionsPage* sheet : m_sheets)
        sheet->tickAll();
    m_products->runSelection();
}

void BarcodeSheetWindow::takeProduct(int row) {
    // A row outside the list gives an empty product, which clears both boxes and samples.
    m_product = LabelProductAt(m_products->list(), row, m_autoDigit->checkedId() == 1);
    m_code->setText(m_product.code);
    m_name->setText(m_product.name);
    // The samples show what the print buttons would print.
    m_ean13->setCode(m_product.code);
    m_code128->setCode(m_product.code);
}

// Checks run cheapest first. Each one warns and returns before a document is built, so a failed
// check prints nothing.
void BarcodeSheetWindow::print(LabelSheetSize size, Symbology symbology) {
    const LabelSheetLayout& layout = SheetLayout(size, symbology);
    LabelJob job;
    job.code = m_code->text();
    // An empty code fails both rules: EAN-13 wants exactly 13 characters, and Code 128 rejects an
    // empty code.
    const QString codeMessage = LabelCodeMessage(symbology, job.code);
    if (!codeMessage.isEmpty()) {
        m_ctx.dialogs.warning(codeMessage);
        return;
    }
    job.name = m_name->text();
    // The price comes from the last product taken, not from a box, since the side panel shows
    // none.
    job.price = m_product.price;
    job.text = LabelText(m_text->checkedId());
    job.rules = m_rules->checkedId() == 1;
    QString message;
    // The A4 sheets keep their own margins: a box they never read stops nothing.
    if (layout.jobMargins && !ReadLabelMargins(m_top->text(), m_left->text(), &job, &message)) {
        m_ctx.dialogs.warning(message);
        return;
    }
    // Three pages, one for each size, so exactly one page matches.
    for (SheetPositionsPage* sheet : m_sheets)
        if (sheet->size() == size)
            job.positions = sheet->positions();
    if (!job.positions.contains(true)) {
        m_ctx.dialogs.warning(kNoPositionMessage);
        return;
    }
    // What the margins push off the paper is left out, as on the drug labels;
    // a sheet left with nothing is not printed.
    const QList<int> off = BarcodesOffPaper(layout, job);
    if (!off.isEmpty()) {
        m_ctx.dialogs.warning(BarcodesOffPaperMessage(off));
        // If every ticked position is off the paper, nothing is left to print. For example, 3
        // ticked with 1 off gives a warning and a sheet of 2, while 3 ticked with 3 off gives only
        // the warning.
        if (off.size() == job.positions.count(true))
            return;
    }
    QList<int> leftOut;
    // `leftOut` gets the 1-based positions whose name or price line had no room. This warns but
    // still shows the sheet.
    const ReportDocument document = BarcodeSheetDocument(layout, job, &leftOut);
    if (!leftOut.isEmpty())
        m_ctx.dialogs.warning(LabelTextLeftOutMessage(leftOut));
    // Tests set m_preview through setPreview to catch the document instead of opening the dialog.
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

} // namespace velmora

/*
 * Builds the label-sheet panel and keeps the choice of positions in a DrugLabelSelection. The
 * window passes in each clicked line through selectLine. Checking a position asks the selection to
 * place that line's product there, and unchecking frees the position. print turns the selection,
 * the source, the margin boxes and the dose into a DrugLabelJob, reads the sheet's data, builds
 * the report and sends it to the preview. start resets everything, so it comes before each use.
 */
#include "tickets/ui/drug_label_panel.h"

#include "common/thai_text.h"
#include "common/ui/widget_factory.h"
#include "data/app_context.h"
#include "print/ui/report_preview.h"
#include "tickets/drug_label_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A margin box's text as millimetres; what cannot be read counts as none.
double Millimetres(const QString& text) {
    // Empty or unreadable text counts as a margin of 0.
    return ReadNumber(text).value_or(0);
}

} // namespace

DrugLabelPanel::DrugLabelPanel(AppContext& ctx, const QString& source, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_source(source) {
    setObjectName(QStringLiteral("drugLabelPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("กำหนดดวงที่จะพิมพ์ สติ๊กเกอร์อเนกประสงค์  ขนาด A12"), this);
    title->setObjectName(QStringLiteral("drugLabelTitleLabel"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    auto* columns = new QHBoxLayout;
    layout->addLayout(columns, 1);

    // The sheet: two labels a row, six rows, numbered row by row.
    auto* sheet = new QGroupBox(this);
    sheet->setObjectName(QStringLiteral("labelSheetGroup"));
    auto* grid = new QGridLayout(sheet);
    grid->setHorizontalSpacing(16);
    // Positions fill the grid row by row, two to a row: index 5, label "6", lands in grid row 2,
    // with its check in column 2 and its code in column 3. m_checks and m_codes are indexed by the
    // same position.
    for (int p = 0; p < kDrugLabelPositions; ++p) {
        auto* check = new QCheckBox(QString::number(p + 1), sheet);
        check->setObjectName(QStringLiteral("position%1Check").arg(p + 1));
        QLineEdit* code = MakeLineEdit(QStringLiteral("position%1Edit").arg(p + 1), sheet);
        // Only the selection fills the code boxes, so they are read only and skipped by the focus.
        code->setReadOnly(true);
        code->setFocusPolicy(Qt::NoFocus);
        code->setMinimumWidth(code->fontMetrics().horizontalAdvance(u'0') * 16);
        const int row = p / 2;
        const int column = (p % 2) * 2;
        grid->addWidget(check, row, column);
        grid->addWidget(code, row, column + 1);
        m_checks << check;
        m_codes << code;
        // Connected to clicked, not toggled: setChecked from code, in start or on a refusal, does
        // not call positionClicked again.
        connect(check, &QCheckBox::clicked, this,
                [this, p](bool checked) { positionClicked(p, checked); });
    }
    columns->addWidget(sheet, 1);

    auto* side = new QVBoxLayout;
    columns->addLayout(side);
    auto* dose = new QGroupBox(QStringLiteral("ปริมาณการใช้"), this);
    dose->setObjectName(QStringLiteral("doseGroup"));
    auto* doseRow = new QHBoxLayout(dose);
    m_dose = new QButtonGroup(this);
    const QStringList doses = {QStringLiteral("น้อย"), QStringLiteral("กลาง"),
                               QStringLiteral("มาก")};
    const QStringList doseNames = {QStringLiteral("doseSmallRadio"),
                                   QStringLiteral("doseMediumRadio"),
                                   QStringLiteral("doseLargeRadio")};
    for (int i = 0; i < doses.size(); ++i) {
        auto* radio = new QRadioButton(doses.at(i), dose);
        radio->setObjectName(doseNames.at(i));
        // The first dose is checked at the start; ids 0 to 2 follow the order of the list and
        // become the DoseSize in job.
        radio->setChecked(i == 0);
        m_dose->addButton(radio, i);
        doseRow->addWidget(radio);
    }
    side->addWidget(dose);

    auto* printer = new QGroupBox(QStringLiteral("การตั้งค่าเครื่องพิมพ์"), this);
    printer->setObjectName(QStringLiteral("labelPrinterGroup"));
    auto* margins = new QFormLayout(printer);
    m_top = MakeLineEdit(QStringLiteral("labelTopEdit"), printer);
    m_left = MakeLineEdit(QStringLiteral("labelLeftEdit"), printer);
    for (QLineEdit* box : {m_top, m_left}) {
        // The margins come from the settings through start and cannot be typed here.
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 16);
    }
    margins->addRow(QStringLiteral("ระยะกั้นบน (Top)"), m_top);
    margins->addRow(QStringLiteral("ระยะกั้นซ้าย (Left)"), m_left);
    side->addWidget(printer);
    side->addStretch(1);

    auto* buttons = new QHBoxLayout;
    QPushButton* print =
        MakeButton(QStringLiteral("พิมพ์ "), QStringLiteral("printLabelsButton"), this, true);
    QPushButton* back =
        MakeButton(QStringLiteral("กลับ"), QStringLiteral("labelsBackButton"), this, true);
    buttons->addWidget(print);
    buttons->addWidget(back);
    side->addLayout(buttons);

    connect(print, &QPushButton::clicked, this, &DrugLabelPanel::print);
    connect(back, &QPushButton::clicked, this, &DrugLabelPanel::closeRequested);
}

void DrugLabelPanel::start(const QString& labelTop, const QString& labelLeft) {
    // The selection and every position are emptied; these setChecked calls do not emit clicked.
    m_selection.clear();
    for (int p = 0; p < kDrugLabelPositions; ++p) {
        m_checks[p]->setChecked(false);
        m_codes[p]->clear();
    }
    m_top->setText(labelTop);
    m_left->setText(labelLeft);
}

void DrugLabelPanel::selectLine(const DrugLabelLine& line) {
    m_selection.select(line);
}

DrugLabelJob DrugLabelPanel::job() const {
    // checkedId is -1 when no dose is checked, and std::max turns that into 0, the first dose.
    return m_selection.job(m_source, Millimetres(m_top->text()), Millimetres(m_left->text()),
                           DoseSize(std::max(m_dose->checkedId(), 0)));
}

void DrugLabelPanel::positionClicked(int position, bool checked) {
    if (!checked) {
        // Unchecking frees the position in the selection and blanks its code box.
        m_selection.uncheck(position);
        m_codes[position]->clear();
        return;
    }
    QString message;
    // The selection may refuse a position; the tick is then removed again and its message shown.
    if (!m_selection.check(position, &message)) {
        m_checks[position]->setChecked(false);
        m_ctx.dialogs.warning(message);
        return;
    }
    // An accepted position shows the product code the selection now holds for it.
    m_codes[position]->setText(m_selection.code(position));
}

void DrugLabelPanel::print() {
    // The job is taken first; the panel then asks to close before the sheet data is read and the
    // preview opens.
    const DrugLabelJob labels = job();
    emit closeRequested();
    DrugLabelSheetData data;
    QString error;
    // When the read fails, the error is shown and nothing is printed, though the close was already
    // requested.
    if (!ReadDrugLabelSheet(m_ctx.db, m_ctx.session.clinic_name, labels, &data, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    QList<int> offPaper;
    const ReportDocument document = DrugLabelSheetDocument(data, &offPaper);
    // Labels that fall off the paper only raise a warning; the document is previewed anyway.
    if (!offPaper.isEmpty())
        m_ctx.dialogs.warning(DrugLabelsOffPaperMessage(offPaper));
    // A preview set with setPreview replaces the modal preview.
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, window(), &m_ctx.dialogs);
}

} // namespace velmora

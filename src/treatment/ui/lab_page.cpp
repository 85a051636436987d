/*
 * Shows, adds and changes a visit's single lab result under a read-only copy of the visit. m_mode
 * moves from Normal to Add or Edit through enter(), and showStored() returns it to Normal.
 * showStored() always rereads the database, so saving, cancelling and going back all end by
 * showing what is actually stored. m_stored decides which of "เพิ่ม" and "แก้ไข" is open and
 * whether printing is allowed. save() passes Add or Edit on to SaveLabResult as its adding flag.
 * Printing reads the stored result again rather than the boxes.
 */
#include "treatment/ui/lab_page.h"

#include "common/ui/column_box.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/schema.h"
#include "print/ui/report_preview.h"
#include "treatment/visit_text.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Gives the schema width of a column in the lab table. Each lab box is sized from it.
int LabWidth(const char* column) {
    return ColumnWidth(QStringLiteral("lap"), QString::fromLatin1(column));
}

} // namespace

LabPage::LabPage(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("labPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakePageTitle(QStringLiteral("ผลแลป"), "labTitleLabel", this));
    // The name caption is empty here, so the animal name stands beside the owner box under the
    // "ชื่อลูกค้า" caption.
    m_copy = AddVisitCopy(layout, QStringLiteral("lab"),
                          {QStringLiteral("รหัสลูกค้า"), QString(), QStringLiteral("ชื่อลูกค้า")}, this);

    auto* lab = new QGroupBox(this);
    lab->setObjectName(QStringLiteral("labGroup"));
    auto* grid = new QGridLayout(lab);
    m_number = MakeLineEdit(QStringLiteral("labNumberEdit"), lab, LabWidth("lap_no"));
    m_purpose = MakeLineEdit(QStringLiteral("labPurposeEdit"), lab, LabWidth("lap_for"));
    m_result = new QPlainTextEdit(lab);
    m_result->setObjectName(QStringLiteral("labResultEdit"));
    // The multi-line result is limited to the width of its lap_rem column.
    LimitToColumn(m_result, ColumnWidth(QStringLiteral("lap"), QStringLiteral("lap_rem")));
    m_examiner = MakeLineEdit(QStringLiteral("labExaminerEdit"), lab, LabWidth("lap_per_name"));
    AddCaptioned(grid, 0, 0, QStringLiteral("เลขที่แลป"), m_number);
    grid->setColumnStretch(2, 1);
    AddCaptioned(grid, 1, 0, QStringLiteral("วัตถุประสงค์"), m_purpose, 2);
    AddCaptioned(grid, 2, 0, QStringLiteral("ผลการตรวจ"), m_result, 2);
    AddCaptioned(grid, 3, 0, QStringLiteral("ผู้ตรวจ"), m_examiner, 2);
    // Grid row 2 (the result box) and column 2 take the spare space, so the result grows with the
    // page.
    grid->setRowStretch(2, 1);
    layout->addWidget(lab, 1);

    auto* buttons = new QHBoxLayout;
    m_add = MakeButton(QStringLiteral("เพิ่ม"), QStringLiteral("labAddButton"), this, true);
    m_edit = MakeButton(QStringLiteral("แก้ไข"), QStringLiteral("labEditButton"), this, true);
    m_cancel = MakeButton(QStringLiteral("ยกเลิก"), QStringLiteral("labCancelButton"), this, true);
    m_save = MakeButton(QStringLiteral("บันทึก"), QStringLiteral("labSaveButton"), this, true);
    m_print = MakeButton(QStringLiteral("พิมพ์ผลแลบ"), QStringLiteral("printLabButton"), this, true);
    QPushButton* back =
        MakeButton(QStringLiteral("กลับ"), QStringLiteral("labBackButton"), this, true);
    for (QPushButton* b : {m_add, m_edit, m_cancel, m_save, m_print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    // The result is a text of many lines: Enter stays in it.
    MoveFocusOnEnter({m_number, m_purpose, m_result});
    // Enter in the examiner box wraps round to the lab number.
    MoveFocusOnEnter({m_examiner, m_number});
    connect(m_add, &QPushButton::clicked, this, [this] { enter(Mode::Add); });
    connect(m_edit, &QPushButton::clicked, this, [this] { enter(Mode::Edit); });
    connect(m_save, &QPushButton::clicked, this, &LabPage::save);
    connect(m_print, &QPushButton::clicked, this, &LabPage::print);
    // Cancel drops the typing by rereading the stored result, then leaves the page.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        showStored();
        emit backRequested();
    });
    connect(back, &QPushButton::clicked, this, [this] {
        // What was typed and not saved is not kept.
        showStored();
        emit backRequested();
    });
}

void LabPage::start(const ShownVisit& visit) {
    m_visit = visit;
    m_copy.fill(visit);
    showStored();
}

void LabPage::showStored() {
    // Every return to Normal passes through here.
    m_mode = Mode::Normal;
    std::optional<LabResult> stored;
    QString error;
    // When the read fails, the message is shown and the boxes appear empty, as they do for a visit
    // without a result.
    if (!LoadLabResult(m_ctx.db, m_visit.servNo, &stored, &error))
        m_ctx.dialogs.error(error);
    m_stored = stored.has_value();
    const LabResult shown = stored.value_or(LabResult());
    m_number->setText(shown.number);
    m_purpose->setText(shown.purpose);
    m_result->setPlainText(shown.result);
    m_examiner->setText(shown.examiner);
    SetBoxesWritable({m_number, m_purpose, m_result, m_examiner}, false);
    // Exactly one of "เพิ่ม" and "แก้ไข" is open, chosen by whether a result is stored.
    m_add->setEnabled(!m_stored);
    m_edit->setEnabled(m_stored);
    m_cancel->setEnabled(false);
    m_save->setEnabled(false);
    // Only a stored result prints.
    m_print->setEnabled(m_stored);
}

void LabPage::enter(Mode mode) {
    m_mode = mode;
    // Add starts from empty boxes. Edit keeps the stored text for changing.
    if (mode == Mode::Add) {
        m_number->clear();
        m_purpose->clear();
        m_result->clear();
        m_examiner->clear();
    }
    SetBoxesWritable({m_number, m_purpose, m_result, m_examiner}, true);
    m_add->setEnabled(false);
    m_edit->setEnabled(false);
    m_cancel->setEnabled(true);
    m_save->setEnabled(true);
    m_print->setEnabled(false);
    m_number->setFocus(Qt::OtherFocusReason);
}

void LabPage::save() {
    // Outside Add or Edit there is nothing to save.
    if (m_mode == Mode::Normal)
        return;
    LabResult typed;
    typed.number = m_number->text();
    // The lab date is always the visit's date. It is never typed.
    typed.date = m_visit.date;
    typed.purpose = m_purpose->text();
    typed.result = m_result->toPlainText();
    typed.examiner = m_examiner->text();
    QString error;
    // The adding flag lets SaveLabResult refuse to add a second result, or to rewrite a missing
    // one. Those refusals arrive with an empty error.
    if (!SaveLabResult(m_ctx.db, m_visit.servNo, m_mode == Mode::Add, typed, &error)) {
        // The typing stays, the page in its mode, to be saved again or cancelled.
        // A failed statement (error set) is shown by its kind.
        if (error.isEmpty())
            m_ctx.dialogs.warning(visit_text::kCannotSaveNow);
        else
            ShowFailure(m_ctx.dialogs, m_ctx.db, visit_text::kCannotSaveNow);
        return;
    }
    // Success rereads the result, which locks the boxes and returns the page to Normal.
    showStored();
}

void LabPage::print() {
    LabReportData data;
    QString error;
    // The report is read from the database. An empty error means the visit has no result, and
    // nothing is printed.
    if (!ReadLabReport(m_ctx.db, m_visit.servNo, &data, &error)) {
        if (!error.isEmpty())
            m_ctx.dialogs.error(error);
        return;
    }
    // The print date is today's date.
    const ReportDocument report = LabReportDocument(data, QDate::currentDate());
    if (m_preview)
        m_preview(report);
    else
        ShowReportPreview(report, window(), &m_ctx.dialogs);
}

} // namespace velmora

/*
 * Builds the treatment report windows on PeriodReportWindow, which provides the period, grid,
 * process button and preview. Three static configs choose the form name, caption, print title and
 * filter. The group filter adds a disease group column before the amount. Any filter adds an
 * only/all choice with either a disease name edit or a group combo, and the combo is filled from
 * the database on first show. Process selects the period's visits under that choice and shows them
 * with the total. The result is kept for report and for the grid click that copies a visit's
 * disease or group into the choice.
 */
#include "reports/ui/treatment_report_window.h"

#include "common/number_mask.h"
#include "common/ui/widget_factory.h"
#include "data/app_context.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace velmora {

namespace {

// This is the amount's index among the base captions. With the group filter the group column is
// inserted here, which moves the amount to 6.
constexpr int kAmountColumn = 5;

} // namespace

TreatmentWindowConfig TreatmentReportWindow::treatments() {
    return {QStringLiteral("TfMaster3"), QStringLiteral("การตรวจ - รักษา"), kTreatmentsTitle,
            TreatmentFilter::None};
}

TreatmentWindowConfig TreatmentReportWindow::byDisease() {
    return {QStringLiteral("TCheck_By_Sickness"), QStringLiteral("การตรวจ - รักษา แยกตามชื่อโรค"),
            kByDiseaseTitle, TreatmentFilter::Disease};
}

TreatmentWindowConfig TreatmentReportWindow::byGroup() {
    return {QStringLiteral("TCheck_By_Group"), QStringLiteral("การตรวจ - รักษา แยกตามกลุ่มโรค"),
            kByGroupTitle, TreatmentFilter::Group};
}

TreatmentReportWindow::TreatmentReportWindow(AppContext& ctx, const TreatmentWindowConfig& config,
                                             const QDate& today, QWidget* parent)
    : PeriodReportWindow(ctx, config.formName, config.caption, QStringLiteral("วันที่รักษาตั้งแต่"), today,
                         parent),
      m_config(config) {
    QStringList captions{QStringLiteral("เลขที่"),     QStringLiteral("วันที่"),
                         QStringLiteral("แพทย์"),     QStringLiteral("ลูกค้า"),
                         QStringLiteral("อาการป่วย"), QStringLiteral("จำนวนเงิน"),
                         QStringLiteral("อาการ")};
    // With the group filter, the group caption takes index 5 and the amount moves to index 6, the
    // column setColumns right-aligns.
    if (m_config.filter == TreatmentFilter::Group)
        captions.insert(kAmountColumn, QStringLiteral("กลุ่มโรค"));
    const int amount = kAmountColumn + (m_config.filter == TreatmentFilter::Group ? 1 : 0);
    setColumns(captions, {amount});
    // Without a filter no choice controls exist, so m_only, m_nameEdit and m_groupCombo stay null;
    // filterText and process allow for that.
    if (m_config.filter != TreatmentFilter::None)
        buildFilter();
}

void TreatmentReportWindow::buildFilter() {
    const bool byGroup = m_config.filter == TreatmentFilter::Group;
    auto* box = new QGroupBox(QStringLiteral("กำหนดโดย"), this);
    box->setObjectName(QStringLiteral("filterGroup"));
    m_only =
        new QRadioButton(byGroup ? QStringLiteral("เฉพาะกลุ่ม") : QStringLiteral("เฉพาะโรค"), box);
    m_only->setObjectName(QStringLiteral("onlyRadio"));
    m_all = new QRadioButton(QStringLiteral("ทั้งหมด"), box);
    m_all->setObjectName(QStringLiteral("allRadio"));
    auto* row = new QHBoxLayout(box);
    row->addWidget(m_only);
    row->addWidget(m_all);
    m_textLabel = new QLabel(byGroup ? QStringLiteral("กลุ่มโรค") : QStringLiteral("ชื่อโรค"), this);
    selectionBar()->addWidget(box);
    selectionBar()->addWidget(m_textLabel);
    if (byGroup) {
        m_groupCombo = MakeCombo(QStringLiteral("groupCombo"), {}, this);
        m_groupCombo->setMinimumWidth(160);
        selectionBar()->addWidget(m_groupCombo);
    } else {
        m_nameEdit = MakeLineEdit(QStringLiteral("diseaseEdit"), this);
        m_nameEdit->setMinimumWidth(160);
        selectionBar()->addWidget(m_nameEdit);
        // Enter in the name edit moves focus to the process button rather than running anything
        // itself.
        connect(m_nameEdit, &QLineEdit::returnPressed, this,
                [this] { processButton()->setFocus(); });
    }
    // Starting on "all" disables the text choice and puts focus on the process button.
    m_all->setChecked(true);
    chooseOnly(false);
    connect(m_only, &QRadioButton::clicked, this, [this] { chooseOnly(true); });
    connect(m_all, &QRadioButton::clicked, this, [this] { chooseOnly(false); });
    connect(grid(), &QTableWidget::cellClicked, this, [this](int row) {
        // The clicked visit's disease (or group) becomes the choice.
        if (row < 0 || row >= m_result.visits.size())
            return;
        // The row indexes m_result.visits directly, since process fills the grid in that list's
        // order.
        const TreatmentVisit& v = m_result.visits.at(row);
        if (m_nameEdit)
            m_nameEdit->setText(v.sickness);
        else
            m_groupCombo->setCurrentText(v.sickGroup);
    });
}

void TreatmentReportWindow::chooseOnly(bool only) {
    // Only one of the name edit and the group combo exists here; this is called only from
    // buildFilter and its radios, after one was made.
    QWidget* box = m_nameEdit ? static_cast<QWidget*>(m_nameEdit) : m_groupCombo;
    m_textLabel->setEnabled(only);
    box->setEnabled(only);
    if (only)
        box->setFocus();
    else
        processButton()->setFocus();
}

QString TreatmentReportWindow::filterText() const {
    if (m_nameEdit)
        return m_nameEdit->text();
    if (m_groupCombo)
        return m_groupCombo->currentText();
    // With no filter the text is empty.
    return {};
}

void TreatmentReportWindow::showEvent(QShowEvent* event) {
    PeriodReportWindow::showEvent(event);
    // The group list is read only on the first show, so later shows neither add duplicate items
    // nor query again.
    if (m_shown)
        return;
    m_shown = true;
    if (m_groupCombo) {
        QString error;
        m_groupCombo->addItems(DiseaseGroups(context().db, &error));
        if (!error.isEmpty())
            context().dialogs.error(error);
        // The first group is selected, or none when the list came back empty.
        m_groupCombo->setCurrentIndex(m_groupCombo->count() > 0 ? 0 : -1);
    }
}

bool TreatmentReportWindow::process(const ReportPeriod& period) {
    TreatmentSelection s;
    s.period = period;
    s.filter = m_config.filter;
    // Without radios the text is never used as a restriction.
    s.onlyText = m_only && m_only->isChecked();
    s.text = filterText();
    m_result = SelectTreatments(context().db, s);
    if (!m_result.error.isEmpty()) {
        context().dialogs.error(m_result.error);
        // On error the result is cleared and false returned, and the grid keeps its old rows.
        // Clicks on those rows then find no visit.
        m_result = {};
        return false;
    }
    QList<QStringList> rows;
    for (const TreatmentVisit& v : m_result.visits) {
        QStringList row{v.servNo,   v.servDate, v.makerNo,
                        v.custName, v.sickness, FormatMask(v.total, kReportAmountMask),
                        v.rem2};
        if (m_config.filter == TreatmentFilter::Group)
            row.insert(kAmountColumn, v.sickGroup);
        rows.append(row);
    }
    showRows(rows, m_result.total.text());
    return true;
}

// Prints the last kept result, not a fresh selection, so it shows what was last processed.
ReportDocument TreatmentReportWindow::report(ReportVariant variant) const {
    return TreatmentReportDocument(m_config.reportTitle, m_config.filter == TreatmentFilter::Group,
                                   m_result, variant);
}

} // namespace velmora

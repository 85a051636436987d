#include "treatment/ui/visit_window.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "devices/cash_drawer.h"
#include "print/ui/report_preview.h"
#include "tickets/ticket_types.h"
#include "tickets/ui/cash_page.h"
#include "tickets/ui/drug_label_panel.h"
#include "tickets/ui/text_editor_page.h"
#include "tickets/ui/ticket_button_bar.h"
#include "tickets/ui/ticket_lines_grid.h"
#include "tickets/ui/ticket_totals_bar.h"
#include "tickets/ui/ticket_widgets.h"
#include "treatment/appointment.h"
#include "treatment/ui/animal_search_page.h"
#include "treatment/ui/appointment_page.h"
#include "treatment/ui/disease_page.h"
#include "treatment/ui/lab_page.h"
#include "treatment/visit_animal.h"
#include "treatment/visit_pictures.h"
#include "treatment/visit_receipt.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

TicketWindowConfig VisitConfig() {
    TicketWindowConfig c;
    c.kind = VisitTicketKind();
    c.objectName = QStringLiteral("TRecieve_Rent");
    c.caption = QStringLiteral(" ตรวจ - รักษา ");
    c.dateCaption = QStringLiteral("วันที่รักษา");
    c.sellerCaption = QStringLiteral("แพทย์");
    c.linesShowGroup = true;
    c.voucherPageCaption = QStringLiteral("เลขใบตรวจ");
    c.search.choiceCaptions = {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("วันที่รักษา"),
                               QStringLiteral("ชื่อสัตว์"), QStringLiteral("ชื่อเจ้าของ")};
    c.search.columnCaptions = {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("วันที่"),
                               QStringLiteral("ชื่อสัตว์"), QStringLiteral("ชื่อเจ้าขออง")};
    return c;
}

// The columns of rem2 and rem hold this many characters.
constexpr int kTreatmentLength = 150;
constexpr int kDiagnosisLength = 200;

// A multi-line box has no length limit of its own: typing past the column's
// width is taken back, as a line box refuses it.
void LimitLength(QPlainTextEdit* box, int maxLength) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        const QSignalBlocker block(box);
        box->setPlainText(text.left(maxLength));
        box->moveCursor(QTextCursor::End);
    });
}

QPlainTextEdit* TextBox(const char* objectName, int maxLength, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    LimitLength(box, maxLength);
    return box;
}

} // namespace

VisitWindow::VisitWindow(AppContext& ctx, QWidget* parent)
    : TicketWindow(ctx, VisitConfig(), parent) {
    sellerCombo()->setObjectName(QStringLiteral("doctorCombo"));
    reloadSellersButton()->setObjectName(QStringLiteral("reloadDoctorsButton"));
    setHeader(buildHeader());

    m_labButton = bar()->addPageButton(QStringLiteral("labButton"), QStringLiteral("ผลแลบ"), true);
    m_appointmentButton =
        bar()->addPageButton(QStringLiteral("appointmentButton"), QStringLiteral("นัดตรวจ"), true);
    bar()->setPrintReady(true);
    connect(bar()->print(), &QPushButton::clicked, this, &VisitWindow::printVoucher);
    m_cash = MakeButton(QStringLiteral("รับเงิน"), QStringLiteral("cashButton"), this);
    lineButtonsRow()->insertWidget(3, m_cash);

    m_animalPage = new AnimalSearchPage(ctx.db, ctx.dialogs, this);
    addPage(m_animalPage);
    m_diseasePage = new DiseasePage(ctx.db, ctx.dialogs, this);
    addPage(m_diseasePage);
    m_treatmentPage = new TextEditorPage(QStringLiteral("treatmentText"),
                                         QStringLiteral("อาการ - การรักษา"), this);
    addPage(m_treatmentPage);
    m_diagnosisPage =
        new TextEditorPage(QStringLiteral("diagnosisText"), QStringLiteral("การวินิจฉัยโรค"), this);
    addPage(m_diagnosisPage);
    m_labPage = new LabPage(ctx, this);
    addPage(m_labPage);
    m_appointmentPage = new AppointmentPage(ctx, this);
    addPage(m_appointmentPage);
    m_cashPage = new CashPage(ctx, this);
    addPage(m_cashPage);
    m_labelPanel = new DrugLabelPanel(ctx, QStringLiteral("1"), this);
    addPanel(m_labelPanel);

    connect(m_animalPage, &AnimalSearchPage::takeRequested, this, &VisitWindow::takeAnimal);
    connect(m_animalPage, &AnimalSearchPage::cancelRequested, this,
            &VisitWindow::cancelAnimalSearch);
    connect(m_diseasePage, &DiseasePage::backRequested, this, &VisitWindow::takeDisease);
    connect(m_treatmentPage, &TextEditorPage::backRequested, this,
            [this] { closeEditor(m_treatmentPage, m_treatment); });
    connect(m_diagnosisPage, &TextEditorPage::backRequested, this,
            [this] { closeEditor(m_diagnosisPage, m_diagnosis); });

    connect(m_labButton, &QPushButton::clicked, this, &VisitWindow::openLab);
    connect(m_labPage, &LabPage::backRequested, this, &VisitWindow::showMainPage);
    connect(m_appointmentButton, &QPushButton::clicked, this, &VisitWindow::openAppointment);
    connect(m_appointmentPage, &AppointmentPage::saved, this, &VisitWindow::reloadShown);
    connect(m_appointmentPage, &AppointmentPage::backRequested, this, &VisitWindow::showMainPage);
    connect(m_cash, &QPushButton::clicked, this, &VisitWindow::openCash);
    connect(m_cashPage, &CashPage::finished, this, &VisitWindow::showMainPage);
    connect(totalsBar()->labelsButton(), &QPushButton::clicked, this, &VisitWindow::openLabels);
    connect(m_labelPanel, &DrugLabelPanel::closeRequested, this, &VisitWindow::closePanel);
    connect(linesGrid(), &QTableWidget::cellClicked, this, &VisitWindow::lineClicked);

    // Enter walks the header to "?", where it opens the diseases; their page
    // hands the cursor on to the treatment box.
    MoveFocusOnEnter({dateEdit(), sellerCombo(), m_damage, m_diseaseButton});
    MoveFocusOnEnter({totalsBar()->discountEdit(), bar()->save()});
    applyStates();
}

QLineEdit* VisitWindow::displayBox(const char* objectName, int maxLength) {
    QLineEdit* box = MakeLineEdit(QString::fromLatin1(objectName), this, maxLength);
    box->setReadOnly(true);
    return box;
}

QWidget* VisitWindow::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("visitHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    row->addLayout(left, 1);
    auto* grid = new QGridLayout;
    left->addLayout(grid);

    m_code = displayBox("animalCodeEdit", 10);
    m_name = displayBox("animalNameEdit", 80);
    m_owner = displayBox("ownerEdit", 50);
    m_birth = displayBox("birthEdit");
    m_age = displayBox("ageEdit");
    m_sex = displayBox("sexEdit");
    m_blood = displayBox("bloodEdit");
    m_weight = displayBox("weightEdit");
    m_height = displayBox("heightEdit");
    m_allergy = displayBox("allergyEdit");
    m_address1 = displayBox("address1Edit");
    m_address2 = displayBox("address2Edit");
    m_province = displayBox("provinceEdit");
    m_tel = displayBox("telEdit");
    m_damage = MakeLineEdit(QStringLiteral("damageEdit"), this, 100);
    m_disease = displayBox("diseaseEdit", 100);
    m_diseaseGroup = displayBox("diseaseGroupEdit", 2);
    m_treatment = TextBox("treatmentEdit", kTreatmentLength, this);
    m_diagnosis = TextBox("diagnosisEdit", kDiagnosisLength, this);
    m_animalSearch =
        MakeSmallButton(QStringLiteral("..."), QStringLiteral("animalSearchButton"), this);
    m_diseaseButton = MakeSmallButton(QStringLiteral("?"), QStringLiteral("diseaseButton"), this);
    m_diseaseButton->setAutoDefault(true);
    auto* treatmentMore =
        MakeSmallButton(QStringLiteral(">>"), QStringLiteral("treatmentPageButton"), this);
    auto* diagnosisMore =
        MakeSmallButton(QStringLiteral(">>"), QStringLiteral("diagnosisPageButton"), this);

    // Label, box (and button) in three column pairs.
    auto put = [this, grid](int r, int c, const QString& caption, QWidget* box,
                            QWidget* beside = nullptr, int span = 1) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        grid->addWidget(label, r, c * 3);
        if (beside) {
            auto* pair = new QHBoxLayout;
            pair->addWidget(box, 1);
            pair->addWidget(beside);
            grid->addLayout(pair, r, c * 3 + 1, 1, span * 3 - 2);
        } else {
            grid->addWidget(box, r, c * 3 + 1, 1, span * 3 - 2);
        }
    };
    put(0, 0, QStringLiteral("เลขที่ใบสำคัญ"), voucherEdit(), voucherSearchButton());
    put(0, 1, config().dateCaption, dateEdit());
    put(1, 0, QStringLiteral("รหัสสัตว์"), m_code);
    put(1, 1, QStringLiteral("ชื่อสัตว์"), m_name, m_animalSearch, 2);
    put(2, 0, config().sellerCaption, sellerCombo(), reloadSellersButton(), 2);
    put(2, 2, QStringLiteral("ชื่อเจ้าของ"), m_owner);
    put(3, 0, QStringLiteral("วดป.เกิด"), m_birth);
    put(3, 1, QStringLiteral("อายุ"), m_age);
    put(3, 2, QStringLiteral("เพศ"), m_sex);
    put(4, 0, QStringLiteral("หมู่โลหิต"), m_blood);
    put(4, 1, QStringLiteral("น้ำหนัก"), m_weight);
    put(4, 2, QStringLiteral("ส่วนสูง"), m_height);
    put(5, 0, QStringLiteral("แพ้ยา"), m_allergy, nullptr, 2);
    put(5, 2, QStringLiteral("โทร"), m_tel);
    put(6, 0, QStringLiteral("ที่อยู่"), m_address1, nullptr, 2);
    put(6, 2, QStringLiteral("จังหวัด"), m_province);
    grid->addWidget(m_address2, 7, 1, 1, 4);
    put(8, 0, QStringLiteral("อาการที่รับแจ้ง"), m_damage, nullptr, 3);
    put(9, 0, QStringLiteral("ป่วยเป็นโรค"), m_disease, m_diseaseButton, 2);
    put(9, 2, QStringLiteral("กลุ่มโรค"), m_diseaseGroup);
    for (int c : {1, 4, 7})
        grid->setColumnStretch(c, 1);

    // The two long texts side by side, each over its own box.
    auto* texts = new QHBoxLayout;
    auto text = [this, texts](const QString& caption, QPlainTextEdit* box, QPushButton* more) {
        auto* column = new QGridLayout;
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        column->addWidget(label, 0, 0);
        column->addWidget(more, 0, 1, Qt::AlignRight);
        column->addWidget(box, 1, 0, 1, 2);
        texts->addLayout(column, 1);
    };
    text(QStringLiteral("อาการ - การรักษา"), m_treatment, treatmentMore);
    text(QStringLiteral("คำวินิจฉัยแพทย์"), m_diagnosis, diagnosisMore);
    left->addLayout(texts);

    m_picture = new QLabel(header);
    m_picture->setObjectName(QStringLiteral("pictureLabel"));
    m_picture->setFixedSize(220, 220);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    auto* side = new QVBoxLayout;
    side->addWidget(m_picture);
    side->addStretch(1);
    row->addLayout(side);

    connect(m_animalSearch, &QPushButton::clicked, this, &VisitWindow::openAnimalSearch);
    connect(m_diseaseButton, &QPushButton::clicked, this, &VisitWindow::openDiseases);
    connect(treatmentMore, &QPushButton::clicked, this,
            [this] { openEditor(m_treatmentPage, m_treatment); });
    connect(diagnosisMore, &QPushButton::clicked, this,
            [this] { openEditor(m_diagnosisPage, m_diagnosis); });
    return header;
}

void VisitWindow::opened() {
    m_clinicPicture = LoadClinicPicture(ctx().session);
    showPicture(m_clinicPicture);
    m_appointmentPage->setCardChoice(
        ReadAppointmentCardChoice(ctx().session.dataFile(QStringLiteral("app_appointment.txt"))));
}

void VisitWindow::showPicture(const QImage& image) {
    if (image.isNull()) {
        m_picture->clear();
        return;
    }
    m_picture->setPixmap(QPixmap::fromImage(image.scaled(
        m_picture->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QList<QLineEdit*> VisitWindow::headerBoxes() const {
    return {m_code,     m_name,   m_owner,  m_birth,   m_age,         m_sex,
            m_blood,    m_weight, m_height, m_allergy, m_address1,    m_address2,
            m_province, m_tel,    m_damage, m_disease, m_diseaseGroup};
}

void VisitWindow::clearHeader() {
    for (QLineEdit* box : headerBoxes())
        box->clear();
    m_treatment->clear();
    m_diagnosis->clear();
    m_ageYears.clear();
    showPicture(m_clinicPicture);
}

void VisitWindow::showHeader(const TicketHeader& header) {
    showAnimal(header.custNo, &header);
    m_damage->setText(header.damage);
    m_disease->setText(header.sickness);
    m_diseaseGroup->setText(header.sickGroup);
    m_treatment->setPlainText(header.rem2);
    m_diagnosis->setPlainText(header.rem);
}

void VisitWindow::showAnimal(const QString& code, const TicketHeader* stored) {
    std::optional<VisitAnimal> animal;
    QString error;
    if (!ReadVisitAnimal(ctx().db, code, &animal, &error))
        ctx().dialogs.error(error);
    if (!animal) {
        // An animal gone from the register: the visit still names it.
        animal = VisitAnimal();
        animal->code = code;
        if (stored) {
            animal->name = stored->custName;
            animal->owner = stored->custOwner;
        }
    }
    m_code->setText(animal->code);
    m_name->setText(animal->name);
    m_owner->setText(animal->owner);
    m_birth->setText(animal->birth);
    m_sex->setText(animal->sex);
    m_blood->setText(animal->blood);
    m_weight->setText(animal->weight);
    m_height->setText(animal->height);
    m_allergy->setText(animal->allergy);
    m_address1->setText(animal->address1);
    m_address2->setText(animal->address2);
    m_province->setText(animal->province);
    m_tel->setText(animal->tel);
    if (!stored)
        creditEdit()->setText(animal->credit);
    showAge(animal->birth);
    // A long owner's name or address shows its beginning, not its end.
    for (QLineEdit* box : headerBoxes())
        box->setCursorPosition(0);
    showPicture(LoadVisitPicture(ctx().session, animal->code));
}

void VisitWindow::showAge(const QString& birth) {
    const AnimalAge age = VisitAnimalAge(QDate::currentDate(), birth);
    m_age->setText(age.yearsMonths);
    m_ageYears = age.years;
}

void VisitWindow::fillHeader(TicketHeader* header) const {
    header->custNo = m_code->text();
    header->custName = m_name->text();
    header->custOwner = m_owner->text();
    header->custCard = m_owner->text();
    header->damage = m_damage->text();
    header->sickness = m_disease->text();
    header->sickGroup = m_diseaseGroup->text();
    header->rem = m_diagnosis->toPlainText();
    header->rem2 = m_treatment->toPlainText();
}

QList<QWidget*> VisitWindow::writableBoxes() const {
    return {m_damage, m_treatment, m_diagnosis};
}

void VisitWindow::applyOwnStates(const TicketButtonStates& states) {
    if (!m_animalSearch)
        return; // still being built
    m_animalSearch->setEnabled(states.entryTools);
    m_diseaseButton->setEnabled(states.entryTools);
    // The side pages work on the visit shown while browsing.
    const bool visitShown = states.lines && states.lineButtonsVisible;
    for (QPushButton* b : {m_labButton, m_appointmentButton, m_cash, totalsBar()->labelsButton()})
        b->setEnabled(visitShown);
    // A voucher prints for a visit shown, never for an empty set.
    bar()->print()->setEnabled(bar()->print()->isEnabled() && states.lineButtonsVisible);
}

void VisitWindow::addStarted() {
    openAnimalSearch();
}

void VisitWindow::editStarted() {
    m_damage->setFocus(Qt::OtherFocusReason);
}

void VisitWindow::cancelPages() {
    if (!mainPageShown())
        showMainPage();
}

void VisitWindow::openAnimalSearch() {
    if (mode() == TicketMode::Normal)
        return;
    showPage(m_animalPage);
    m_animalPage->start(AnimalSearchKind::Name);
}

void VisitWindow::takeAnimal() {
    const QString code = m_animalPage->currentCode();
    showMainPage();
    if (code.isEmpty())
        return;
    showAnimal(code, nullptr);
    recomputeDueDate();
    sellerCombo()->setFocus(Qt::OtherFocusReason);
}

void VisitWindow::cancelAnimalSearch() {
    showMainPage();
    m_birth->clear();
    m_age->clear();
    m_sex->clear();
    m_ageYears.clear();
}

void VisitWindow::openDiseases() {
    if (mode() == TicketMode::Normal)
        return;
    showPage(m_diseasePage);
    m_diseasePage->start();
}

void VisitWindow::takeDisease() {
    if (const std::optional<Disease> disease = m_diseasePage->current()) {
        m_disease->setText(disease->name);
        m_diseaseGroup->setText(disease->group);
    }
    showMainPage();
    m_treatment->setFocus(Qt::OtherFocusReason);
}

void VisitWindow::openEditor(TextEditorPage* page, QPlainTextEdit* box) {
    showPage(page);
    page->start(m_name->text(), box->toPlainText(), mode() != TicketMode::Normal);
}

void VisitWindow::closeEditor(TextEditorPage* page, QPlainTextEdit* box) {
    // While browsing the page only shows the text.
    if (mode() != TicketMode::Normal)
        box->setPlainText(page->text());
    showMainPage();
    box->setFocus(Qt::OtherFocusReason);
}

void VisitWindow::printVoucher() {
    // The settings afresh: a layout chosen meanwhile prints at once.
    TicketSettings settings;
    QString error;
    if (!LoadTicketSettings(ctx().db, &settings, &error)) {
        ctx().dialogs.error(error);
        return;
    }
    // The drawer opens for the money whatever prints; a fault is shown and
    // printing goes on.
    if (const std::optional<QString> drawer =
            KickCashDrawer(settings.comPort, ctx().local.serialPorts))
        ctx().dialogs.warning(*drawer);
    const std::optional<VisitReceiptLayout> layout = VisitReceiptLayoutOf(settings.paper1);
    if (!layout)
        return;
    VisitReceipt receipt;
    bool found = false;
    if (!ReadVisitReceipt(ctx().db, shownHeader().servNo, &receipt, &found, &error)) {
        ctx().dialogs.error(error);
        return;
    }
    if (!found) { // deleted on another computer meanwhile
        ctx().dialogs.warning(QStringLiteral("ไม่พบข้อมูล"));
        return;
    }
    receipt.totals = totals(); // as shown
    receipt.logoPath = QDir(ctx().workingFolder).filePath(QStringLiteral("logo.bmp"));
    receipt.dataLogoPath = ctx().session.dataFile(QStringLiteral("logo.bmp"));
    receipt.slipPaper = ctx().local.slipOnLetter ? SlipPaper::Letter : SlipPaper::Roll;
    const ReportDocument document = VisitReceiptDocument(*layout, receipt);
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &ctx().dialogs);
}

ShownVisit VisitWindow::shownVisit() const {
    ShownVisit v;
    v.servNo = shownHeader().servNo;
    v.date = dateEdit()->text();
    v.doctor = sellerCombo()->currentText();
    v.animalCode = m_code->text();
    v.animalName = m_name->text();
    v.owner = m_owner->text();
    return v;
}

void VisitWindow::openLab() {
    if (mode() != TicketMode::Normal || shownHeader().servNo.isEmpty())
        return;
    showPage(m_labPage);
    m_labPage->start(shownVisit());
}

void VisitWindow::openAppointment() {
    if (mode() != TicketMode::Normal || shownHeader().servNo.isEmpty())
        return;
    showPage(m_appointmentPage);
    const TicketHeader& h = shownHeader();
    m_appointmentPage->start(shownVisit(), {h.appDate, h.appTime, h.appFor});
}

void VisitWindow::openCash() {
    if (mode() != TicketMode::Normal || shownHeader().servNo.isEmpty())
        return;
    showPage(m_cashPage);
    m_cashPage->start(totals().total, settings().comPort);
}

void VisitWindow::openLabels() {
    if (mode() != TicketMode::Normal || shownHeader().servNo.isEmpty())
        return;
    showPanel(m_labelPanel);
    m_labelPanel->start(settings().labelTop, settings().labelLeft);
    // The panel starts with no line chosen; a highlighted row would say otherwise.
    linesGrid()->setCurrentCell(-1, -1);
    linesGrid()->clearSelection();
}

void VisitWindow::lineClicked(int row) {
    if (row < 0 || row >= lines().size())
        return;
    const TicketLine& line = lines().at(row);
    m_labelPanel->selectLine({{m_code->text(), m_name->text(), m_ageYears}, line.code, line.name});
}

} // namespace velmora

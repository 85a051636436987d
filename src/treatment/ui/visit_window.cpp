/*
 * Builds the treatment visit window on top of the shared ticket window, with the animal,
 * complaint, disease, two long texts and a picture in the header. Six side pages share the window:
 * animal search, diseases, two full-size text editors, the lab result and the appointment.
 * showPage() brings one up and showMainPage() returns to the header. Pickers and editors write
 * their choice back into the header boxes. fillHeader() and showHeader() copy between those boxes
 * and a TicketHeader. The lab and appointment pages open only while browsing a saved visit, and
 * each receives a ShownVisit copied from the boxes.
 */
#include "treatment/ui/visit_window.h"

#include "common/ui/column_box.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/schema.h"
#include "tickets/ticket_types.h"
#include "tickets/ui/text_editor_page.h"
#include "tickets/ui/ticket_button_bar.h"
#include "tickets/ui/ticket_totals_bar.h"
#include "tickets/ui/ticket_widgets.h"
#include "treatment/appointment.h"
#include "treatment/ui/animal_search_page.h"
#include "treatment/ui/appointment_page.h"
#include "treatment/ui/disease_page.h"
#include "treatment/ui/lab_page.h"
#include "treatment/visit_pictures.h"
#include "treatment/visit_receipt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Gives the ticket window the visit's kind and captions. The search offers four choices and shows
// four columns.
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

int ServiceWidth(const char* column) {
    return ColumnWidth(QStringLiteral("service"), QString::fromLatin1(column));
}

// Builds a long-text box. Tab leaves it instead of typing a tab, it is four lines tall plus 12
// pixels, and it is limited to the width of its service column.
QPlainTextEdit* TextBox(const char* objectName, const char* column, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    LimitToColumn(box, ServiceWidth(column));
    return box;
}

} // namespace

// The header and all its boxes exist before the pages are added. The lambdas connected in
// buildHeader() read the page pointers only when clicked.
VisitWindow::VisitWindow(AppContext& ctx, QWidget* parent)
    : TicketWindow(ctx, VisitConfig(), parent),
      m_animal(QStringLiteral("animalCodeEdit"), QStringLiteral("animalNameEdit"), this) {
    sellerCombo()->setObjectName(QStringLiteral("doctorCombo"));
    reloadSellersButton()->setObjectName(QStringLiteral("reloadDoctorsButton"));
    setHeader(buildHeader());

    m_labButton = bar()->addPageButton(QStringLiteral("labButton"), QStringLiteral("ผลแลบ"), true);
    m_appointmentButton =
        bar()->addPageButton(QStringLiteral("appointmentButton"), QStringLiteral("นัดตรวจ"), true);
    addVoucherPrint();
    m_cash = MakeButton(QStringLiteral("รับเงิน"), QStringLiteral("cashButton"), this);
    // The cash button is inserted at index 3 of the line buttons row.
    lineButtonsRow()->insertWidget(3, m_cash);
    addCashPage(m_cash);
    addDrugLabels(QStringLiteral("1"));

    m_animalPage = new AnimalSearchPage(ctx.db, ctx.dialogs, this);
    addPage(m_animalPage);
    m_diseasePage = new DiseasePage(ctx.db, ctx.dialogs, this);
    addPage(m_diseasePage);
    m_treatmentPage =
        new TextEditorPage(QStringLiteral("treatmentText"), QStringLiteral("อาการ - การรักษา"),
                           ServiceWidth("rem2"), this);
    addPage(m_treatmentPage);
    m_diagnosisPage = new TextEditorPage(QStringLiteral("diagnosisText"),
                                         QStringLiteral("การวินิจฉัยโรค"), ServiceWidth("rem"), this);
    addPage(m_diagnosisPage);
    m_labPage = new LabPage(ctx, this);
    addPage(m_labPage);
    m_appointmentPage = new AppointmentPage(ctx, this);
    addPage(m_appointmentPage);

    // The animal page can either hand over its current code or be cancelled. Both paths return to
    // the main page.
    connect(m_animalPage, &AnimalSearchPage::takeRequested, this, &VisitWindow::takeAnimal);
    connect(m_animalPage, &AnimalSearchPage::cancelRequested, this,
            &VisitWindow::cancelAnimalSearch);
    // The disease page's "กลับ" is also how a disease is taken: takeDisease() reads the grid's
    // highlighted row.
    connect(m_diseasePage, &DiseasePage::backRequested, this, &VisitWindow::takeDisease);
    // Closing either editor copies its text back into the matching header box, but only while
    // adding or editing.
    connect(m_treatmentPage, &TextEditorPage::backRequested, this,
            [this] { closeEditor(m_treatmentPage, m_treatment); });
    connect(m_diagnosisPage, &TextEditorPage::backRequested, this,
            [this] { closeEditor(m_diagnosisPage, m_diagnosis); });

    connect(m_labButton, &QPushButton::clicked, this, &VisitWindow::openLab);
    connect(m_labPage, &LabPage::backRequested, this, &VisitWindow::showMainPage);
    connect(m_appointmentButton, &QPushButton::clicked, this, &VisitWindow::openAppointment);
    // After an appointment is saved the visit is read again, so the stored appDate, appTime and
    // appFor reach the next openAppointment().
    connect(m_appointmentPage, &AppointmentPage::saved, this, &VisitWindow::reloadShown);
    connect(m_appointmentPage, &AppointmentPage::backRequested, this, &VisitWindow::showMainPage);

    // Enter walks the header to "?", where it opens the diseases; their page
    // hands the cursor on to the treatment box.
    MoveFocusOnEnter({dateEdit(), sellerCombo(), m_damage, m_diseaseButton});
    // Enter in the discount box moves to the save button.
    MoveFocusOnEnter({totalsBar()->discountEdit(), bar()->save()});
    // Runs the button states once now that every button exists. applyOwnStates() returns early
    // when called before that.
    applyStates();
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

    m_owner = MakeLineEdit(QStringLiteral("ownerEdit"), this, ServiceWidth("cust_owner"));
    m_damage = MakeLineEdit(QStringLiteral("damageEdit"), this, ServiceWidth("damage"));
    m_disease = MakeLineEdit(QStringLiteral("diseaseEdit"), this, ServiceWidth("sickness"));
    m_diseaseGroup =
        MakeLineEdit(QStringLiteral("diseaseGroupEdit"), this, ServiceWidth("sick_group"));
    // The owner, disease and group can only be filled by picking an animal or a disease, never by
    // typing.
    for (QLineEdit* box : {m_owner, m_disease, m_diseaseGroup})
        box->setReadOnly(true);
    m_treatment = TextBox("treatmentEdit", "rem2", this);
    m_diagnosis = TextBox("diagnosisEdit", "rem", this);
    m_animalSearch =
        MakeSmallButton(QStringLiteral("..."), QStringLiteral("animalSearchButton"), this);
    m_diseaseButton = MakeSmallButton(QStringLiteral("?"), QStringLiteral("diseaseButton"), this);
    // As an auto-default button, "?" is clicked by Enter when it has focus. This is how the Enter
    // walk opens the diseases.
    m_diseaseButton->setAutoDefault(true);
    auto* treatmentMore =
        MakeSmallButton(QStringLiteral(">>"), QStringLiteral("treatmentPageButton"), this);
    auto* diagnosisMore =
        MakeSmallButton(QStringLiteral(">>"), QStringLiteral("diagnosisPageButton"), this);

    // Label, box (and button) in three column pairs.
    auto put = [grid](int r, int c, const QString& caption, QWidget* box, QWidget* beside = nullptr,
                      int span = 1) { AddCaptionedBox(grid, r, c, caption, box, beside, span); };
    // Each put() names a row and a column pair, an optional button beside the box, and a span.
    put(0, 0, QStringLiteral("เลขที่ใบสำคัญ"), voucherEdit(), voucherSearchButton());
    put(0, 1, config().dateCaption, dateEdit());
    put(1, 0, QStringLiteral("รหัสสัตว์"), m_animal.code());
    put(1, 1, QStringLiteral("ชื่อสัตว์"), m_animal.name(), m_animalSearch, 2);
    put(2, 0, config().sellerCaption, sellerCombo(), reloadSellersButton(), 2);
    put(2, 2, QStringLiteral("ชื่อเจ้าของ"), m_owner);
    put(3, 0, QStringLiteral("วดป.เกิด"), m_animal.birth());
    put(3, 1, QStringLiteral("อายุ"), m_animal.age());
    put(3, 2, QStringLiteral("เพศ"), m_animal.sex());
    put(4, 0, QStringLiteral("หมู่โลหิต"), m_animal.blood());
    put(4, 1, QStringLiteral("น้ำหนัก"), m_animal.weight());
    put(4, 2, QStringLiteral("ส่วนสูง"), m_animal.height());
    put(5, 0, QStringLiteral("แพ้ยา"), m_animal.allergy(), nullptr, 2);
    put(5, 2, QStringLiteral("โทร"), m_animal.tel());
    put(6, 0, QStringLiteral("ที่อยู่"), m_animal.address1(), nullptr, 2);
    put(6, 2, QStringLiteral("จังหวัด"), m_animal.province());
    // The second address line has no caption and sits under the first, spanning four grid columns.
    grid->addWidget(m_animal.address2(), 7, 1, 1, 4);
    put(8, 0, QStringLiteral("อาการที่รับแจ้ง"), m_damage, nullptr, 3);
    put(9, 0, QStringLiteral("ป่วยเป็นโรค"), m_disease, m_diseaseButton, 2);
    put(9, 2, QStringLiteral("กลุ่มโรค"), m_diseaseGroup);
    // Grid columns 1, 4 and 7 take the spare width.
    for (int c : {1, 4, 7})
        grid->setColumnStretch(c, 1);

    // The two long texts side by side, each over its own box.
    auto* texts = new QHBoxLayout;
    // Each text gets its caption and ">>" button on one row and its box below, spanning both
    // columns.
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
    // The picture keeps a fixed 220 by 220 pixel frame, and images are scaled into it.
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
    // The clinic picture is kept so that clearHeader() can show it again without reloading. The
    // appointment card choice is read from app_appointment.txt.
    m_clinicPicture = LoadClinicPicture(ctx().session);
    showPicture(m_clinicPicture);
    m_appointmentPage->setCardChoice(
        ReadAppointmentCardChoice(ctx().session.dataFile(QStringLiteral("app_appointment.txt"))));
}

void VisitWindow::showPicture(const QImage& image) {
    ShowScaledPicture(m_picture, image);
}

void VisitWindow::clearHeader() {
    m_animal.clear();
    for (QLineEdit* box : {m_owner, m_damage, m_disease, m_diseaseGroup})
        box->clear();
    m_treatment->clear();
    m_diagnosis->clear();
    // With no visit shown, the picture falls back to the clinic's.
    showPicture(m_clinicPicture);
}

void VisitWindow::showHeader(const TicketHeader& header) {
    // Passing the stored header lets the animal boxes keep the names the visit was issued with.
    showAnimal(header.custNo, &header);
    m_damage->setText(header.damage);
    m_disease->setText(header.sickness);
    m_diseaseGroup->setText(header.sickGroup);
    m_treatment->setPlainText(header.rem2);
    m_diagnosis->setPlainText(header.rem);
}

void VisitWindow::showAnimal(const QString& code, const TicketHeader* stored) {
    const TicketBuyer animal =
        m_animal.show(ctx().db, ctx().dialogs, config().kind.buyerTable, code, stored);
    m_owner->setText(animal.owner);
    m_owner->setCursorPosition(0);
    // Credit terms are taken from the register only for a newly picked animal, never when showing
    // a stored visit.
    if (!stored)
        creditEdit()->setText(animal.credit);
    // The picture follows the animal's code, as shown by m_animal.
    showPicture(LoadVisitPicture(ctx().session, animal.code));
}

void VisitWindow::fillHeader(TicketHeader* header) const {
    // Without a picked animal, the header's name, owner and card fields are left as they were.
    header->custNo = m_animal.code()->text();
    // Names are taken when the animal is picked: an edit that keeps the animal
    // keeps what the visit was issued to, whatever the register says now.
    if (const std::optional<TicketBuyer>& picked = m_animal.picked()) {
        header->custName = picked->name;
        header->custOwner = picked->owner;
        header->custCard = picked->owner;
    }
    header->damage = m_damage->text();
    header->sickness = m_disease->text();
    header->sickGroup = m_diseaseGroup->text();
    header->rem = m_diagnosis->toPlainText();
    header->rem2 = m_treatment->toPlainText();
}

QList<QWidget*> VisitWindow::writableBoxes() const {
    // These are the only boxes opened for typing. The others are read-only or filled by pickers.
    return {m_damage, m_treatment, m_diagnosis};
}

void VisitWindow::applyOwnStates(const TicketButtonStates& states) {
    if (!m_animalSearch)
        return; // still being built
    // The search and disease buttons follow the state's entryTools flag, so they work only while
    // adding or editing.
    m_animalSearch->setEnabled(states.entryTools);
    m_diseaseButton->setEnabled(states.entryTools);
    // The side pages work on the visit shown while browsing.
    const bool visitShown = states.lines && states.lineButtonsVisible;
    for (QPushButton* b : {m_labButton, m_appointmentButton})
        b->setEnabled(visitShown);
}

void VisitWindow::addStarted() {
    // A new visit begins by choosing its animal.
    openAnimalSearch();
}

void VisitWindow::editStarted() {
    m_damage->setFocus(Qt::OtherFocusReason);
}

void VisitWindow::cancelPages() {
    // Any side page that is up is closed, so the main page shows again.
    if (!mainPageShown())
        showMainPage();
}

void VisitWindow::openAnimalSearch() {
    // While browsing, the animal cannot be changed.
    if (mode() == TicketMode::Normal)
        return;
    showPage(m_animalPage);
    m_animalPage->start(AnimalSearchKind::Name);
}

void VisitWindow::takeAnimal() {
    // The code is read before showMainPage(). An empty code, with no row picked, returns with the
    // header unchanged.
    const QString code = m_animalPage->currentCode();
    showMainPage();
    if (code.isEmpty())
        return;
    showAnimal(code, nullptr);
    // A new animal can bring new credit terms, so the due date is worked out again before the
    // cursor moves on to the doctor.
    recomputeDueDate();
    sellerCombo()->setFocus(Qt::OtherFocusReason);
}

void VisitWindow::cancelAnimalSearch() {
    showMainPage();
    // Cancelling the search clears the animal's age.
    m_animal.clearAge();
}

void VisitWindow::openDiseases() {
    if (mode() == TicketMode::Normal)
        return;
    showPage(m_diseasePage);
    m_diseasePage->start();
}

void VisitWindow::takeDisease() {
    // With no disease highlighted, the disease boxes keep their text.
    if (const std::optional<Disease> disease = m_diseasePage->current()) {
        m_disease->setText(disease->name);
        m_diseaseGroup->setText(disease->group);
    }
    showMainPage();
    m_treatment->setFocus(Qt::OtherFocusReason);
}

void VisitWindow::openEditor(TextEditorPage* page, QPlainTextEdit* box) {
    showPage(page);
    // The editor shows the animal's name and the box's text. It is writable only while adding or
    // editing.
    page->start(m_animal.name()->text(), box->toPlainText(), mode() != TicketMode::Normal);
}

void VisitWindow::closeEditor(TextEditorPage* page, QPlainTextEdit* box) {
    // While browsing the page only shows the text.
    if (mode() != TicketMode::Normal)
        box->setPlainText(page->text());
    // Returning to the main page puts the cursor back in the box the editor came from.
    showMainPage();
    box->setFocus(Qt::OtherFocusReason);
}

std::optional<ReportDocument> VisitWindow::voucherDocument(const TicketSettings& settings) {
    // A paper setting with no visit receipt layout prints no voucher.
    const std::optional<VisitReceiptLayout> layout = VisitReceiptLayoutOf(settings.paper1);
    if (!layout)
        return std::nullopt;
    VisitReceipt receipt;
    bool found = false;
    QString error;
    const bool ok = ReadVisitReceipt(ctx().db, shownHeader().servNo, &receipt, &found, &error);
    // receiptRead() decides what a failed or empty read means. The document is built only after a
    // successful read.
    if (!receiptRead(ok, found, error))
        return std::nullopt;
    addWindowParts(&receipt);
    return VisitReceiptDocument(*layout, receipt);
}

ShownVisit VisitWindow::shownVisit() const {
    ShownVisit v;
    // The number comes from the shown header, and the other fields come from what the boxes
    // display.
    v.servNo = shownHeader().servNo;
    v.date = dateEdit()->text();
    v.doctor = sellerCombo()->currentText();
    v.animalCode = m_animal.code()->text();
    v.animalName = m_animal.name()->text();
    v.owner = m_owner->text();
    return v;
}

void VisitWindow::openLab() {
    // The lab page opens only while browsing a visit that has a number, since the result is stored
    // against that number.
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
    // The appointment comes from the stored header fields, not from any box, so the page opens on
    // what the database holds.
    m_appointmentPage->start(shownVisit(), {h.appDate, h.appTime, h.appFor});
}

DrugLabelSubject VisitWindow::labelSubject() const {
    // Drug labels take the animal's code, name and age in years from the animal boxes.
    return {m_animal.code()->text(), m_animal.name()->text(), m_animal.ageYears()};
}

} // namespace velmora

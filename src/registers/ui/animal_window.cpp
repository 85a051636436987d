/*
 * Extends the animal register with a side column and two extra actions. The side column shows the
 * shown animal's age and picture, refreshed by rowShown each time a row is shown. A "?" button
 * beside the kind box opens a KindPanel while adding or editing. The panel's back request writes
 * the chosen kind into that box and returns to the record. A print button builds the record card
 * from the card type, which open reads before the base window opens.
 */
#include "registers/ui/animal_window.h"

#include "data/app_context.h"
#include "registers/animal_details.h"
#include "registers/animal_register.h"
#include "registers/record_card.h"
#include "registers/ui/kind_panel.h"
#include "registers/ui/record_page.h"
#include "registers/ui/register_button_bar.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The kind button sits beside this box, and the picked kind is written into it.
const QString kKind = QStringLiteral("CUST_TYPE");
// The picture label has a fixed size. Each image is scaled to fit 4 pixels inside it, keeping its
// proportions.
constexpr int kPictureWidth = 180;
constexpr int kPictureHeight = 220;

} // namespace

AnimalWindow::AnimalWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, AnimalRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Cust_Animal"));
    setWindowTitle(QStringLiteral(" ทะเบียนสัตว์"));

    m_age = new QLabel(this);
    m_age->setObjectName(QStringLiteral("ageLabel"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("pictureLabel"));
    m_picture->setFixedSize(kPictureWidth, kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_pictureName = new QLabel(this);
    m_pictureName->setObjectName(QStringLiteral("pictureNameLabel"));
    m_pictureName->setAlignment(Qt::AlignCenter);
    sideLayout()->addWidget(m_age);
    sideLayout()->addWidget(m_picture);
    sideLayout()->addWidget(m_pictureName);
    sideLayout()->addStretch(1);

    m_kindButton = new QPushButton(QStringLiteral("?"), page());
    m_kindButton->setObjectName(QStringLiteral("kindsButton"));
    // The button is only as wide as its "?" in the button's font, plus 24 pixels.
    m_kindButton->setFixedWidth(m_kindButton->fontMetrics().horizontalAdvance(QLatin1Char('?')) +
                                24);
    page()->addBeside(kKind, m_kindButton);
    m_kinds = new KindPanel(this);
    // The panel joins the window's panels, and onKinds brings it up with showPanel.
    addPanel(m_kinds);
    connect(m_kindButton, &QPushButton::clicked, this, &AnimalWindow::onKinds);
    connect(m_kinds, &KindPanel::backRequested, this, &AnimalWindow::onKindBack);

    connect(bar()->addPrintButton(QStringLiteral("cardButton"), QStringLiteral("บัตร")),
            &QPushButton::clicked, this, &AnimalWindow::onCard);
}

void AnimalWindow::open() {
    QString error;
    // A read error is reported, but the window still opens with whatever card type was returned.
    m_cardType = ReadCardType(ctx().db, &error);
    if (!error.isEmpty())
        ctx().dialogs.error(error);
    RegisterWindow::open();
}

void AnimalWindow::rowShown(const RegisterRecord& record) {
    // A day set through setToday takes the place of the clock's date.
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    m_age->setText(AnimalAgeLine(today, record.value(QStringLiteral("CUST_BIRTH"))));
    const AnimalPicture picture =
        LoadAnimalPicture(ctx().session, record.value(QStringLiteral("CUST_NO")));
    m_pictureName->setText(picture.name);
    // A row without a picture clears the label, so the previous animal's image does not stay on
    // screen.
    if (picture.image.isNull())
        m_picture->clear();
    else
        m_picture->setPixmap(QPixmap::fromImage(picture.image.scaled(
            kPictureWidth - 4, kPictureHeight - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void AnimalWindow::applyOwnButtons(const RegisterButtonStates& states) {
    // The kind button is enabled whenever the window's pick buttons are.
    m_kindButton->setEnabled(states.pick);
}

void AnimalWindow::onCard() {
    // With no row shown there is nothing to print.
    if (!editor().hasRow())
        return;
    const std::optional<ReportDocument> card =
        RecordCardDocument(m_cardType, MakeRecordCardData(ctx().session, editor().current()));
    // A card type without a layout prints nothing.
    if (card)
        preview(*card);
}

void AnimalWindow::onKinds() {
    // A kind is picked only while adding or editing; in normal mode the button does nothing.
    if (editor().mode() == RegisterMode::Normal)
        return;
    QStringList kinds;
    QString error;
    // A failed read is reported, yet the panel still opens with the list the read left behind.
    if (!ReadAnimalKinds(ctx().db, &kinds, &error))
        ctx().dialogs.error(error);
    m_kinds->setKinds(kinds);
    showPanel(m_kinds);
}

void AnimalWindow::onKindBack() {
    const QString kind = m_kinds->currentKind();
    // An empty list gives an empty kind, which leaves the box as it was.
    if (!kind.isEmpty())
        page()->setValue(kKind, kind);
    // After returning to the record, the cursor moves on to the sex box, the next box after the
    // kind.
    showRecord();
    page()->focusBox(QStringLiteral("CUST_SEX"));
}

} // namespace velmora

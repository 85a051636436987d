/*
 * Extends the shared register window for animals with a side column for the shown animal's age and
 * picture, a "?" button beside the kind box, and a print button that previews the animal's card.
 * open() reads the card type once and keeps it for onCard. rowShown refreshes the side column for
 * each record the window shows. onKinds swaps the record page for the kind panel, and onKindBack
 * swaps it back and copies the chosen kind into the CUST_TYPE box.
 */
#include "registers/ui/tref_cust_animal.h"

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

const QString kKind = QStringLiteral("CUST_TYPE");
constexpr int kPictureWidth = 180;
constexpr int kPictureHeight = 220;

} // namespace

TRef_Cust_Animal::TRef_Cust_Animal(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, AnimalRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Cust_Animal"));
    setWindowTitle(QStringLiteral(" ทะเบียนสัตว์"));

    // The age, picture and picture name stack in the side layout, and the stretch below them keeps
    // them at its top.
    m_age = new QLabel(this);
    m_age->setObjectName(QStringLiteral("labelAge"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("labelPicture"));
    // The frame is fixed at 180 by 220; rowShown scales images to 176 by 216 so they fit inside
    // the frame's border.
    m_picture->setFixedSize(kPictureWidth, kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_pictureName = new QLabel(this);
    m_pictureName->setObjectName(QStringLiteral("labelPictureName"));
    m_pictureName->setAlignment(Qt::AlignCenter);
    sideLayout()->addWidget(m_age);
    sideLayout()->addWidget(m_picture);
    sideLayout()->addWidget(m_pictureName);
    sideLayout()->addStretch(1);

    m_kindButton = new QPushButton(QStringLiteral("?"), page());
    m_kindButton->setObjectName(QStringLiteral("btnKinds"));
    // The button is just wide enough for the "?" plus 24 pixels of padding.
    m_kindButton->setFixedWidth(m_kindButton->fontMetrics().horizontalAdvance(QLatin1Char('?')) +
                                24);
    page()->addBeside(kKind, m_kindButton);
    m_kinds = new KindPanel(this);
    addPanel(m_kinds);
    connect(m_kindButton, &QPushButton::clicked, this, &TRef_Cust_Animal::onKinds);
    connect(m_kinds, &KindPanel::backRequested, this, &TRef_Cust_Animal::onKindBack);

    // The card button goes on the shared bar with the other print buttons, and it prints the
    // current record.
    connect(bar()->addPrintButton(QStringLiteral("btnCard"), QStringLiteral("บัตร")),
            &QPushButton::clicked, this, &TRef_Cust_Animal::onCard);
}

void TRef_Cust_Animal::open() {
    QString error;
    // A failed read is reported, but the window still opens; onCard later uses whatever
    // ReadCardType returned.
    m_cardType = ReadCardType(ctx().db, &error);
    if (!error.isEmpty())
        ctx().dialogs.error(error);
    RegisterWindow::open();
}

void TRef_Cust_Animal::rowShown(const RegisterRecord& record) {
    // When m_today is valid, it replaces the current date as the day the age is counted to.
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    m_age->setText(AnimalAgeLine(today, record.value(QStringLiteral("CUST_BIRTH"))));
    const AnimalPicture picture =
        LoadAnimalPicture(ctx().session, record.value(QStringLiteral("CUST_NO")));
    m_pictureName->setText(picture.name);
    // An animal without an image clears the frame, so the previous record's picture does not stay
    // on screen.
    if (picture.image.isNull())
        m_picture->clear();
    else
        m_picture->setPixmap(QPixmap::fromImage(picture.image.scaled(
            kPictureWidth - 4, kPictureHeight - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TRef_Cust_Animal::applyOwnButtons(const RegisterButtonStates& states) {
    // The kind button follows the bar's pick state, so it is usable only when the shared window
    // enables picking.
    m_kindButton->setEnabled(states.pick);
}

void TRef_Cust_Animal::onCard() {
    // With no current row there is nothing to print.
    if (!model().hasRow())
        return;
    const std::optional<ReportDocument> card =
        RecordCardDocument(m_cardType, MakeRecordCardData(ctx().session, model().current()));
    // A card type without a layout prints nothing.
    if (card)
        preview(*card);
}

void TRef_Cust_Animal::onKinds() {
    // Clicking the kind button does nothing in Normal mode.
    if (model().mode() == RegisterMode::Normal)
        return;
    QStringList kinds;
    QString error;
    // On a failed read the error is shown, and the panel still opens with the kinds as read.
    if (!ReadAnimalKinds(ctx().db, &kinds, &error))
        ctx().dialogs.error(error);
    m_kinds->setKinds(kinds);
    showPanel(m_kinds);
}

void TRef_Cust_Animal::onKindBack() {
    const QString kind = m_kinds->currentKind();
    // Leaving the panel without choosing a kind keeps the box's old value.
    if (!kind.isEmpty())
        page()->setValue(kKind, kind);
    showRecord();
    // Once the record page is back, focus moves to the CUST_SEX box.
    page()->focusBox(QStringLiteral("CUST_SEX"));
}

} // namespace velmora

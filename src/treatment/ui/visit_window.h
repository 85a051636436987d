#pragma once

#include "tickets/ui/ticket_buyer_boxes.h"
#include "tickets/ui/ticket_window.h"
#include "treatment/shown_visit.h"

#include <QImage>

class QLabel;
class QPlainTextEdit;

namespace velmora {

class AnimalSearchPage;
class AppointmentPage;
class DiseasePage;
class LabPage;
class TextEditorPage;

// The treatment visit: the ticket window with an animal of the animal
// register as buyer, a doctor as seller, the reported symptoms, the disease,
// the treatment and the diagnosis, and the animal's picture.
class VisitWindow : public TicketWindow {
    Q_OBJECT
public:
    explicit VisitWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The animal's age in whole years, for the drug labels.
    QString ageYears() const { return m_animal.ageYears(); }

protected:
    void opened() override;
    void clearHeader() override;
    void showHeader(const TicketHeader& header) override;
    void fillHeader(TicketHeader* header) const override;
    QList<QWidget*> writableBoxes() const override;
    void applyOwnStates(const TicketButtonStates& states) override;
    void addStarted() override;
    void editStarted() override;
    void cancelPages() override;
    DrugLabelSubject labelSubject() const override;
    std::optional<ReportDocument> voucherDocument(const TicketSettings& settings) override;

private:
    QWidget* buildHeader();
    void showAnimal(const QString& code, const TicketHeader* stored);
    void showPicture(const QImage& image);
    void openAnimalSearch();
    void takeAnimal();
    void cancelAnimalSearch();
    void openDiseases();
    void takeDisease();
    void openEditor(TextEditorPage* page, QPlainTextEdit* box);
    void closeEditor(TextEditorPage* page, QPlainTextEdit* box);
    // The side pages of the shown visit.
    ShownVisit shownVisit() const;
    void openLab();
    void openAppointment();

    TicketBuyerBoxes m_animal;
    QLineEdit* m_owner = nullptr;
    QLineEdit* m_damage = nullptr;
    QLineEdit* m_disease = nullptr;
    QLineEdit* m_diseaseGroup = nullptr;
    QPlainTextEdit* m_treatment = nullptr; // rem2
    QPlainTextEdit* m_diagnosis = nullptr; // rem
    QPushButton* m_animalSearch = nullptr;
    QPushButton* m_diseaseButton = nullptr;
    QPushButton* m_cash = nullptr;
    QPushButton* m_labButton = nullptr;
    QPushButton* m_appointmentButton = nullptr;
    QLabel* m_picture = nullptr;
    QImage m_clinicPicture;

    AnimalSearchPage* m_animalPage = nullptr;
    DiseasePage* m_diseasePage = nullptr;
    TextEditorPage* m_treatmentPage = nullptr;
    TextEditorPage* m_diagnosisPage = nullptr;
    LabPage* m_labPage = nullptr;
    AppointmentPage* m_appointmentPage = nullptr;
};

} // namespace velmora

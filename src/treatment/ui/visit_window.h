#pragma once

#include "tickets/ui/ticket_window.h"
#include "treatment/shown_visit.h"

#include <QImage>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace velmora {

class AnimalSearchPage;
class AppointmentPage;
class CashPage;
class DiseasePage;
class ReportDocument;
class DrugLabelPanel;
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
    QString ageYears() const { return m_ageYears; }

    using PreviewFn = std::function<void(const ReportDocument&)>;
    // Where the voucher goes: the modal preview by default; tests catch the document.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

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

private:
    QWidget* buildHeader();
    QLineEdit* displayBox(const char* objectName, int maxLength = 0);
    void showAnimal(const QString& code, const TicketHeader* stored);
    // The boxes an animal fills, with the visit's own short texts.
    QList<QLineEdit*> headerBoxes() const;
    void showAge(const QString& birth);
    void showPicture(const QImage& image);
    void openAnimalSearch();
    void takeAnimal();
    void cancelAnimalSearch();
    void openDiseases();
    void takeDisease();
    void openEditor(TextEditorPage* page, QPlainTextEdit* box);
    void closeEditor(TextEditorPage* page, QPlainTextEdit* box);
    void printVoucher();
    // The side pages of the shown visit.
    ShownVisit shownVisit() const;
    void openLab();
    void openAppointment();
    void openCash();
    void openLabels();
    void lineClicked(int row);

    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_owner = nullptr;
    QLineEdit* m_birth = nullptr;
    QLineEdit* m_age = nullptr;
    QLineEdit* m_sex = nullptr;
    QLineEdit* m_blood = nullptr;
    QLineEdit* m_weight = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_allergy = nullptr;
    QLineEdit* m_address1 = nullptr;
    QLineEdit* m_address2 = nullptr;
    QLineEdit* m_province = nullptr;
    QLineEdit* m_tel = nullptr;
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
    QString m_ageYears;
    PreviewFn m_preview;

    AnimalSearchPage* m_animalPage = nullptr;
    DiseasePage* m_diseasePage = nullptr;
    TextEditorPage* m_treatmentPage = nullptr;
    TextEditorPage* m_diagnosisPage = nullptr;
    LabPage* m_labPage = nullptr;
    AppointmentPage* m_appointmentPage = nullptr;
    CashPage* m_cashPage = nullptr;
    DrugLabelPanel* m_labelPanel = nullptr;
};

} // namespace velmora

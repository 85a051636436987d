#pragma once

#include "reports/medical_record.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;

namespace velmora {

struct AppContext;

// "เวชระเบียน": pick an animal of the register by code, name or owner, and
// read every treatment visit's diagnosis and treatment notes as one text.
class MedicalRecordWindow : public QWidget {
    Q_OBJECT
public:
    explicit MedicalRecordWindow(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadAnimals(AnimalSearchKey key);
    void locate(const QString& text);
    void process();
    int currentRow() const;

    AppContext& m_ctx;
    bool m_shown = false;
    AnimalSearchKey m_key = AnimalSearchKey::Name;
    QList<RegisteredAnimal> m_animals;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_buttons = nullptr;
    QLabel* m_keyLabel = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QTableWidget* m_animalsTable = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_codeLabel = nullptr;
    QPlainTextEdit* m_recordText = nullptr;
};

} // namespace velmora

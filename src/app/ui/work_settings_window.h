/*
 * Declares the working-settings window: a QWidget that holds one WorkingSettings value, a mode
 * string that mode() reports, and pointers to its input boxes, choice lists and buttons. The build
 * methods each return one panel of controls. Edit, save, cancel and reload move the window between
 * its modes and its stored settings.
 */
#pragma once

#include "app/clinic_settings.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace velmora {

struct AppContext;

// The working settings window: tax system, voucher prefixes, printed layouts,
// margins, the drawer port and the voucher titles (sevrsys and its copies in kelsys).
class WorkSettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit WorkSettingsWindow(AppContext& ctx, QWidget* parent = nullptr);

    QString mode() const { return m_mode; } // "normal" (viewing) or "edit"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildPrefixes();
    QWidget* buildTitles();
    QWidget* buildMargins();
    QWidget* buildChoices();

    void reload();
    void fill();
    WorkingSettings typed() const;
    void setMode(const QString& mode);
    void edit();
    void save();
    void cancel();
    QList<QWidget*> controls() const;
    QString appointmentFile() const;

    // A reference, so the AppContext given to the constructor must outlive the window.
    AppContext& m_ctx;
    QString m_mode;
    WorkingSettings m_settings;

    // Four prefix boxes. The empty braces make each pointer null until the window builds it.
    QLineEdit* m_prefix[4] = {};
    QLineEdit* m_treatmentTitle = nullptr;
    QLineEdit* m_saleTitle = nullptr;
    QLineEdit* m_voucherTop = nullptr;
    QLineEdit* m_voucherLeft = nullptr;
    QLineEdit* m_labelTop = nullptr;
    QLineEdit* m_labelLeft = nullptr;
    QSpinBox* m_comPort = nullptr;
    QComboBox* m_taxSystem = nullptr;
    QComboBox* m_saleLayout = nullptr;
    QComboBox* m_treatmentLayout = nullptr;
    QComboBox* m_blank = nullptr;
    QComboBox* m_logo = nullptr;
    QComboBox* m_recordCard = nullptr;
    QComboBox* m_appointmentCard = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace velmora

#pragma once

#include "app/clinic_settings.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

struct AppContext;

// The clinic profile window: name, tax number, address and contact data of kelsys.
class ClinicProfileWindow : public QWidget {
    Q_OBJECT
public:
    explicit ClinicProfileWindow(AppContext& ctx, QWidget* parent = nullptr);

    QString mode() const { return m_mode; } // "normal" (viewing) or "edit"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void reload();
    void fill();
    void setMode(const QString& mode);
    void edit();
    void save();
    void cancel();
    QList<QWidget*> boxes() const;

    AppContext& m_ctx;
    QString m_mode;
    ClinicProfile m_profile;
    QString m_oldOfNo;

    QLineEdit* m_name = nullptr;
    QLineEdit* m_taxId = nullptr;
    QLineEdit* m_address1 = nullptr;
    QLineEdit* m_address2 = nullptr;
    QLineEdit* m_province = nullptr;
    QLineEdit* m_zip = nullptr;
    QLineEdit* m_tel = nullptr;
    QLineEdit* m_fax = nullptr;
    QLineEdit* m_email = nullptr;
    QLabel* m_logo = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
};

// The text both settings windows show on closing.
QString RestartMessage();

} // namespace velmora

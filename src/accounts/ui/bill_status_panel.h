#pragma once

#include <QGroupBox>

class QPushButton;

namespace velmora {

class RadioChoice;

// The status of a bill's vouchers: the three flags to choose from with
// "แก้ไข", "บันทึก" and "ยกเลิก". Viewing: the choice shows the selected
// voucher's flag, locked, and "แก้ไข" is enabled while vouchers are listed.
// Editing: the choice, "บันทึก" and "ยกเลิก" are enabled.
class BillStatusPanel : public QGroupBox {
    Q_OBJECT
public:
    // `title` frames the panel (may be empty), `choiceTitle` the flags.
    BillStatusPanel(const QString& title, const QString& choiceTitle, QWidget* parent = nullptr);

    // Whether vouchers are listed, for "แก้ไข" while viewing.
    void setVouchersListed(bool listed);
    // The selected voucher's flag, shown while viewing.
    void showStatus(int status);
    bool isEditing() const { return m_editing; }
    // Unlocks the choice preset to `status`.
    void beginEditing(int status);
    // Back to viewing; the choice keeps what it shows.
    void endEditing();
    int chosenStatus() const;

Q_SIGNALS:
    // "แก้ไข": the window answers with beginEditing and the selected voucher's flag.
    void editRequested();
    // "บันทึก" with the chosen flag; the window writes it and ends the editing.
    void saveRequested(int status);

private:
    void updateButtons();

    RadioChoice* m_choice = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_editing = false;
    bool m_listed = false;
};

} // namespace velmora

#pragma once

#include "registers/register_search.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

struct AppContext;

// The search panel of a register: the choice "  ค้นหาโดย  ", a text box whose
// typing moves the list, and "กลับ" back to the record. Without a list, Enter
// in the text box asks the window to find the row itself.
class SearchPanel : public QWidget {
    Q_OBJECT
public:
    SearchPanel(AppContext& ctx, const RegisterConfig& config, QWidget* parent = nullptr);

    // Starts afresh: the opening choice, an empty text box with the cursor.
    void start();
    const RegisterSearch& search() const { return m_search; }
    QString text() const;

Q_SIGNALS:
    void backRequested();
    // Enter in the text box of a search without a list.
    void findRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int choice);
    void fillList();
    void showCurrent();
    void takeCurrent();

    AppContext& m_ctx;
    RegisterSearch m_search;
    QButtonGroup* m_choices = nullptr;
    QLabel* m_title = nullptr;
    QLineEdit* m_text = nullptr;
    QTableWidget* m_list = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace velmora

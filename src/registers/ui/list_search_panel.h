#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

class RegisterEditor;

// The search of a list register, shown in place of its grid: a text box over
// the register's own rows. Enter moves the register to the first row that
// begins with the text and puts the cursor in the list; moving in the list
// copies the row's text into the box. "กลับ" goes back to the grid.
class ListSearchPanel : public QWidget {
    Q_OBJECT
public:
    ListSearchPanel(RegisterEditor& editor, QWidget* parent = nullptr);

    // Starts afresh: the register's rows, an empty box with the cursor.
    void start();

Q_SIGNALS:
    void backRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find();
    void showCurrent();
    void takeRow(int row);

    RegisterEditor& m_editor;
    QLineEdit* m_text = nullptr;
    QTableWidget* m_list = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace velmora

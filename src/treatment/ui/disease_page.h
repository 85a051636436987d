#pragma once

#include "treatment/disease_list.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QTableView;

namespace velmora {

class Database;
class Dialogs;
class TextRowsModel;

// The disease register as a list to pick from: Enter or "ตกลง" finds the
// first disease that begins with the typed text, a click takes a row into
// the boxes, "กลับ" hands the grid's disease to the visit.
class DiseasePage : public QWidget {
    Q_OBJECT
public:
    DiseasePage(Database& db, Dialogs& dialogs, QWidget* parent = nullptr);

    // An empty box and every disease by name.
    void start();
    // The disease under the grid's cursor.
    std::optional<Disease> current() const;

Q_SIGNALS:
    void backRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find();
    void takeRow(int row);

    Database& m_db;
    Dialogs& m_dialogs;
    QList<Disease> m_diseases;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_group = nullptr;
    QTableView* m_grid = nullptr;
    TextRowsModel* m_model = nullptr;
};

} // namespace velmora

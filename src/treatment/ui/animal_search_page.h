#pragma once

#include "treatment/animal_search.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;

namespace velmora {

class Dialogs;
class TextRowsModel;

// The visit's animal search: four ways to look an animal up in the register,
// the animal list and, for part of a name, a second list of matching names.
// "&ตกลง" takes the animal under the list's cursor; "ยกเ&ลิก" goes back.
class AnimalSearchPage : public QWidget {
    Q_OBJECT
public:
    AnimalSearchPage(Database& db, Dialogs& dialogs, QWidget* parent = nullptr);

    // Lists the animals for `kind` with the box empty and the cursor in it.
    void start(AnimalSearchKind kind);
    // The code of the animal under the list's cursor; empty when none.
    QString currentCode() const;

Q_SIGNALS:
    void takeRequested();
    void cancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(AnimalSearchKind kind);
    void find();
    void pickName(const QString& name);
    void standOn(int row);
    int currentRow() const;

    AnimalSearch m_search;
    Dialogs& m_dialogs;
    QButtonGroup* m_kinds = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_text = nullptr;
    QTableView* m_list = nullptr;
    TextRowsModel* m_model = nullptr;
    QWidget* m_namesArea = nullptr;
    QListWidget* m_names = nullptr;
    QWidget* m_ok = nullptr;
};

} // namespace velmora

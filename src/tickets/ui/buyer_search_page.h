#pragma once

#include "tickets/buyer_search.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;

namespace velmora {

class Dialogs;
class TextRowsModel;

// A ticket's buyer search: four ways to look a buyer up in its register, the
// list and, for part of a name, a second list of matching names. "&ตกลง"
// takes the buyer under the list's cursor; "ยกเ&ลิก" goes back.
class BuyerSearchPage : public QWidget {
    Q_OBJECT
public:
    BuyerSearchPage(Database& db, Dialogs& dialogs, BuyerSearchConfig config,
                    QWidget* parent = nullptr);

    // Lists the buyers for the kind (an index into the config's kinds) with
    // the cursor in the box.
    void start(int kind);
    // The code of the buyer under the list's cursor; empty when none.
    QString currentCode() const;

Q_SIGNALS:
    void takeRequested();
    void cancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int kind);
    void find();
    void pickName(const QString& name);
    void standOn(int row);
    int currentRow() const;

    BuyerSearch m_search;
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

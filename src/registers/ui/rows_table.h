#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

namespace velmora {

class RegisterEditor;

// A read-only grid whose rows are picked whole, one at a time: the lists of
// the register windows and their panels.
QTableWidget* MakeRowsTable(const QString& objectName, const QStringList& captions,
                            QWidget* parent);

// The rows of a list register, one column per field, standing on the
// register's current row; the columns before the last fit their texts.
void FillListTable(QTableWidget* table, const RegisterEditor& editor);

} // namespace velmora

/*
 * Offers the disease register as a list to pick from. start() reads every disease into m_diseases
 * and builds the model rows in the same order, so a grid row number is also an index into
 * m_diseases. Typing plus Enter or "ตกลง" jumps to the first match, and a click or Enter on the
 * grid copies that row's name and group into the boxes. The event filter intercepts Enter on both
 * widgets. current() goes by the grid's cursor, not by the boxes.
 */
#include "treatment/ui/disease_page.h"

#include "common/dialogs.h"
#include "common/ui/widget_factory.h"
#include "tickets/ticket_posting.h"
#include "tickets/ui/text_rows_model.h"
#include "tickets/ui/ticket_widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora {

DiseasePage::DiseasePage(Database& db, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_db(db), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("diseasePage"));
    auto* layout = new QVBoxLayout(this);
    auto* boxRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("ค้นหา"), this);
    // The find box is sized 100. The group box beside it is read-only and fixed to the width of
    // "WWW" plus 16 pixels.
    m_text = MakeLineEdit(QStringLiteral("diseaseFindEdit"), this, 100);
    caption->setBuddy(m_text);
    m_group = MakeLineEdit(QStringLiteral("diseaseFindGroupEdit"), this, 2);
    m_group->setReadOnly(true);
    m_group->setFixedWidth(m_group->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 16);
    auto* find = MakeButton(QStringLiteral("ตกลง"), QStringLiteral("diseaseFindButton"), this);
    boxRow->addWidget(caption);
    boxRow->addWidget(m_text, 1);
    boxRow->addWidget(m_group);
    boxRow->addWidget(find);
    layout->addLayout(boxRow);

    m_model = new TextRowsModel({QStringLiteral("โรค"), QStringLiteral("กลุ่มโรค")}, this);
    m_grid = MakeRowsView(QStringLiteral("diseasesTable"), m_model, this);
    // Only the name column stretches, and the group column keeps its own width.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(m_grid, 1);

    QPushButton* back =
        AddLeaveButton(layout, QStringLiteral("กลับ"), QStringLiteral("diseaseBackButton"), this);

    // Enter reaches eventFilter() through these filters before the widgets handle it.
    m_text->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(find, &QPushButton::clicked, this, &DiseasePage::find);
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex& at) { takeRow(at.row()); });
    connect(back, &QPushButton::clicked, this, &DiseasePage::backRequested);
}

void DiseasePage::start() {
    QString error;
    // A failed read shows the engine's text, but the rows are still rebuilt from whatever
    // m_diseases holds.
    if (!ReadDiseases(m_db, &m_diseases, &error))
        m_dialogs.error(error);
    QList<QStringList> rows;
    rows.reserve(m_diseases.size());
    for (const Disease& d : m_diseases)
        rows.append({d.name, d.group});
    m_model->setRows(std::move(rows));
    // Selecting row 0 gives current() a disease even if the user never clicks.
    if (!m_diseases.isEmpty())
        m_grid->selectRow(0);
    m_text->clear();
    m_group->clear();
    m_text->setFocus(Qt::OtherFocusReason);
}

void DiseasePage::find() {
    const int row = FindDisease(m_diseases, m_text->text());
    // FindDisease returns a negative row when nothing matches. The grid then stays where it was.
    if (row < 0) {
        m_dialogs.information(ticket_text::kNotFound);
        return;
    }
    m_grid->selectRow(row);
    m_grid->scrollTo(m_model->index(row, 0));
    takeRow(row);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void DiseasePage::takeRow(int row) {
    // A row of -1 (no current index) or one past the end is ignored, so the boxes keep their text.
    if (row < 0 || row >= m_diseases.size())
        return;
    m_text->setText(m_diseases.at(row).name);
    m_group->setText(m_diseases.at(row).group);
}

// This reads the grid's cursor, not the boxes, so a disease typed but never found still hands over
// the highlighted row.
std::optional<Disease> DiseasePage::current() const {
    const QModelIndex at = m_grid->currentIndex();
    // Returns nothing when there is no current row, for example when the register is empty.
    if (!at.isValid() || at.row() >= m_diseases.size())
        return std::nullopt;
    return m_diseases.at(at.row());
}

bool DiseasePage::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the text box runs the search. Returning true consumes the key so no other handler
    // acts on it.
    if (watched == m_text && IsEnterPress(event)) {
        find();
        return true;
    }
    // Enter on the grid copies the current row into the boxes, just as a click does.
    if (watched == m_grid && IsEnterPress(event)) {
        takeRow(m_grid->currentIndex().row());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora

/*
 * Builds the buyer search page and drives it through a BuyerSearch object, which loads each kind's
 * rows and answers every lookup; the page only shows the results. Choosing a kind, by a radio
 * click or by start, reloads the list into a TextRowsModel, sets the box's caption, and shows the
 * names list only for a part-of-name kind. Enter in the box runs find, and Enter or a click in the
 * names list puts that name in the box and stands the list on its row. The OK and cancel buttons
 * only emit signals; the window then reads currentCode.
 */
#include "tickets/ui/buyer_search_page.h"

#include "common/dialogs.h"
#include "common/ui/widget_factory.h"
#include "tickets/ui/text_rows_model.h"
#include "tickets/ui/ticket_widgets.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora {

BuyerSearchPage::BuyerSearchPage(Database& db, Dialogs& dialogs, BuyerSearchConfig config,
                                 QWidget* parent)
    : QWidget(parent), m_search(db, std::move(config)), m_dialogs(dialogs) {
    const BuyerSearchConfig& c = m_search.config();
    const QString& prefix = c.objectPrefix;
    setObjectName(prefix + QStringLiteral("SearchPage"));
    auto* layout = new QVBoxLayout(this);

    auto* group = new QGroupBox(QStringLiteral("ค้นหาโดย"), this);
    group->setObjectName(prefix + QStringLiteral("SearchByGroup"));
    auto* kindsRow = new QHBoxLayout(group);
    // Each radio's id is its index into the config's kinds, so idClicked hands choose the same
    // number that start takes.
    m_kinds = new QButtonGroup(this);
    for (int i = 0; i < c.kinds.size(); ++i) {
        auto* radio = new QRadioButton(c.kinds.at(i).caption, group);
        radio->setObjectName(c.kinds.at(i).objectName);
        m_kinds->addButton(radio, i);
        kindsRow->addWidget(radio);
    }
    layout->addWidget(group);

    auto* boxRow = new QHBoxLayout;
    m_label = new QLabel(this);
    m_label->setObjectName(prefix + QStringLiteral("SearchLabel"));
    m_text = MakeLineEdit(prefix + QStringLiteral("SearchEdit"), this, 100);
    m_label->setBuddy(m_text);
    boxRow->addWidget(m_label);
    boxRow->addWidget(m_text, 1);
    layout->addLayout(boxRow);

    auto* lists = new QHBoxLayout;
    m_model = new TextRowsModel(c.columnCaptions, this);
    m_list = MakeRowsView(prefix + QStringLiteral("sTable"), m_model, this);
    lists->addWidget(m_list, 3);
    m_namesArea = new QWidget(this);
    auto* namesLayout = new QVBoxLayout(m_namesArea);
    namesLayout->setContentsMargins(0, 0, 0, 0);
    auto* namesTitle = new QLabel(QStringLiteral("ชื่อ - สกุล"), m_namesArea);
    m_names = new QListWidget(m_namesArea);
    m_names->setObjectName(QStringLiteral("namesList"));
    namesTitle->setBuddy(m_names);
    namesLayout->addWidget(namesTitle);
    namesLayout->addWidget(m_names, 1);
    lists->addWidget(m_namesArea, 2);
    layout->addLayout(lists, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = MakeButton(QStringLiteral("&ตกลง"), prefix + QStringLiteral("OkButton"), this, true);
    auto* cancel =
        MakeButton(QStringLiteral("ยกเ&ลิก"), prefix + QStringLiteral("CancelButton"), this, true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Kept so that find and Enter in the names list can move the focus to OK, where a second Enter
    // takes the buyer.
    m_ok = ok;

    // Enter in the box and in the names list is caught by eventFilter below rather than by
    // signals.
    m_text->installEventFilter(this);
    m_names->installEventFilter(this);
    connect(m_kinds, &QButtonGroup::idClicked, this, &BuyerSearchPage::choose);
    // A click only copies that row's box text into the box; the kind and the loaded rows stay as
    // they are.
    connect(m_list, &QTableView::clicked, this,
            [this](const QModelIndex& at) { m_text->setText(m_search.boxText(at.row())); });
    connect(m_names, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pickName(item->text()); });
    connect(ok, &QPushButton::clicked, this, &BuyerSearchPage::takeRequested);
    connect(cancel, &QPushButton::clicked, this, &BuyerSearchPage::cancelRequested);
}

void BuyerSearchPage::start(int kind) {
    if (QAbstractButton* radio = m_kinds->button(kind))
        radio->setChecked(true);
    // Setting a radio checked from code does not emit idClicked, so the list is loaded by calling
    // choose directly.
    choose(kind);
    // choose has just put the cursor on the first row, so a kind that is not part of a name can
    // start with that row's text in the box.
    m_text->setText(m_search.config().fillBoxOnStart && !m_search.kind().partOfName
                        ? m_search.boxText(currentRow())
                        : QString());
    m_text->setFocus(Qt::OtherFocusReason);
}

void BuyerSearchPage::choose(int kind) {
    QString error;
    // A failed load is reported, but the page still shows whatever rows the search holds.
    if (!m_search.load(kind, &error))
        m_dialogs.error(error);
    QList<QStringList> rows;
    rows.reserve(m_search.rows().size());
    // Each buyer becomes three texts: code, name and the third field.
    for (const BuyerRow& r : m_search.rows())
        rows.append({r.code, r.name, r.third});
    m_model->setRows(std::move(rows));
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    m_label->setText(m_search.kind().label);
    const bool part = m_search.kind().partOfName;
    m_namesArea->setVisible(part);
    m_names->clear();
    // A part-of-name kind starts with an empty box; other kinds keep the typed text.
    if (part)
        m_text->clear();
    // Stands on the first row, or on nothing when the list is empty.
    standOn(m_model->rowCount() > 0 ? 0 : -1);
    m_text->setFocus(Qt::OtherFocusReason);
}

void BuyerSearchPage::standOn(int row) {
    // A negative row means no match or an empty list: the selection stays where it was.
    if (row < 0)
        return;
    m_list->selectRow(row);
    m_list->scrollTo(m_model->index(row, 0));
}

int BuyerSearchPage::currentRow() const {
    const QModelIndex at = m_list->currentIndex();
    // With no current index this is -1, and currentCode then gets an empty text from the model's
    // range check.
    return at.isValid() ? at.row() : -1;
}

QString BuyerSearchPage::currentCode() const {
    return m_model->text(currentRow(), 0);
}

void BuyerSearchPage::find() {
    const QString text = m_text->text();
    if (m_search.kind().partOfName) {
        QStringList names;
        QString error;
        if (!m_search.namesContaining(text, &names, &error))
            m_dialogs.error(error);
        m_names->clear();
        m_names->addItems(names);
        // No matching names: the box is cleared and the focus stays there for another try.
        if (names.isEmpty()) {
            m_text->clear();
            return;
        }
        // Makes the first name current, so Enter in the names list takes it at once.
        m_names->setCurrentRow(0);
        m_names->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int row = m_search.findBeginning(text);
    if (row < 0) {
        m_text->clear();
        return;
    }
    standOn(row);
    // The box shows the found row's own text in place of the typed beginning.
    m_text->setText(m_search.boxText(row));
    m_ok->setFocus(Qt::OtherFocusReason);
}

void BuyerSearchPage::pickName(const QString& name) {
    m_text->setText(name);
    // A name not found gives a negative row, which leaves the cursor where it was.
    standOn(m_search.findName(name));
}

bool BuyerSearchPage::eventFilter(QObject* watched, QEvent* event) {
    // The Enter press is consumed, so no other handler sees it.
    if (watched == m_text && IsEnterPress(event)) {
        find();
        return true;
    }
    if (watched == m_names && IsEnterPress(event)) {
        if (QListWidgetItem* item = m_names->currentItem())
            pickName(item->text());
        // Focus moves to OK even when the names list has no current item.
        m_ok->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora

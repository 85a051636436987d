/*
 * Gives a band's computed texts and before-print steps their view of the layout. PrintContext
 * reads the current row, counters, sums and page data straight from the ReportLayout's members.
 * BandStep and ItemStep write into the BandState or ItemState the layout hands them. An unknown
 * field, sum or item name is reported through the layout's fail, and a reading call then returns
 * an empty value.
 */
#include "print/print_context.h"

#include "print/report_layout.h"

namespace velmora {

using detail::ReportLayout;

QVariant PrintContext::value(const QString& field) const {
    const int index = m_layout->fieldIndex(field);
    if (index < 0) {
        // The message lists the rows' fields so the misspelled name can be seen next to the real
        // ones.
        m_layout->fail(QStringLiteral("%1: field \"%2\" is not among the rows' fields (%3)")
                           .arg(BandKindName(m_layout->m_bandKind), field,
                                m_layout->m_rows.fields().join(QStringLiteral(", "))));
        return {};
    }
    return m_layout->fieldValue(index);
}

bool PrintContext::hasRow() const {
    return m_layout->m_row >= 0;
}

int PrintContext::rowNumber() const {
    // Before the first row the layout's row is -1, which gives 0.
    return m_layout->m_row + 1;
}

int PrintContext::lineNumber() const {
    if (m_layout->m_row < 0)
        return 0;
    // The innermost group's counter when groups are open, otherwise the report's counter.
    return m_layout->m_lineInGroup.empty() ? m_layout->m_lineInReport
                                           : m_layout->m_lineInGroup.back();
}

Money4 PrintContext::sum(const QString& name, SumScope scope) const {
    const int index = m_layout->sumIndex(name);
    if (index < 0) {
        m_layout->fail(QStringLiteral("%1: sum \"%2\" is not declared with Report::addSum")
                           .arg(BandKindName(m_layout->m_bandKind), name));
        return {};
    }
    switch (scope) {
    case SumScope::Report:
        return m_layout->m_reportSums[index];
    case SumScope::Page:
        return m_layout->m_pageSums[index];
    case SumScope::Group:
        break;
    }
    // In the detail band the level is -1, so it takes the innermost group. With two groups that is
    // level 1; with no groups it is -1 again, and the report's sums are used.
    int level = m_layout->m_bandLevel;
    if (level < 0 && m_layout->m_bandKind == BandKind::Detail)
        level = int(m_layout->m_groupSums.size()) - 1;
    return level >= 0 ? m_layout->m_groupSums[level][index] : m_layout->m_reportSums[index];
}

int PrintContext::pageNumber() const {
    return m_layout->m_page;
}

int PrintContext::pageCount() const {
    // Sets a flag that a page count was asked for, and returns the count the layout knows so far.
    m_layout->m_askedPageCount = true;
    return m_layout->m_knownPageCount;
}

BandKind PrintContext::band() const {
    return m_layout->m_bandKind;
}

int PrintContext::groupLevel() const {
    return m_layout->m_bandLevel;
}

void PrintContext::fail(const QString& message) const {
    m_layout->fail(message);
}

void BandStep::setVisible(bool visible) {
    m_state->visible = visible;
}

bool BandStep::isVisible() const {
    return m_state->visible;
}

void BandStep::setHeight(double mm) {
    m_state->height = mm;
}

double BandStep::height() const {
    return m_state->height;
}

namespace {

// Indexes of the band's items with that name; a name that matches none is a
// mistake in the print form.
QList<int> NamedItems(const detail::BandState& state, const QString& name,
                      const PrintContext& context) {
    // Every item with the name is collected, so one name may stand for several items.
    QList<int> found;
    const auto& items = state.band->items();
    for (int i = 0; i < int(items.size()); ++i)
        if (items[i]->name() == name)
            found.append(i);
    if (found.isEmpty())
        context.fail(
            QStringLiteral("%1: no item named \"%2\"").arg(BandKindName(state.band->kind()), name));
    return found;
}

} // namespace

void BandStep::setItemVisible(const QString& itemName, bool visible) {
    const auto items = NamedItems(*m_state, itemName, *this);
    for (int i : items) {
        // The list grows lazily to the band's item count; -1 means not set, 1 shown, 0 hidden.
        if (int(m_state->itemVisible.size()) <= i)
            m_state->itemVisible.resize(m_state->band->items().size(), -1);
        m_state->itemVisible[i] = visible ? 1 : 0;
    }
}

void BandStep::setItemText(const QString& itemName, const QString& text) {
    const auto items = NamedItems(*m_state, itemName, *this);
    for (int i : items) {
        // Grown to the band's item count with empty texts at first use.
        if (int(m_state->itemText.size()) <= i)
            m_state->itemText.resize(m_state->band->items().size());
        m_state->itemText[i] = text;
    }
}

void ItemStep::setVisible(bool visible) {
    m_state->visible = visible;
}

bool ItemStep::isVisible() const {
    return m_state->visible;
}

QVariant ItemStep::itemValue() const {
    return m_state->value;
}

void ItemStep::setValue(const QVariant& value) {
    m_state->value = value;
    // Clears any text set earlier, so the new value goes through the item's mask again.
    m_state->hasText = false;
}

void ItemStep::setText(const QString& text) {
    m_state->hasText = true;
    m_state->text = text;
}

} // namespace velmora

/*
 * Holds a report's page setup, font, bands, groups and sums, and hands them with the rows to
 * ReportLayout::run, which does all of the layout.
 */
#include "print/report.h"

#include "print/report_fonts.h"
#include "print/report_layout.h"

namespace velmora {

Report::Report(const PageSetup& page) : m_page(page), m_font(DocumentFont()) {}

Report::~Report() = default;

Group& Report::addGroup(const QString& keyField) {
    // A group's level is its place in the list, so the first group added is level 0, the
    // outermost.
    m_groups.push_back(std::make_unique<Group>(keyField, int(m_groups.size())));
    return *m_groups.back();
}

void Report::addSum(const QString& name, const QString& field) {
    m_sums.push_back({name, field, {}});
}

void Report::addSum(const QString& name, SumValueFn value) {
    m_sums.push_back({name, {}, std::move(value)});
}

ReportDocument Report::layout(const RowSource& rows) const {
    return detail::ReportLayout::run(*this, rows);
}

ReportDocument Report::layout() const {
    // The empty ReportRows lasts until the layout call returns.
    return layout(ReportRows());
}

} // namespace velmora

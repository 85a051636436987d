#pragma once

#include "common/money4.h"
#include "print/report_types.h"

#include <QString>
#include <QVariant>

namespace velmora {

namespace detail {
class ReportLayout;
struct BandState;
struct ItemState;
} // namespace detail

// What a computed text or a before-print step sees while its band is laid out.
class PrintContext {
public:
    // A field of the current row. A name the rows lack is a programming error: it
    // is recorded in the document's errors and the document prints nothing.
    QVariant value(const QString& field) const;
    // False in bands laid out without a row (an empty report's headers and summary).
    bool hasRow() const;
    // 1-based number of the current row in the report; 0 before the first row.
    int rowNumber() const;
    // 1-based number of the current row in its innermost group (in the report
    // when there are no groups): the running line number of documents.
    int lineNumber() const;
    // A sum declared with Report::addSum, counting the current row. Group scope:
    // in a group footer the whole group, in a group header 0, in the detail the
    // innermost group so far, in any other band the report. Page: the rows on
    // this page (meant for the page footer). Report: every row so far.
    Money4 sum(const QString& name, SumScope scope = SumScope::Group) const;
    int pageNumber() const;
    // The number of pages. It is known only after layout, so a report that asks
    // for it here is laid out twice; Band::addPageNumber needs no second pass.
    int pageCount() const;
    BandKind band() const;
    // 0 for the outermost group's header and footer; -1 for other bands.
    int groupLevel() const;
    // Records a layout error: the document keeps it and prints nothing.
    void fail(const QString& message) const;

protected:
    friend class detail::ReportLayout;
    explicit PrintContext(detail::ReportLayout* layout) : m_layout(layout) {}
    detail::ReportLayout* m_layout;
};

// A band's before-print step: may hide the band, change its height, hide items
// or change their texts (items are found by TextItem::setName and the like).
class BandStep : public PrintContext {
public:
    void setVisible(bool visible);
    bool isVisible() const;
    void setHeight(double mm);
    double height() const;
    // An unknown item name is a layout error.
    void setItemVisible(const QString& itemName, bool visible);
    void setItemText(const QString& itemName, const QString& text);

private:
    friend class detail::ReportLayout;
    BandStep(detail::ReportLayout* layout, detail::BandState* state)
        : PrintContext(layout), m_state(state) {}
    detail::BandState* m_state;
};

// An item's before-print step: may hide the item or change what it prints.
class ItemStep : public PrintContext {
public:
    void setVisible(bool visible);
    bool isVisible() const;
    // The value as it stands: the field, sum or fixed text before the mask.
    QVariant itemValue() const;
    // A new value; the item's mask still applies to it.
    void setValue(const QVariant& value);
    // A final text; the mask is not applied.
    void setText(const QString& text);

private:
    friend class detail::ReportLayout;
    ItemStep(detail::ReportLayout* layout, detail::ItemState* state)
        : PrintContext(layout), m_state(state) {}
    detail::ItemState* m_state;
};

} // namespace velmora

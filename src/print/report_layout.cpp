/*
 * Turns a Report and a RowSource into a ReportDocument of pages of placed items. layoutAll() first
 * checks every field and sum name, then walks the rows: it closes and opens groups when a key
 * changes, sums each row and places the detail band, while startPage/endPage add the page headers
 * and footer. Bands are evaluated into BandInstances and placed at m_y, moved to a new page or
 * split across pages when they do not fit. Report, page and group sums are Money4 values kept in
 * step with the page a row lands on. Any error empties the document.
 */
#include "print/report_layout.h"

#include "common/number_mask.h"

#include <QImage>

#include <algorithm>

namespace velmora::detail {

namespace {

// Tolerance for comparing millimetre positions, so a band that fills the body exactly is not
// pushed to the next page by rounding.
constexpr double kEpsilonMm = 1e-6;
// fail() stops recording after this many distinct messages, so one bad value repeated over a long
// row run does not flood the list.
constexpr int kMaxErrors = 20;

// Example: the second unnamed item of the level-1 group header reads "GroupHeader[1] item #2"; a
// named item is quoted by its name instead.
QString Describe(const Band& band, const ReportItem* item = nullptr, int index = -1) {
    QString text = BandKindName(band.kind());
    if (band.groupLevel() >= 0)
        text += QStringLiteral("[%1]").arg(band.groupLevel());
    if (item)
        text += item->name().isEmpty() ? QStringLiteral(" item #%1").arg(index + 1)
                                       : QStringLiteral(" item \"%1\"").arg(item->name());
    return text;
}

QString Mm(double value) {
    return QString::number(value, 'f', 1);
}

// A text as an error message quotes it: long memos only by their start.
QString Quoted(const QString& text) {
    // Example: a 50-character memo shows as its first 40 characters, newlines turned to spaces,
    // followed by "…" inside the closing quote.
    QString shown = text.left(40);
    shown.replace(u'\n', u' ');
    return u'"' + shown + (text.size() > 40 ? QStringLiteral("…\"") : QStringLiteral("\""));
}

// Only text and barcode items carry a ValueSource. Lines, boxes and pictures give null, which
// callers use to skip them.
const ValueSource* SourceOf(const ReportItem& item) {
    if (item.kind() == ReportItem::Kind::Text)
        return &static_cast<const TextItem&>(item).source();
    if (item.kind() == ReportItem::Kind::Barcode)
        return &static_cast<const BarcodeItem&>(item).source();
    return nullptr;
}

} // namespace

ReportDocument ReportLayout::run(const Report& report, const RowSource& rows) {
    // The first pass is given 0 as the known page count.
    ReportLayout first(report, rows, 0);
    first.layoutAll();
    // Something asked for the page count while it was still unknown: now that
    // the first pass has counted the pages, lay out again with the count.
    if (first.m_askedPageCount && first.m_doc.isValid()) {
        ReportLayout second(report, rows, first.m_doc.pageCount());
        second.layoutAll();
        return std::move(second.m_doc);
    }
    return std::move(first.m_doc);
}

ReportLayout::ReportLayout(const Report& report, const RowSource& rows, int knownPageCount)
    : m_report(report), m_rows(rows), m_knownPageCount(knownPageCount) {
    m_doc.m_title = report.title();
    m_doc.m_pageSizeMm = report.page().orientedSizeMm();
    m_doc.m_orientation = report.page().orientation;
    setPrintableArea();
}

void ReportLayout::setPrintableArea() {
    // Margins come from the clinic's settings at run time (a bottom margin of
    // 22 - PRN_TOP goes negative for a large top): keep them on the paper.
    const QSizeF paper = m_report.page().orientedSizeMm();
    const QMarginsF asked = m_report.page().marginsMm;
    // Negative margins are clamped to 0 before any check.
    QMarginsF m(std::max(asked.left(), 0.0), std::max(asked.top(), 0.0),
                std::max(asked.right(), 0.0), std::max(asked.bottom(), 0.0));
    // What the margins of one direction leave between them must be paper.
    auto check = [this](double near, double far, double size, const QString& nearName,
                        const QString& farName, const QString& extent) {
        // An error is raised when the two margins together reach or pass the paper's extent: a top
        // of 200 and a bottom of 100 on 297 mm paper fail because 300 ≥ 297. When the far margin
        // is 0, the message names only the near one.
        if (near + far < size)
            return;
        fail(far > 0
                 ? QStringLiteral("ระยะกั้น%1 %2 มม. และระยะกั้น%3 %4 มม. รวมกันเกิน%5ของกระดาษ %6 มม.")
                       .arg(nearName, Mm(near), farName, Mm(far), extent, Mm(size))
                 : QStringLiteral("ระยะกั้น%1 %2 มม. เกิน%3ของกระดาษ %4 มม.")
                       .arg(nearName, Mm(near), extent, Mm(size)));
    };
    check(m.top(), m.bottom(), paper.height(), QStringLiteral("บน"), QStringLiteral("ล่าง"),
          QStringLiteral("ความสูง"));
    check(m.left(), m.right(), paper.width(), QStringLiteral("ซ้าย"), QStringLiteral("ขวา"),
          QStringLiteral("ความกว้าง"));
    // After a failed check this rectangle may have a negative size, but the recorded error makes
    // checkNames return false, so no layout uses it.
    m_printable = QRectF(m.left(), m.top(), paper.width() - m.left() - m.right(),
                         paper.height() - m.top() - m.bottom());
}

void ReportLayout::fail(const QString& message) {
    // Duplicate messages are dropped, so an error raised on every row is reported once.
    if (m_doc.m_errors.contains(message) || m_doc.m_errors.size() >= kMaxErrors)
        return;
    m_doc.m_errors.append(message);
    qWarning("velmora print: %s", qUtf8Printable(message));
}

// Returns -1 for an unknown name, which fieldValue() turns into a null value.
int ReportLayout::fieldIndex(const QString& field) const {
    return m_fields.value(field, -1);
}

int ReportLayout::sumIndex(const QString& name) const {
    return m_sumNames.value(name, -1);
}

bool ReportLayout::checkNames() {
    // The row source error is recorded, but the name checks still run, so every problem is
    // reported in one pass.
    if (!m_rows.error().isEmpty())
        fail(QStringLiteral("rows: %1").arg(m_rows.error()));

    const QStringList fields = m_rows.fields();
    // A repeated field name maps to its last column, because insert replaces the earlier entry.
    for (int i = 0; i < fields.size(); ++i)
        m_fields.insert(fields.at(i), i);
    const QString known = fields.join(QStringLiteral(", "));
    // Reports a missing field, saying where it was needed and listing the known fields. It returns
    // -1 so callers still store an index.
    auto needField = [&](const QString& field, const QString& where) {
        const int index = fieldIndex(field);
        if (index < 0)
            fail(QStringLiteral("%1: field \"%2\" is not among the rows' fields (%3)")
                     .arg(where, field, known));
        return index;
    };

    const auto& sums = m_report.sums();
    for (int i = 0; i < int(sums.size()); ++i) {
        m_sumNames.insert(sums[i].name, i);
        // A sum with its own value function needs no field; -1 keeps m_sumFields aligned with the
        // sum indices. With duplicate sum names, m_sumNames keeps the last.
        m_sumFields.push_back(
            sums[i].value
                ? -1
                : needField(sums[i].field, QStringLiteral("sum \"%1\"").arg(sums[i].name)));
    }
    // m_groupFields is indexed by group level, in the order of groups(), as layoutAll reads it.
    for (const auto& group : m_report.groups())
        m_groupFields.push_back(needField(
            group->keyField(), QStringLiteral("group %1 key").arg(group->header().groupLevel())));

    std::vector<const Band*> bands = {&m_report.pageHeader(), &m_report.columnHeader(),
                                      &m_report.detail(), &m_report.summary(),
                                      &m_report.pageFooter()};
    for (const auto& group : m_report.groups()) {
        bands.push_back(&group->header());
        bands.push_back(&group->footer());
    }
    // Every band is checked before any row is laid out, group bands included, so a misnamed field
    // fails even in a band that would never print.
    for (const Band* band : bands) {
        const auto& items = band->items();
        for (int i = 0; i < int(items.size()); ++i) {
            const ValueSource* source = SourceOf(*items[i]);
            if (!source)
                continue;
            if (source->kind == ValueSource::Field)
                needField(source->text, Describe(*band, items[i].get(), i));
            else if (source->kind == ValueSource::Sum && sumIndex(source->text) < 0)
                fail(QStringLiteral("%1: sum \"%2\" is not declared with Report::addSum")
                         .arg(Describe(*band, items[i].get(), i), source->text));
        }
    }
    // Also false when the margin check in the constructor has already failed.
    return m_doc.m_errors.isEmpty();
}

void ReportLayout::layoutAll() {
    if (checkNames()) {
        const int groups = int(m_report.groups().size());
        const int sums = int(m_report.sums().size());
        m_reportSums.assign(sums, Money4());
        m_pageSums.assign(sums, Money4());
        // One vector of sums per group level, each as long as the sum list.
        m_groupSums.assign(groups, std::vector<Money4>(sums));
        m_lineInGroup.assign(groups, 0);

        const int rowCount = m_rows.rowCount();
        // Page headers on the first page see the first row's fields. With no rows, m_row is -1 and
        // every field reads as null.
        setRow(rowCount > 0 ? 0 : -1);
        startPage();

        std::vector<QVariant> keys(groups);
        std::vector<Money4> amounts;
        // The loop stops at the first error.
        for (int row = 0; row < rowCount && m_doc.m_errors.isEmpty(); ++row) {
            setRow(row);
            // changed becomes the outermost level whose key differs from the previous row; the
            // value groups means none changed, and row 0 opens every level. Example with 3 levels:
            // a change at level 1 closes levels 2 and 1 and reopens both, while level 0 stays
            // open. Deeper keys are still stored after the first change.
            int changed = row == 0 ? 0 : groups;
            for (int level = 0; level < groups; ++level) {
                const QVariant key = fieldValue(m_groupFields[level]);
                if (changed == groups && key != keys[level])
                    changed = level;
                keys[level] = key;
            }
            if (changed < groups) {
                if (row > 0) {
                    // Group footers close while the previous row is current, so their field values
                    // come from the group's last row.
                    setRow(row - 1);
                    closeGroups(changed);
                    setRow(row);
                }
                openGroups(changed);
            }
            // The row is summed before its detail band is evaluated, so that band sees totals that
            // include it. amounts keeps the row's share so that place() can move it if the row
            // moves page.
            addRowToSums(&amounts);
            ++m_lineInReport;
            // Only the innermost level counts here; openGroups resets the count of every level it
            // reopens.
            if (groups > 0)
                ++m_lineInGroup[groups - 1];
            BandInstance detail = evaluate(m_report.detail());
            const bool whole = place(detail, &amounts);
            // m_keep marks the start of the block that a following footer may carry to the next
            // page. It is either the group headers just placed with their first detail, or the
            // last detail row placed whole. m_keep.page = -1 matches no page, so nothing is
            // carried. While headers are pending on the same page, m_keep stays on the first
            // header.
            if (detail.visible) {
                // A row cut between pages stays where it is.
                if (!whole)
                    m_keep.page = -1;
                else if (!m_keepHeaders || m_keep.page != m_lastPlaced.page)
                    m_keep = m_lastPlaced;
                m_keepHeaders = false;
                // The kept block's sums are this row's amounts; openGroups clears them when only
                // headers are kept.
                m_keepAmounts = amounts;
            }
        }
        // Closing from level 0 prints every open group footer, innermost first.
        if (rowCount > 0 && m_doc.m_errors.isEmpty())
            closeGroups(0);
        BandInstance summary = evaluate(m_report.summary());
        // The summary goes through placeFooter, so it may also carry the last kept block onto a
        // new page rather than stand there alone.
        placeFooter(summary);
        endPage();
        // Page numbers are filled in after endPage, when this pass's page count is final.
        fillPageNumbers();
    }
    // A document with a fault prints nothing rather than something wrong.
    if (!m_doc.m_errors.isEmpty())
        m_doc.m_pages.clear();
}

void ReportLayout::fillPageNumbers() {
    // The count of pages laid out in this pass, not m_knownPageCount.
    const QString count = QString::number(m_doc.m_pages.size());
    // Growing is switched off for the deferred fits, so every page-number text is fitted into its
    // fixed box after layout.
    m_mayGrow = false;
    for (const PendingPageNumber& pending : std::as_const(m_pendingPageNumbers)) {
        PlacedItem& placed = m_doc.m_pages[pending.page][pending.index];
        // Example: on page 2 of 5, "%1 / %2" becomes "2 / 5".
        placed.text.replace(QStringLiteral("%1"), QString::number(pending.page + 1))
            .replace(QStringLiteral("%2"), count);
        // Fitted now that the number is known; it keeps its box.
        placed.index = styleOf(*pending.item);
        // No band is passed, so a fit error names the item as the band kind's page number.
        fitText(*pending.item, placed);
    }
}

void ReportLayout::setRow(int row) {
    m_row = row;
}

QVariant ReportLayout::fieldValue(int field) const {
    // Null when there is no current row or the field is unknown.
    if (m_row < 0 || field < 0)
        return {};
    return m_rows.value(m_row, field);
}

void ReportLayout::openGroups(int fromLevel) {
    const int groups = int(m_report.groups().size());
    for (int level = fromLevel; level < groups; ++level) {
        // Reopened levels start from zero sums and line counts; the levels above fromLevel keep
        // theirs.
        std::fill(m_groupSums[level].begin(), m_groupSums[level].end(), Money4());
        m_lineInGroup[level] = 0;
    }
    // Headers stay on the page of their first row: break before them when the
    // headers and one detail do not fit together.
    QList<BandInstance> headers;
    double total = 0;
    for (int level = fromLevel; level < groups; ++level) {
        headers.append(evaluate(m_report.groups()[level]->header()));
        if (headers.last().visible)
            total += headers.last().height;
    }
    // The room test uses the detail band's design height without evaluating it.
    const double detail = m_report.detail().isVisible() ? m_report.detail().height() : 0;
    // Example: at m_y 250 with the body ending at 270, headers of 12 mm plus a 10 mm detail need
    // 272, so a new page starts first. On an empty body the break is skipped, since a new page
    // would not add room.
    if (total > 0 && m_y + total + detail > m_bodyBottom + kEpsilonMm && !bodyEmpty())
        newPage();
    bool first = true;
    for (BandInstance& header : headers) {
        if (!header.visible)
            continue;
        const bool whole = place(header);
        // Only the first visible header starts the kept block. If that header had to split across
        // pages, m_keep is a default Placed() instead.
        if (first)
            m_keep = whole ? m_lastPlaced : Placed();
        first = false;
        m_keepHeaders = true;
        // Headers carry no row amounts, so moving a block that holds only headers moves no sums.
        m_keepAmounts.clear();
    }
}

void ReportLayout::closeGroups(int fromLevel) {
    // Footers are placed innermost first, before openGroups resets the sums of the levels that
    // close.
    for (int level = int(m_report.groups().size()) - 1; level >= fromLevel; --level) {
        BandInstance footer = evaluate(m_report.groups()[level]->footer());
        placeFooter(footer);
    }
}

void ReportLayout::addRowToSums(std::vector<Money4>* amounts) {
    const auto& sums = m_report.sums();
    // One amount per declared sum. Empty fields contribute zero.
    amounts->assign(sums.size(), Money4());
    // Sum value functions run with the context of the detail band.
    m_bandKind = BandKind::Detail;
    m_bandLevel = -1;
    for (int i = 0; i < int(sums.size()); ++i) {
        double value = 0;
        if (sums[i].value) {
            value = sums[i].value(PrintContext(this));
        } else {
            const QVariant v = fieldValue(m_sumFields[i]);
            // A null value or a blank string counts as 0 rather than as an error.
            if (!v.isNull() &&
                !(v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) {
                bool ok = false;
                value = v.toDouble(&ok);
                if (!ok) {
                    fail(
                        QStringLiteral("sum \"%1\": row %2 field \"%3\" holds \"%4\", not a number")
                            .arg(sums[i].name)
                            .arg(m_row + 1)
                            .arg(sums[i].field, v.toString()));
                    value = 0;
                }
            }
        }
        // fromDouble gives no value when the double cannot be held as a Money4. The row then adds
        // 0 to that sum after the error is recorded.
        const std::optional<Money4> amount = Money4::fromDouble(value);
        if (!amount)
            failSum(i, QString::number(value, 'g', 17));
        (*amounts)[i] = amount.value_or(Money4());
    }
    // The amounts are added to the report sums, the page sums and every group level's sums.
    moveSums(amounts, +1);
}

void ReportLayout::failSum(int sum, const QString& amount) {
    fail(QStringLiteral("sum \"%1\": row %2 amount %3 takes the sum beyond what it can hold")
             .arg(m_report.sums()[sum].name)
             .arg(m_row + 1)
             .arg(amount));
}

// If the band, allowed to grow, comes out taller than maxHeight, it is evaluated again with
// growing off, so its texts shrink or are cut to fit their boxes instead. m_mayGrow is restored
// afterwards.
BandInstance ReportLayout::evaluate(const Band& band, double maxHeight) {
    BandInstance out = evaluateOnce(band);
    if (out.height > maxHeight + kEpsilonMm && m_mayGrow) {
        m_mayGrow = false;
        out = evaluateOnce(band);
        m_mayGrow = true;
    }
    return out;
}

BandInstance ReportLayout::evaluateOnce(const Band& band) {
    BandInstance out;
    m_bandKind = band.kind();
    m_bandLevel = band.groupLevel();
    // A hidden band with no before-print step returns invisible at once; a step may still make a
    // hidden band visible.
    if (!band.isVisible() && !band.beforePrint())
        return out;
    BandState state;
    state.band = &band;
    state.visible = band.isVisible();
    // The band's own height is the starting value, which the before-print step may change before
    // the items are evaluated.
    state.height = band.height();
    if (band.beforePrint()) {
        BandStep step(this, &state);
        band.beforePrint()(step);
    }
    if (!state.visible)
        return out;
    out.visible = true;
    out.height = state.height;
    const auto& items = band.items();
    out.items.reserve(qsizetype(items.size()));
    for (int i = 0; i < int(items.size()); ++i)
        evaluateItem(*items[i], state, i, out);
    FlowBand(out, state.height);
    return out;
}

void ReportLayout::evaluateItem(const ReportItem& item, BandState& band, int index,
                                BandInstance& out) {
    ItemState state;
    state.item = &item;
    state.visible = item.isVisible();
    // A per-index visibility set by the band step overrides the item's own flag; -1 means it was
    // not set.
    if (index < int(band.itemVisible.size()) && band.itemVisible[index] >= 0)
        state.visible = band.itemVisible[index] != 0;
    // Text set by the band step replaces the source value for text and barcode items alike.
    if (index < int(band.itemText.size()) && band.itemText[index]) {
        state.hasText = true;
        state.text = *band.itemText[index];
    }
    if (!state.visible && !item.beforePrint())
        return;

    const ValueSource* source = SourceOf(item);
    if (source) {
        switch (source->kind) {
        case ValueSource::Fixed:
            state.value = source->text;
            break;
        case ValueSource::Field:
            state.value = fieldValue(fieldIndex(source->text));
            break;
        case ValueSource::Sum:
            // The sum reaches the item as a double through PrintContext, using the item's scope.
            state.value = PrintContext(this).sum(source->text, source->scope).toDouble();
            break;
        case ValueSource::Computed:
            state.value = source->compute(PrintContext(this));
            break;
        case ValueSource::PageNumber:
            // This is the current page number. A page-number text keeps its format instead and is
            // filled in later, unless a step gave it text.
            state.value = m_page;
            break;
        }
    }
    if (item.beforePrint()) {
        ItemStep step(this, &state);
        item.beforePrint()(step);
    }
    if (!state.visible)
        return;

    BandItem bandItem;
    PlacedItem& placed = bandItem.placed;
    placed.band = band.band->kind();
    placed.groupLevel = qint16(band.band->groupLevel());
    const QRectF design = item.boundsMm();
    bandItem.designTop = design.top();
    bandItem.designBottom = design.bottom();
    switch (item.kind()) {
    case ReportItem::Kind::Text: {
        const auto& text = static_cast<const TextItem&>(item);
        placed.kind = PlacedItem::Kind::Text;
        placed.rectMm = text.rectMm();
        placed.index = styleOf(text);
        // A page-number text keeps its format until fillPageNumbers. Text set by a step is printed
        // as given and fitted now.
        const bool deferred = source->kind == ValueSource::PageNumber && !state.hasText;
        if (state.hasText)
            placed.text = state.text;
        else if (deferred)
            placed.text = source->text;
        else
            placed.text = textOf(text, state.value);
        if (deferred)
            bandItem.pageNumber = &text; // fitted once the number is known
        else
            fitText(text, placed, band.band, index);
        break;
    }
    case ReportItem::Kind::Line: {
        const auto& line = static_cast<const LineItem&>(item);
        placed.kind = PlacedItem::Kind::Line;
        placed.rectMm = QRectF(line.lineMm().p1(), line.lineMm().p2());
        placed.lineWidthMm = line.widthMm();
        placed.dotted = line.isDotted();
        break;
    }
    case ReportItem::Kind::Box: {
        const auto& box = static_cast<const BoxItem&>(item);
        placed.kind = PlacedItem::Kind::Box;
        placed.rectMm = box.rectMm();
        placed.lineWidthMm = box.lineWidthMm();
        placed.fill = box.fill().rgba();
        break;
    }
    case ReportItem::Kind::Picture: {
        const auto& picture = static_cast<const PictureItem&>(item);
        placed.kind = PlacedItem::Kind::Picture;
        // An unreadable file is cached as -1, so each missing path is read only once per pass.
        placed.index = pictureOf(picture.path());
        if (placed.index < 0)
            return; // a missing picture prints nothing, by design
        placed.text = picture.path();
        const QSizeF image = m_doc.m_pictures.at(placed.index).size();
        placed.rectMm = picture.rectMm();
        if (picture.keepAspectRatio() && !image.isEmpty()) {
            // Example: a 400x200 px image in a 50x50 mm box becomes 50x25 mm, centred 12.5 mm
            // below the box top.
            const QSizeF fitted = image.scaled(placed.rectMm.size(), Qt::KeepAspectRatio);
            placed.rectMm = QRectF(
                placed.rectMm.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
        }
        break;
    }
    case ReportItem::Kind::Barcode: {
        const auto& barcode = static_cast<const BarcodeItem&>(item);
        placed.kind = PlacedItem::Kind::Barcode;
        placed.rectMm = barcode.rectMm();
        // Text from a step wins over the source value.
        const QString code = state.hasText ? state.text : state.value.toString();
        // An invalid code gives -1. encode is then called again only to get its error text.
        placed.index = barcodeOf(barcode.symbology(), code, barcode.showText());
        if (placed.index < 0) {
            fail(QStringLiteral("%1: %2").arg(Describe(*band.band, &item, index),
                                              Barcode::encode(barcode.symbology(), code).error()));
            return;
        }
        placed.text = m_doc.m_barcodes.at(placed.index).code();
        break;
    }
    }
    out.items.append(std::move(bandItem));
}

void ReportLayout::fitText(const TextItem& item, PlacedItem& placed, const Band* band, int index) {
    FitRequest request;
    request.item = &item;
    request.style = placed.index;
    request.boxMm = item.rectMm().size();
    request.wrap = item.wordWrap();
    // Growing needs both the item's setting and layout's permission; evaluate and fillPageNumbers
    // switch that permission off.
    request.grow = item.canGrow() && m_mayGrow;
    request.fit = item.fit();
    // 0 is passed when no minimum size was set on the item.
    request.minPointSize = item.minPointSize().value_or(0);
    FittedText fitted = m_fitter.fit(request, placed.text);
    // On failure the error names the box size, and the fitter's text and geometry are still
    // stored.
    if (!fitted.fits)
        fail(QStringLiteral("%1: %2 does not fit its box of %3 x %4 mm")
                 .arg(band ? Describe(*band, &item, index)
                           : BandKindName(placed.band) + QStringLiteral(" page number"),
                      Quoted(placed.text), Mm(request.boxMm.width()), Mm(request.boxMm.height())));
    placed.text = std::move(fitted.text);
    placed.lineStarts = std::move(fitted.lineStarts);
    placed.index = fitted.style;
    placed.fitted = fitted.fitted;
    placed.inkAscentMm = fitted.inkAscentMm;
    placed.inkDescentMm = fitted.inkDescentMm;
    // The box keeps its position and width; only its height takes the fitted value.
    placed.rectMm.setHeight(fitted.heightMm);
}

// Without a mask, any value prints as its QVariant string.
QString ReportLayout::textOf(const TextItem& item, const QVariant& value) {
    if (item.mask().isEmpty())
        return value.toString();
    // A masked empty value prints nothing rather than zero.
    if (value.isNull() ||
        (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A non-numeric value under a mask fails the document and prints nothing.
    if (!ok) {
        fail(
            QStringLiteral("%1 item%2: \"%3\" is not a number for mask \"%4\"")
                .arg(BandKindName(m_bandKind),
                     item.name().isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(item.name()),
                     value.toString(), item.mask()));
        return QString();
    }
    return FormatMask(number, item.mask());
}

int ReportLayout::styleOf(const TextItem& item) {
    // Styles are cached by item address, so a TextItem resolves to one style index for the whole
    // pass.
    const auto cached = m_styles.constFind(&item);
    if (cached != m_styles.constEnd())
        return *cached;
    QFont font = item.font() ? *item.font() : m_report.font();
    if (item.pointSize())
        font.setPointSizeF(*item.pointSize());
    if (item.bold())
        font.setBold(*item.bold());
    // The stored flags are the alignment bits plus TextWordWrap, the form TextStyle::flags holds.
    const int index = m_fitter.styleOf(font, int(item.alignment()) |
                                                 (item.wordWrap() ? int(Qt::TextWordWrap) : 0));
    m_styles.insert(&item, index);
    return index;
}

int ReportLayout::pictureOf(const QString& path) {
    const auto cached = m_pictures.constFind(path);
    if (cached != m_pictures.constEnd())
        return *cached;
    const QImage image(path);
    int index = -1;
    if (!image.isNull()) {
        index = int(m_doc.m_pictures.size());
        m_doc.m_pictures.append(image);
    }
    m_pictures.insert(path, index);
    return index;
}

int ReportLayout::barcodeOf(Symbology symbology, const QString& code, bool showText) {
    // Example: symbology 3 with the text shown and code ABC gives the key "3+ABC". Failed encodes
    // are cached as -1 as well.
    const QString key = QString::number(int(symbology)) + (showText ? u'+' : u'-') + code;
    const auto cached = m_barcodes.constFind(key);
    if (cached != m_barcodes.constEnd())
        return *cached;
    const Barcode barcode = Barcode::encode(symbology, code, showText);
    int index = -1;
    if (barcode.isValid()) {
        index = int(m_doc.m_barcodes.size());
        m_doc.m_barcodes.append(barcode);
    }
    m_barcodes.insert(key, index);
    return index;
}

void ReportLayout::startPage() {
    // A page of a long report holds about as many items as the one before.
    const qsizetype before = m_doc.m_pages.isEmpty() ? 0 : m_doc.m_pages.last().size();
    m_doc.m_pages.append(QList<PlacedItem>());
    m_doc.m_pages.last().reserve(before);
    ++m_page;
    // Page sums restart on every page.
    std::fill(m_pageSums.begin(), m_pageSums.end(), Money4());
    m_y = m_printable.top();
    m_bodyTop = m_y;
    const double page = m_printable.height();
    // The footer's room is kept from the footer as it would print now; at the
    // foot of the page it may only shrink into that room.
    const Band& footer = m_report.pageFooter();
    m_footerRoom = 0;
    // A footer hidden in the design but given a step may still print, so it is evaluated to size
    // its room. The room is the larger of the design height and the evaluated height.
    if (footer.isVisible() || footer.beforePrint())
        m_footerRoom =
            std::max(footer.isVisible() ? footer.height() : 0.0, evaluate(footer, page).height);
    const bool roll = m_report.page().heightFollowsContent;
    m_bodyBottom = m_printable.bottom() - m_footerRoom;
    for (const Band* band : {&m_report.pageHeader(), &m_report.columnHeader()}) {
        // Headers may grow only as far as the space left above the footer room.
        BandInstance header = evaluate(*band, m_bodyBottom - m_y);
        if (!header.visible)
            continue;
        // On a roll the page length follows the content, so a tall header is not an error there.
        if (m_y + header.height > m_bodyBottom + kEpsilonMm && !roll)
            fail(QStringLiteral(
                     "%1 (%2 mm) and the page footer (%3 mm) do not fit on a page of %4 mm")
                     .arg(BandKindName(band->kind()), Mm(header.height), Mm(m_footerRoom),
                          Mm(page)));
        placeHere(header);
    }
    // Body bands start below the headers. place() treats bodyTop to bodyBottom as a whole page.
    m_bodyTop = m_y;
}

void ReportLayout::endPage() {
    const bool roll = m_report.page().heightFollowsContent;
    // The footer is evaluated again at the foot of the page, after the page's sums have
    // accumulated. Its growth is capped at the room kept in startPage.
    BandInstance footer = evaluate(m_report.pageFooter(), m_footerRoom);
    if (footer.visible) {
        if (footer.height > m_footerRoom + kEpsilonMm)
            fail(QStringLiteral("PageFooter (%1 mm) is taller than the room kept for it (%2 mm)")
                     .arg(Mm(footer.height), Mm(m_footerRoom)));
        // On a roll the footer follows the last band; on a sheet it stands on
        // the bottom margin.
        m_y = roll ? std::min(m_y, m_printable.bottom() - footer.height)
                   : m_printable.bottom() - footer.height;
        placeHere(footer);
    }
    if (roll) {
        // Example: with the printable area ending at 280 mm on 290 mm paper the margin is 10 mm,
        // so a page ending at m_y 150 is 160 mm long.
        const double bottomMargin =
            m_report.page().orientedSizeMm().height() - m_printable.bottom();
        const double length = m_y + bottomMargin;
        // The first page sets the length, and later pages can only lengthen it.
        m_doc.m_pageSizeMm.setHeight(
            m_doc.m_pages.size() == 1 ? length : std::max(m_doc.m_pageSizeMm.height(), length));
    }
}

void ReportLayout::newPage() {
    endPage();
    startPage();
}

void ReportLayout::placeFooter(BandInstance& band) {
    // The kept block is carried only when all of these hold: the band overflows, the block starts
    // on this page below the body top, the block plus the band fit a fresh body, and the page is
    // not a roll. Example: body 30–270, m_y 260, block at 240, footer 15 mm: 275 overflows, and 20
    // + 15 fits in 240, so the block moves.
    if (band.visible && m_y + band.height > m_bodyBottom + kEpsilonMm &&
        m_keep.page == int(m_doc.m_pages.size()) - 1 && m_keep.y > m_bodyTop + kEpsilonMm &&
        m_y - m_keep.y + band.height <= m_bodyBottom - m_bodyTop + kEpsilonMm &&
        !m_report.page().heightFollowsContent)
        carryKeptToNextPage();
    place(band);
}

void ReportLayout::carryKeptToNextPage() {
    const int page = int(m_doc.m_pages.size()) - 1;
    QList<PlacedItem>& items = m_doc.m_pages[page];
    const QList<PlacedItem> kept = items.mid(m_keep.index);
    items.resize(m_keep.index);
    const double height = m_y - m_keep.y;
    // The block's amounts leave the old page's sums before that page's footer prints, and are
    // added back once the new page starts.
    m_y = m_keep.y;
    // The row counts on the page it moves to, as when a row itself moves.
    moveSums(&m_keepAmounts, -1);
    newPage();
    moveSums(&m_keepAmounts, +1);
    const int newPage = int(m_doc.m_pages.size()) - 1;
    const qsizetype start = m_doc.m_pages[newPage].size();
    // Pending page numbers inside the moved block follow it to their new page and index.
    for (PendingPageNumber& pending : m_pendingPageNumbers)
        if (pending.page == page && pending.index >= m_keep.index) {
            pending.page = newPage;
            pending.index += int(start - m_keep.index);
        }
    for (PlacedItem item : kept) {
        // Each item shifts by the new y minus the old, so the block lands just under the new
        // page's headers.
        item.rectMm.translate(0, m_y - m_keep.y);
        m_doc.m_pages[newPage].append(std::move(item));
    }
    // m_keep now sits at the body top, so a later footer will not move the same block again.
    m_keep = {newPage, start, m_y};
    m_y += height;
}

bool ReportLayout::place(BandInstance& band, const std::vector<Money4>* carry) {
    if (!band.visible)
        return true;
    if (m_y + band.height <= m_bodyBottom + kEpsilonMm) {
        placeHere(band);
        return true;
    }
    const double wholePage = m_bodyBottom - m_bodyTop;
    // A band that fits on a whole page but not in the rest of this one goes to a new page, unless
    // the body is already empty.
    if (band.height <= wholePage + kEpsilonMm && !bodyEmpty()) {
        // The row was summed before it was found not to fit: the old page's
        // footer and the new page's header must not count it yet.
        moveSums(carry, -1);
        newPage();
        moveSums(carry, +1);
        placeHere(band);
        return true;
    }
    // Taller than a page: print what fits here and carry the rest over. The
    // row's sums count on the page where it starts.
    const QString name = band.items.isEmpty() ? QString() : BandKindName(band.items[0].placed.band);
    for (;;) {
        const double room = m_bodyBottom - m_y;
        // SplitBand is given a style with the same font and horizontal flags but top vertical
        // alignment.
        BandInstance above =
            SplitBand(band, std::max(room, 0.0), m_doc.m_styles, [this](int style) {
                const TextStyle& s = m_doc.m_styles.at(style);
                return m_fitter.styleOf(s.font, (s.flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop);
            });
        if (above.items.isEmpty() && bodyEmpty()) {
            // Nothing fits on a whole page: an item taller than the page.
            fail(QStringLiteral("%1: an item does not fit on a page of %2 mm")
                     .arg(name, Mm(wholePage)));
            // The whole band is still placed, overflowing, so the loop ends; the error clears the
            // pages anyway.
            placeHere(band);
            return false;
        }
        if (!above.items.isEmpty())
            placeHere(above);
        // What did not fit stays in band; when nothing is left, the split is done.
        if (band.items.isEmpty())
            return false;
        newPage();
        // The rest is placed whole once it fits; otherwise the loop splits again on this page.
        if (m_y + band.height <= m_bodyBottom + kEpsilonMm) {
            placeHere(band);
            return false;
        }
    }
}

void ReportLayout::moveSums(const std::vector<Money4>* amounts, int sign) {
    // Null amounts, as for headers and footers, move nothing.
    if (!amounts)
        return;
    for (size_t i = 0; i < amounts->size(); ++i) {
        const Money4 amount = (*amounts)[i];
        auto move = [&](Money4& sum) { return sign > 0 ? sum.add(amount) : sum.subtract(amount); };
        bool fits = move(m_reportSums[i]);
        fits = move(m_pageSums[i]) && fits; // reset by startPage in between: the row counts once
        for (auto& group : m_groupSums)
            fits = move(group[i]) && fits;
        // A wrapped sum would print a plausible wrong total: the document fails instead.
        if (!fits)
            failSum(int(i), QString::number(amount.toDouble(), 'f', 4));
    }
}

void ReportLayout::placeHere(BandInstance& band) {
    const int page = int(m_doc.m_pages.size()) - 1;
    QList<PlacedItem>& items = m_doc.m_pages[page];
    // Records where this band starts, for use as m_keep.
    m_lastPlaced = {page, items.size(), m_y};
    for (BandItem& item : band.items) {
        // Band coordinates become paper coordinates, shifted by the left margin and the current y.
        item.placed.rectMm.translate(m_printable.left(), m_y);
        if (item.pageNumber)
            m_pendingPageNumbers.append({page, int(items.size()), item.pageNumber});
        items.append(std::move(item.placed));
    }
    m_y += band.height;
}

} // namespace velmora::detail

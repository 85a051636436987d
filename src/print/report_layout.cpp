#include "print/report_layout.h"

#include "common/number_mask.h"

#include <QFontMetricsF>
#include <QImage>

namespace velmora::detail {

namespace {

constexpr double kEpsilonMm = 1e-6;
constexpr int kMaxErrors = 20;

QString Describe(const Band& band, const ReportItem* item = nullptr, int index = -1) {
    QString text = BandKindName(band.kind());
    if (band.groupLevel() >= 0)
        text += QStringLiteral("[%1]").arg(band.groupLevel());
    if (item)
        text += item->name().isEmpty() ? QStringLiteral(" item #%1").arg(index + 1)
                                       : QStringLiteral(" item \"%1\"").arg(item->name());
    return text;
}

// Wrapped texts are measured at print resolution, where hinting no longer
// moves line breaks; the same breaks then hold on screen and paper.
const QPaintDevice* MeasuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(1200 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

const ValueSource* SourceOf(const ReportItem& item) {
    if (item.kind() == ReportItem::Kind::Text)
        return &static_cast<const TextItem&>(item).source();
    if (item.kind() == ReportItem::Kind::Barcode)
        return &static_cast<const BarcodeItem&>(item).source();
    return nullptr;
}

} // namespace

ReportDocument ReportLayout::run(const Report& report, const RowSource& rows) {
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
    m_printable = report.page().printableRectMm();
}

void ReportLayout::fail(const QString& message) {
    if (m_doc.m_errors.contains(message) || m_doc.m_errors.size() >= kMaxErrors)
        return;
    m_doc.m_errors.append(message);
    qWarning("velmora print: %s", qUtf8Printable(message));
}

int ReportLayout::fieldIndex(const QString& field) const {
    return m_fields.value(field, -1);
}

int ReportLayout::sumIndex(const QString& name) const {
    return m_sumNames.value(name, -1);
}

bool ReportLayout::checkNames() {
    if (!m_rows.error().isEmpty())
        fail(QStringLiteral("rows: %1").arg(m_rows.error()));

    const QStringList fields = m_rows.fields();
    for (int i = 0; i < fields.size(); ++i)
        m_fields.insert(fields.at(i), i);
    const QString known = fields.join(QStringLiteral(", "));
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
        m_sumFields.push_back(
            sums[i].value
                ? -1
                : needField(sums[i].field, QStringLiteral("sum \"%1\"").arg(sums[i].name)));
    }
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
    return m_doc.m_errors.isEmpty();
}

void ReportLayout::layoutAll() {
    if (checkNames()) {
        const int groups = int(m_report.groups().size());
        const int sums = int(m_report.sums().size());
        m_reportSums.assign(sums, Money4());
        m_pageSums.assign(sums, Money4());
        m_groupSums.assign(groups, std::vector<Money4>(sums));
        m_lineInGroup.assign(groups, 0);

        const int rowCount = m_rows.rowCount();
        setRow(rowCount > 0 ? 0 : -1);
        startPage();

        std::vector<QVariant> keys(groups);
        std::vector<Money4> amounts;
        for (int row = 0; row < rowCount && m_doc.m_errors.isEmpty(); ++row) {
            setRow(row);
            int changed = row == 0 ? 0 : groups;
            for (int level = 0; level < groups; ++level) {
                const QVariant key = fieldValue(m_groupFields[level]);
                if (changed == groups && key != keys[level])
                    changed = level;
                keys[level] = key;
            }
            if (changed < groups) {
                if (row > 0) {
                    setRow(row - 1);
                    closeGroups(changed);
                    setRow(row);
                }
                openGroups(changed);
            }
            addRowToSums(&amounts);
            ++m_lineInReport;
            if (groups > 0)
                ++m_lineInGroup[groups - 1];
            BandInstance detail = evaluate(m_report.detail());
            place(detail, &amounts);
        }
        if (rowCount > 0 && m_doc.m_errors.isEmpty())
            closeGroups(0);
        BandInstance summary = evaluate(m_report.summary());
        place(summary);
        endPage();

        const QString count = QString::number(m_doc.m_pages.size());
        for (const auto& [page, index] : m_pendingPageNumbers) {
            QString& text = m_doc.m_pages[page][index].text;
            text = text.replace(QStringLiteral("%1"), QString::number(page + 1))
                       .replace(QStringLiteral("%2"), count);
        }
    }
    // A document with a fault prints nothing rather than something wrong.
    if (!m_doc.m_errors.isEmpty())
        m_doc.m_pages.clear();
}

void ReportLayout::setRow(int row) {
    m_row = row;
}

QVariant ReportLayout::fieldValue(int field) const {
    if (m_row < 0 || field < 0)
        return {};
    return m_rows.value(m_row, field);
}

void ReportLayout::openGroups(int fromLevel) {
    const int groups = int(m_report.groups().size());
    for (int level = fromLevel; level < groups; ++level) {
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
    const double detail = m_report.detail().isVisible() ? m_report.detail().height() : 0;
    if (total > 0 && m_y + total + detail > m_bodyBottom + kEpsilonMm && !bodyEmpty()) {
        endPage();
        startPage();
    }
    for (BandInstance& header : headers)
        place(header);
}

void ReportLayout::closeGroups(int fromLevel) {
    for (int level = int(m_report.groups().size()) - 1; level >= fromLevel; --level) {
        BandInstance footer = evaluate(m_report.groups()[level]->footer());
        place(footer);
    }
}

void ReportLayout::addRowToSums(std::vector<Money4>* amounts) {
    const auto& sums = m_report.sums();
    amounts->assign(sums.size(), Money4());
    m_bandKind = BandKind::Detail;
    m_bandLevel = -1;
    for (int i = 0; i < int(sums.size()); ++i) {
        double value = 0;
        if (sums[i].value) {
            value = sums[i].value(PrintContext(this));
        } else {
            const QVariant v = fieldValue(m_sumFields[i]);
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
        const std::optional<Money4> amount = Money4::fromDouble(value);
        if (!amount)
            failSum(i, QString::number(value, 'g', 17));
        (*amounts)[i] = amount.value_or(Money4());
    }
    moveSums(amounts, +1);
}

void ReportLayout::failSum(int sum, const QString& amount) {
    fail(QStringLiteral("sum \"%1\": row %2 amount %3 takes the sum beyond what it can hold")
             .arg(m_report.sums()[sum].name)
             .arg(m_row + 1)
             .arg(amount));
}

BandInstance ReportLayout::evaluate(const Band& band) {
    BandInstance out;
    m_bandKind = band.kind();
    m_bandLevel = band.groupLevel();
    if (!band.isVisible() && !band.beforePrint())
        return out;
    BandState state;
    state.band = &band;
    state.visible = band.isVisible();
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
    return out;
}

void ReportLayout::evaluateItem(const ReportItem& item, BandState& band, int index,
                                BandInstance& out) {
    ItemState state;
    state.item = &item;
    state.visible = item.isVisible();
    if (index < int(band.itemVisible.size()) && band.itemVisible[index] >= 0)
        state.visible = band.itemVisible[index] != 0;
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
            state.value = PrintContext(this).sum(source->text, source->scope).toDouble();
            break;
        case ValueSource::Computed:
            state.value = source->compute(PrintContext(this));
            break;
        case ValueSource::PageNumber:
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

    PlacedItem placed;
    placed.band = band.band->kind();
    placed.groupLevel = qint16(band.band->groupLevel());
    switch (item.kind()) {
    case ReportItem::Kind::Text: {
        const auto& text = static_cast<const TextItem&>(item);
        placed.kind = PlacedItem::Kind::Text;
        placed.rectMm = text.rectMm();
        placed.index = styleOf(text);
        const bool deferred = source->kind == ValueSource::PageNumber && !state.hasText;
        if (state.hasText)
            placed.text = state.text;
        else if (deferred)
            placed.text = source->text;
        else
            placed.text = textOf(text, state.value);
        if (text.canGrow() && text.wordWrap() && !placed.text.isEmpty()) {
            const TextStyle& style = m_doc.m_styles.at(placed.index);
            const double pxPerMm = MeasuringDevice()->logicalDpiY() / 25.4;
            const QFontMetricsF metrics(style.font, MeasuringDevice());
            const int flags = (style.flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
            const QRectF need = metrics.boundingRect(
                QRectF(0, 0, placed.rectMm.width() * pxPerMm, 0), flags, placed.text);
            placed.rectMm.setHeight(std::max(placed.rectMm.height(), need.height() / pxPerMm));
        }
        if (deferred)
            out.pageNumberItems.append(int(out.items.size()));
        break;
    }
    case ReportItem::Kind::Line: {
        const auto& line = static_cast<const LineItem&>(item);
        placed.kind = PlacedItem::Kind::Line;
        placed.rectMm = QRectF(line.lineMm().p1(), line.lineMm().p2());
        placed.lineWidthMm = line.widthMm();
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
        placed.index = pictureOf(picture.path());
        if (placed.index < 0)
            return; // a missing picture prints nothing, by design
        placed.text = picture.path();
        const QSizeF image = m_doc.m_pictures.at(placed.index).size();
        placed.rectMm = picture.rectMm();
        if (picture.keepAspectRatio() && !image.isEmpty()) {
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
        const QString code = state.hasText ? state.text : state.value.toString();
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
    out.height =
        std::max(out.height, placed.kind == PlacedItem::Kind::Line ? 0.0 : placed.rectMm.bottom());
    out.items.append(std::move(placed));
}

QString ReportLayout::textOf(const TextItem& item, const QVariant& value) {
    if (item.mask().isEmpty())
        return value.toString();
    if (value.isNull() ||
        (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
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
    const auto cached = m_styles.constFind(&item);
    if (cached != m_styles.constEnd())
        return *cached;
    TextStyle style;
    style.font = item.font() ? *item.font() : m_report.font();
    if (item.pointSize())
        style.font.setPointSizeF(*item.pointSize());
    if (item.bold())
        style.font.setBold(*item.bold());
    style.flags = int(item.alignment()) | (item.wordWrap() ? int(Qt::TextWordWrap) : 0);
    int index = int(m_doc.m_styles.indexOf(style));
    if (index < 0) {
        index = int(m_doc.m_styles.size());
        m_doc.m_styles.append(style);
    }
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
    m_doc.m_pages.append(QList<PlacedItem>());
    ++m_page;
    std::fill(m_pageSums.begin(), m_pageSums.end(), Money4());
    m_y = m_printable.top();
    // The footer's space is kept from its design height; a before-print step
    // may shrink it on the page but cannot claim more.
    const Band& footer = m_report.pageFooter();
    m_bodyBottom = m_printable.bottom() - (footer.isVisible() ? footer.height() : 0);
    m_bodyTop = m_y;
    for (const Band* band : {&m_report.pageHeader(), &m_report.columnHeader()}) {
        BandInstance header = evaluate(*band);
        if (header.visible)
            placeHere(header);
    }
    m_bodyTop = m_y;
}

void ReportLayout::endPage() {
    BandInstance footer = evaluate(m_report.pageFooter());
    if (!footer.visible)
        return;
    m_y = m_printable.bottom() - footer.height;
    placeHere(footer);
}

void ReportLayout::place(BandInstance& band, const std::vector<Money4>* carry) {
    if (!band.visible)
        return;
    if (m_y + band.height > m_bodyBottom + kEpsilonMm && !bodyEmpty()) {
        // The row was summed before it was found not to fit: the old page's
        // footer and the new page's header must not count it yet.
        moveSums(carry, -1);
        endPage();
        startPage();
        moveSums(carry, +1);
    }
    placeHere(band);
}

void ReportLayout::moveSums(const std::vector<Money4>* amounts, int sign) {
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
    const qsizetype first = items.size();
    for (PlacedItem& item : band.items) {
        item.rectMm.translate(m_printable.left(), m_y);
        items.append(std::move(item));
    }
    for (int index : band.pageNumberItems)
        m_pendingPageNumbers.append({page, int(first + index)});
    m_y += band.height;
}

} // namespace velmora::detail

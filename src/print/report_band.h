#pragma once

#include "print/report_items.h"

#include <memory>
#include <vector>

namespace velmora {

using BandStepFn = std::function<void(BandStep&)>;

// A horizontal strip of items laid out as a whole: once per page, per row, per
// group change or once per report, by its kind.
class Band {
public:
    explicit Band(BandKind kind, int groupLevel = -1) : m_kind(kind), m_groupLevel(groupLevel) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    // Without a height the band is as tall as its lowest item.
    Band& setHeight(double mm) {
        m_height = mm;
        return *this;
    }
    Band& setVisible(bool visible) {
        m_visible = visible;
        return *this;
    }
    // Runs each time the band is laid out, before its items; see BandStep.
    Band& setBeforePrint(BandStepFn step) {
        m_beforePrint = std::move(step);
        return *this;
    }

    TextItem& addText(const QRectF& mm, const QString& text);
    TextItem& addField(const QRectF& mm, const QString& field);
    TextItem& addSum(const QRectF& mm, const QString& sumName, SumScope scope = SumScope::Group);
    // A value computed at print time; the item's mask applies to it.
    TextItem& addComputed(const QRectF& mm, ComputeFn compute);
    // "%1" is the page number and "%2" the page count: "หน้า %1 / %2".
    TextItem& addPageNumber(const QRectF& mm, const QString& format = QStringLiteral("%1"));
    LineItem& addLine(const QLineF& mm);
    BoxItem& addBox(const QRectF& mm);
    PictureItem& addPicture(const QRectF& mm, const QString& path);
    BarcodeItem& addBarcode(const QRectF& mm, Symbology symbology, const QString& code);
    BarcodeItem& addBarcodeField(const QRectF& mm, Symbology symbology, const QString& field);

    BandKind kind() const { return m_kind; }
    int groupLevel() const { return m_groupLevel; }
    double height() const;
    bool isVisible() const { return m_visible; }
    const BandStepFn& beforePrint() const { return m_beforePrint; }
    const std::vector<std::unique_ptr<ReportItem>>& items() const { return m_items; }

private:
    template <class T, class... Args> T& add(Args&&... args);

    BandKind m_kind;
    int m_groupLevel;
    double m_height = -1;
    bool m_visible = true;
    BandStepFn m_beforePrint;
    std::vector<std::unique_ptr<ReportItem>> m_items;
};

// Rows with the same key value in a row run form a group, framed by its header
// and footer. Groups nest in the order they are added; the rows must already be
// ordered by the keys.
class Group {
public:
    Group(const QString& keyField, int level)
        : m_keyField(keyField), m_header(BandKind::GroupHeader, level),
          m_footer(BandKind::GroupFooter, level) {}

    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    const Band& header() const { return m_header; }
    const Band& footer() const { return m_footer; }
    const QString& keyField() const { return m_keyField; }

private:
    QString m_keyField;
    Band m_header;
    Band m_footer;
};

} // namespace velmora

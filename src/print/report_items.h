#pragma once

#include "print/barcode.h"
#include "print/print_context.h"
#include "print/report_types.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace velmora {

using ItemStepFn = std::function<void(ItemStep&)>;

// What a text does when it is wider or taller than its box (a wrapped text
// that can grow only when growing is not allowed, as in the page footer).
enum class TextFit : quint8 {
    ShrinkThenElide, // a smaller font down to the floor, then cut with "…"
    Shrink,          // a smaller font down to the floor; past it the text is a layout error
    Elide,           // cut with "…" at the item's own size
};
using ComputeFn = std::function<QVariant(const PrintContext&)>;

// Where a text or barcode takes its value from.
struct ValueSource {
    enum Kind : quint8 { Fixed, Field, Sum, Computed, PageNumber };
    Kind kind = Fixed;
    QString text; // the fixed text, field name, sum name or page-number format
    SumScope scope = SumScope::Group;
    ComputeFn compute;
};

// What every item of a band has. Positions are millimetres from the band's
// top-left corner, which sits on the left margin.
class ReportItem {
public:
    enum class Kind : quint8 { Text, Line, Box, Picture, Barcode };

    virtual ~ReportItem() = default;
    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    bool isVisible() const { return m_visible; }
    const ItemStepFn& beforePrint() const { return m_beforePrint; }
    // The item's extent in the band, for the band's own height.
    virtual QRectF boundsMm() const = 0;

protected:
    explicit ReportItem(Kind kind) : m_kind(kind) {}
    Kind m_kind;
    QString m_name;
    bool m_visible = true;
    ItemStepFn m_beforePrint;
};

// Chainable setters every item shares.
template <class Self> class ItemOf : public ReportItem {
public:
    // A name lets a band's before-print step reach the item.
    Self& setName(const QString& name) {
        m_name = name;
        return self();
    }
    Self& setVisible(bool visible) {
        m_visible = visible;
        return self();
    }
    // Runs each time the item is laid out; see ItemStep.
    Self& setBeforePrint(ItemStepFn step) {
        m_beforePrint = std::move(step);
        return self();
    }

protected:
    using ReportItem::ReportItem;
    Self& self() { return static_cast<Self&>(*this); }
};

class TextItem final : public ItemOf<TextItem> {
public:
    TextItem(const QRectF& rectMm, ValueSource source)
        : ItemOf(Kind::Text), m_rect(rectMm), m_source(std::move(source)) {}

    // The whole font; without it the report's font is used.
    TextItem& setFont(const QFont& font) {
        m_font = font;
        return *this;
    }
    TextItem& setPointSize(double points) {
        m_pointSize = points;
        return *this;
    }
    TextItem& setBold(bool bold) {
        m_bold = bold;
        return *this;
    }
    // Default: left, vertically centred.
    TextItem& setAlignment(Qt::Alignment alignment) {
        m_alignment = alignment;
        return *this;
    }
    // Lines break between words (Thai words too) and never inside a character
    // with its marks; a word wider than the box breaks where it must.
    TextItem& setWordWrap(bool wrap) {
        m_wordWrap = wrap;
        return *this;
    }
    // A wrapped text taller than its box grows the box and its band, and every
    // item below it in the band moves down as far; a band taller than the rest
    // of the page continues on the next. Without it the box is fixed (see setFit).
    TextItem& setCanGrow(bool grow) {
        m_canGrow = grow;
        return *this;
    }
    // A number mask such as "###,###,##0.00" (FormatMask); the value must be a
    // number. A masked text only shrinks by default: an amount cut short is wrong.
    TextItem& setMask(const QString& mask) {
        m_mask = mask;
        return *this;
    }
    // How a text that does not fit its fixed box is made to fit; by default
    // ShrinkThenElide, or Shrink for a masked text.
    TextItem& setFit(TextFit fit) {
        m_fit = fit;
        return *this;
    }
    // The smallest size the font may shrink to; by default 70 % of its own size.
    // Without it one line shrinks only when it is wider than its box (its row
    // is sized for the font's line); with it, also when it is taller (a sticker).
    TextItem& setMinPointSize(double points) {
        m_minPointSize = points;
        return *this;
    }

    QRectF boundsMm() const override { return m_rect; }
    const QRectF& rectMm() const { return m_rect; }
    const ValueSource& source() const { return m_source; }
    const std::optional<QFont>& font() const { return m_font; }
    std::optional<double> pointSize() const { return m_pointSize; }
    std::optional<bool> bold() const { return m_bold; }
    Qt::Alignment alignment() const { return m_alignment; }
    bool wordWrap() const { return m_wordWrap; }
    bool canGrow() const { return m_canGrow; }
    const QString& mask() const { return m_mask; }
    TextFit fit() const {
        return m_fit.value_or(m_mask.isEmpty() ? TextFit::ShrinkThenElide : TextFit::Shrink);
    }
    std::optional<double> minPointSize() const { return m_minPointSize; }

private:
    QRectF m_rect;
    ValueSource m_source;
    std::optional<QFont> m_font;
    std::optional<double> m_pointSize;
    std::optional<bool> m_bold;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wordWrap = false;
    bool m_canGrow = false;
    QString m_mask;
    std::optional<TextFit> m_fit;
    std::optional<double> m_minPointSize;
};

// A rule: horizontal, vertical or slanted.
class LineItem final : public ItemOf<LineItem> {
public:
    explicit LineItem(const QLineF& lineMm) : ItemOf(Kind::Line), m_line(lineMm) {}
    LineItem& setWidth(double mm) {
        m_width = mm;
        return *this;
    }
    // Dots instead of a solid rule: the blanks of a form to write on.
    LineItem& setDotted(bool dotted) {
        m_dotted = dotted;
        return *this;
    }

    QRectF boundsMm() const override { return QRectF(m_line.p1(), m_line.p2()).normalized(); }
    const QLineF& lineMm() const { return m_line; }
    double widthMm() const { return m_width; }
    bool isDotted() const { return m_dotted; }

private:
    QLineF m_line;
    double m_width = 0.2;
    bool m_dotted = false;
};

class BoxItem final : public ItemOf<BoxItem> {
public:
    explicit BoxItem(const QRectF& rectMm) : ItemOf(Kind::Box), m_rect(rectMm) {}
    // 0 draws no frame (a filled box only).
    BoxItem& setLineWidth(double mm) {
        m_lineWidth = mm;
        return *this;
    }
    BoxItem& setFill(const QColor& fill) {
        m_fill = fill;
        return *this;
    }

    QRectF boundsMm() const override { return m_rect; }
    const QRectF& rectMm() const { return m_rect; }
    double lineWidthMm() const { return m_lineWidth; }
    const QColor& fill() const { return m_fill; }

private:
    QRectF m_rect;
    double m_lineWidth = 0.2;
    QColor m_fill = Qt::transparent;
};

// A BMP or JPEG file. A file that is missing or unreadable prints nothing.
class PictureItem final : public ItemOf<PictureItem> {
public:
    PictureItem(const QRectF& rectMm, const QString& path)
        : ItemOf(Kind::Picture), m_rect(rectMm), m_path(path) {}
    // Default true: the picture is fitted into the box, centred, undistorted.
    PictureItem& setKeepAspectRatio(bool keep) {
        m_keepAspect = keep;
        return *this;
    }

    QRectF boundsMm() const override { return m_rect; }
    const QRectF& rectMm() const { return m_rect; }
    const QString& path() const { return m_path; }
    bool keepAspectRatio() const { return m_keepAspect; }

private:
    QRectF m_rect;
    QString m_path;
    bool m_keepAspect = true;
};

// A barcode stretched over its box. A code the symbology cannot carry is a
// layout error (see Barcode::encode), never a wrong symbol.
class BarcodeItem final : public ItemOf<BarcodeItem> {
public:
    BarcodeItem(const QRectF& rectMm, Symbology symbology, ValueSource source)
        : ItemOf(Kind::Barcode), m_rect(rectMm), m_symbology(symbology),
          m_source(std::move(source)) {}
    // Default true: the human-readable text under the bars.
    BarcodeItem& setShowText(bool show) {
        m_showText = show;
        return *this;
    }

    QRectF boundsMm() const override { return m_rect; }
    const QRectF& rectMm() const { return m_rect; }
    Symbology symbology() const { return m_symbology; }
    const ValueSource& source() const { return m_source; }
    bool showText() const { return m_showText; }

private:
    QRectF m_rect;
    Symbology m_symbology;
    ValueSource m_source;
    bool m_showText = true;
};

} // namespace velmora

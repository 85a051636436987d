#pragma once

// Inside of the report engine: walks the rows, runs the before-print steps and
// places bands on pages. Not for print forms; they use Report::layout.

#include "print/band_flow.h"
#include "print/report.h"
#include "print/text_fitter.h"

#include <QHash>

#include <vector>

namespace velmora::detail {

struct ItemState {
    const ReportItem* item = nullptr;
    bool visible = true;
    QVariant value;
    bool hasText = false; // a step set the final text
    QString text;
};

struct BandState {
    const Band* band = nullptr;
    bool visible = true;
    double height = 0;
    // Per item, set by the band's step: -1 keep, 0 hide, 1 show.
    std::vector<qint8> itemVisible;
    std::vector<std::optional<QString>> itemText;
};

class ReportLayout {
public:
    static ReportDocument run(const Report& report, const RowSource& rows);

private:
    friend class velmora::PrintContext;
    friend class velmora::BandStep;
    friend class velmora::ItemStep;

    ReportLayout(const Report& report, const RowSource& rows, int knownPageCount);
    void layoutAll();
    bool checkNames();
    void fail(const QString& message);
    int fieldIndex(const QString& field) const;
    int sumIndex(const QString& name) const;

    // Rows and groups.
    void setRow(int row);
    QVariant fieldValue(int field) const;
    void openGroups(int fromLevel);
    void closeGroups(int fromLevel);
    void addRowToSums(std::vector<Money4>* amounts);
    void failSum(int sum, const QString& amount);

    // Bands and pages.
    void setPrintableArea();
    // A band whose texts grow past `maxHeight` is laid out again with every
    // text fitted to its box, so headers and footers never outgrow the page.
    BandInstance evaluate(const Band& band, double maxHeight = 1e9);
    BandInstance evaluateOnce(const Band& band);
    void evaluateItem(const ReportItem& item, BandState& band, int index, BandInstance& out);
    // `band` and `index` name the item in an error; a page number has no band.
    void fitText(const TextItem& item, PlacedItem& placed, const Band* band = nullptr,
                 int index = -1);
    QString textOf(const TextItem& item, const QVariant& value);
    int styleOf(const TextItem& item);
    int pictureOf(const QString& path);
    int barcodeOf(Symbology symbology, const QString& code, bool showText);
    void startPage();
    void endPage();
    void newPage();
    // Places the band, first breaking the page when it does not fit. `carry` is
    // the row's share of the page sums, which moves with it to the next page.
    // A band taller than a whole page is cut and continues on the next pages.
    // Returns whether the band went on one page whole.
    bool place(BandInstance& band, const std::vector<Money4>* carry = nullptr);
    void placeHere(BandInstance& band);
    // A group footer or the summary: when it would start a page alone, the
    // last row of its group (with its headers, and the inner footers placed
    // since) goes over with it.
    void placeFooter(BandInstance& band);
    void carryKeptToNextPage();
    // Adds (sign +1) or takes back (-1) a row's amounts in every scope; a sum
    // that would leave the range fails the document.
    void moveSums(const std::vector<Money4>* amounts, int sign);
    void fillPageNumbers();
    bool bodyEmpty() const { return m_y <= m_bodyTop + 1e-6; }

    const Report& m_report;
    const RowSource& m_rows;
    ReportDocument m_doc;

    QHash<QString, int> m_fields;
    QHash<QString, int> m_sumNames;
    std::vector<int> m_sumFields; // column per sum, -1 for computed sums
    std::vector<int> m_groupFields;

    // Where the walk stands.
    int m_row = -1;
    BandKind m_bandKind = BandKind::PageHeader;
    int m_bandLevel = -1;
    int m_page = 0; // 1-based once a page is open
    int m_knownPageCount;
    bool m_askedPageCount = false;
    std::vector<int> m_lineInGroup; // per level; the report's count when there are no groups
    int m_lineInReport = 0;

    std::vector<Money4> m_reportSums;
    std::vector<Money4> m_pageSums;
    std::vector<std::vector<Money4>> m_groupSums;

    // Page geometry, millimetres.
    QRectF m_printable;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    double m_footerRoom = 0; // kept at the foot of the page for its footer
    bool m_mayGrow = true;   // off while a band is laid out again fitted to its boxes
    struct PendingPageNumber {
        int page;
        int index;
        const TextItem* item;
    };
    QList<PendingPageNumber> m_pendingPageNumbers;
    // Where the last placed band started, and where the bands start that a
    // footer keeps with it (page -1: none); the row's amounts move with them.
    struct Placed {
        int page = -1;
        qsizetype index = 0;
        double y = 0;
    };
    Placed m_lastPlaced;
    Placed m_keep;
    bool m_keepHeaders = false; // the kept bands start with the group headers
    std::vector<Money4> m_keepAmounts;

    TextFitter m_fitter{&m_doc.m_styles};
    QHash<const TextItem*, int> m_styles;
    QHash<QString, int> m_pictures;
    QHash<QString, int> m_barcodes;
};

} // namespace velmora::detail

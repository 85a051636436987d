#pragma once

#include "print/report_document.h"
#include "reports/line_listing.h"
#include "reports/line_listing_report.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace velmora {

struct AppContext;
class ListedLinesModel;
class ThaiDatePicker;

// The line listings: what visits and counter sales issued by animal or
// customer name (Trsale) or by drug (Trdrug), and what stock receipts brought
// in (Trbuy_sale_lod), over a period, with the figures the tax system shows,
// the two printed reports, and for receipts the summaries and Report_Buy.csv.
class LineListingWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    LineListingWindow(AppContext& ctx, ListingKind kind, const QDate& today = QDate::currentDate(),
                      QWidget* parent = nullptr);

    // Where the reports go: the modal preview by default; tests catch them.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

private:
    void buildNameChoice(QLayout* row);
    void nameChoiceChanged();
    void rowClicked(int row);
    void process();
    void showFigures();
    void showReport(bool summary, ListingPaper paper);
    void exportLines();

    AppContext& m_ctx;
    ListingKind m_kind;
    FigureChoice m_shown;
    PreviewFn m_preview;
    ListingResult m_result;
    ThaiDatePicker* m_from = nullptr;
    ThaiDatePicker* m_to = nullptr;
    QRadioButton* m_oneRadio = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QTableView* m_grid = nullptr;
    ListedLinesModel* m_model = nullptr;
    QList<QPushButton*> m_reportButtons;
    QPushButton* m_export = nullptr;
    // Caption and value of "รวม", "ส่วนลดรวม", "หลังหักส่วนลดรวม", "ภาษี", "รวมสุทธิ".
    QList<QLabel*> m_figureCaptions;
    QList<QLabel*> m_figureValues;
};

} // namespace velmora

#pragma once

#include "print/report_document.h"
#include "tickets/drug_label_selection.h"

#include <QList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace velmora {

struct AppContext;

// "กำหนดดวงที่จะพิมพ์ สติ๊กเกอร์อเนกประสงค์  ขนาด A12": the twelve labels of
// the sheet where they lie on it, two by six, each with the product code
// placed there; the dose size; the margins of the settings (read only); print
// and back. The window hands it each line clicked in its lines grid; a
// position checked takes that line's product.
class DrugLabelPanel : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    // `source`: "1" the visit, "2" the counter sale.
    DrugLabelPanel(AppContext& ctx, const QString& source, QWidget* parent = nullptr);

    // Opens empty: no line selected, every position unchecked, the margins
    // of the working settings (Label_Top, Label_Left) shown.
    void start(const QString& labelTop, const QString& labelLeft);
    void selectLine(const DrugLabelLine& line);
    const DrugLabelSelection& selection() const { return m_selection; }
    // The job the sheet would print now.
    DrugLabelJob job() const;

    // Where the sheet goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

Q_SIGNALS:
    // "กลับ", and "พิมพ์ " before the sheet's preview opens.
    void closeRequested();

private:
    void positionClicked(int position, bool checked);
    void print();

    AppContext& m_ctx;
    QString m_source;
    DrugLabelSelection m_selection;
    PreviewFn m_preview;
    QList<QCheckBox*> m_checks;
    QList<QLineEdit*> m_codes;
    QButtonGroup* m_dose = nullptr;
    QLineEdit* m_top = nullptr;
    QLineEdit* m_left = nullptr;
};

} // namespace velmora

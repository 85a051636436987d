#pragma once

#include "labels/label_products.h"
#include "labels/label_sheet_layout.h"
#include "print/report_document.h"

#include <QList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLineEdit;
class QTabWidget;

namespace velmora {

struct AppContext;
class BarcodeView;
class LookupListWindow;
class SheetPositionsPage;

// "สร้างรหัสบาร์โค๊ดเอง": the user picks a product on "ข้อมูลสินค้า", chooses
// the stickers of a sheet on its page, and prints a sheet of identical
// labels of the product's code, in EAN-13 or Code 128, with its name and
// price as chosen beside the pages.
class BarcodeSheetWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    explicit BarcodeSheetWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Where the sheets go: the modal preview by default; tests catch the document.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeSidePanel();
    void takeProduct(int row);
    void print(LabelSheetSize size, Symbology symbology);

    AppContext& m_ctx;
    PreviewFn m_preview;
    QTabWidget* m_tabs = nullptr;
    LookupListWindow* m_products = nullptr;
    QList<SheetPositionsPage*> m_sheets;
    QButtonGroup* m_autoDigit = nullptr;
    QButtonGroup* m_rules = nullptr;
    QButtonGroup* m_text = nullptr;
    QLineEdit* m_top = nullptr;
    QLineEdit* m_left = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    BarcodeView* m_ean13 = nullptr;
    BarcodeView* m_code128 = nullptr;
    LabelProduct m_product;
    bool m_shown = false;
};

} // namespace velmora

#pragma once

#include "print/report_document.h"

#include <QWidget>

#include <functional>

class QRadioButton;

namespace velmora {

struct AppContext;

// "ยา - เวชภัณฑ์ ที่ถึงจุดสั่งซื้อ" (TPoint): the printed list of products
// whose quantity on hand is below their reorder point, by code or by name.
class ReorderWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    explicit ReorderWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Where the report goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

private:
    void report();

    AppContext& m_ctx;
    PreviewFn m_preview;
    QRadioButton* m_byName = nullptr;
};

} // namespace velmora

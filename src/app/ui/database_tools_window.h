#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace velmora {

struct AppContext;
struct DbToolResult;

// The database tools window: Repair and Compact of the database file.
class DatabaseToolsWindow : public QWidget {
    Q_OBJECT
public:
    explicit DatabaseToolsWindow(AppContext& ctx, QWidget* parent = nullptr);

private:
    void run(bool repair);
    void report(const DbToolResult& result);

    AppContext& m_ctx;
    QPushButton* m_compact = nullptr;
    QPushButton* m_repair = nullptr;
    QLineEdit* m_clinicName = nullptr;
};

} // namespace velmora

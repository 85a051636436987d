/*
 * Runs Compact or Repair on the database file found from the working folder and reports the
 * result. The constructor reads the clinic name from that file into a read-only box. run disables
 * both buttons and shows a wait cursor while the tool works inside the call. It then records the
 * returned file path and the damage state in the session before report chooses dialogs by status.
 */
#include "app/ui/database_tools_window.h"

#include "app/db_tools.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

DatabaseToolsWindow::DatabaseToolsWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("Tdata_serv_tools"));
    setWindowTitle(QStringLiteral(" Keltrin Data Tools"));

    m_compact = new QPushButton(QStringLiteral("Compact"), this);
    m_compact->setObjectName(QStringLiteral("compactButton"));
    m_repair = new QPushButton(QStringLiteral("Repair"), this);
    m_repair->setObjectName(QStringLiteral("repairButton"));
    auto* close = new QPushButton(QStringLiteral("เลิก"), this);
    close->setObjectName(QStringLiteral("closeButton"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_compact, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("สำหรับแก้ไขฐานข้อมูลที่มีขนาดโตผิดปกติ"), this), 0, 1);
    grid->addWidget(m_repair, 1, 0);
    grid->addWidget(
        new QLabel(QStringLiteral("สำหรับแก้ไขฐานข้อมูลที่มีปัญหา Index ไม่สามารถค้นหาข้อมูลได้"), this), 1, 1);
    grid->addWidget(close, 2, 0);
    grid->setColumnStretch(1, 1);

    m_clinicName = new QLineEdit(this);
    m_clinicName->setObjectName(QStringLiteral("clinicNameEdit"));
    m_clinicName->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("สถานประกอบการ"), this));
    layout->addWidget(m_clinicName);
    layout->addStretch();

    connect(m_compact, &QPushButton::clicked, this, [this] { run(false); });
    connect(m_repair, &QPushButton::clicked, this, [this] { run(true); });
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 20, 60);

    // If no file is found, the error is dropped and the name box stays empty.
    QString path, error;
    if (DatabaseFileFromAppPath(m_ctx.workingFolder, &path, &error))
        m_clinicName->setText(ReadClinicName(path, m_ctx.db.busyTimeout()));
}

void DatabaseToolsWindow::run(bool repair) {
    // Buttons and cursor are set before the call, which returns only when the tool has finished.
    m_compact->setEnabled(false);
    m_repair->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int busyMs = m_ctx.db.busyTimeout();
    const QString user = m_ctx.db.logUser();
    const DbToolResult result = repair ? RepairDatabase(m_ctx.workingFolder, busyMs, user)
                                       : CompactDatabase(m_ctx.workingFolder, busyMs, user);
    QApplication::restoreOverrideCursor();
    // A non-empty path from the tool replaces the session's database file; an empty one leaves it
    // as it was.
    if (!result.databaseFile.isEmpty())
        m_ctx.session.database_file = result.databaseFile;
    // The exit backup keeps the good backups while the file is known damaged.
    if (repair && result.status == DbToolResult::Status::Damaged)
        m_ctx.session.database_damaged = true;
    else if (repair && result.status == DbToolResult::Status::Done)
        m_ctx.session.database_damaged = false;
    report(result);
    // The box takes the name from the result, even when it is empty.
    m_clinicName->setText(result.clinicName);
    // Both buttons come back whatever happened: the user may try again.
    m_compact->setEnabled(true);
    m_repair->setEnabled(true);
}

void DatabaseToolsWindow::report(const DbToolResult& result) {
    switch (result.status) {
    case DbToolResult::Status::Done:
        // Findings the repair mended come with the engine's words behind a button.
        if (result.details.isEmpty())
            m_ctx.dialogs.information(result.message);
        else
            m_ctx.dialogs.failure(result.message, result.details);
        break;
    // Busy gets only a warning, with no details shown.
    case DbToolResult::Status::Busy:
        m_ctx.dialogs.warning(result.message);
        break;
    case DbToolResult::Status::Damaged:
    case DbToolResult::Status::Failed:
        // An error box, then the same words once more as a plain message, as
        // users of the tool have always seen it; the engine's words only in
        // the first one's details.
        if (result.details.isEmpty())
            m_ctx.dialogs.error(result.message);
        else
            m_ctx.dialogs.failure(result.message, result.details);
        m_ctx.dialogs.information(result.message);
        break;
    }
}

} // namespace velmora

#include "common/export_writer.h"

#include "common/private_files.h"

#include <QDir>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace velmora {

namespace {

QString NativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QString ExportTempName(const QString& target) {
    return target + PartFileEnding();
}

void RemoveExportLeftovers(const QString& folder) {
    QDir dir(folder);
    const QStringList left =
        dir.entryList({QLatin1Char('*') + PartFileEnding()}, QDir::Files | QDir::Hidden);
    for (const QString& name : left)
        dir.remove(name);
}

QString ExportResult::changeNote() const {
    if (changedValues == 0)
        return QString();
    return QStringLiteral("มี %1 ค่าที่มีอักขระนอกรหัสภาษาไทย 874 จึงเขียนเป็น \"?\" ในแฟ้ม %2 "
                          "(ค่าแรกอยู่แถวที่ %3) ข้อมูลในฐานข้อมูลไม่เปลี่ยนแปลง")
        .arg(changedValues)
        .arg(NativePath(path))
        .arg(firstChangedRow);
}

ExportWriter::ExportWriter(const QString& path) : m_target(path), m_file(ExportTempName(path)) {
    if (!m_encoder.error().isEmpty())
        m_error = m_encoder.error();
    else if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_errno = errno;
        m_error = m_file.errorString();
    } else
        // A leftover of an earlier run keeps its permissions when written
        // over; the new export is private whatever they were.
        m_file.setPermissions(kPrivateFilePermissions);
}

ExportWriter::~ExportWriter() {
    // Abandoned midway: the older file stays as it was.
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

void ExportWriter::addLine(const QString& text) {
    QByteArray line;
    const int changed = m_encoder.append(text, &line) > 0 ? 1 : 0;
    write(line, changed);
}

void ExportWriter::addRow(const QStringList& values) {
    QByteArray line;
    int changed = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += ',';
        line += '"';
        QString value = values.at(i);
        value.replace(u'"', QStringLiteral("\"\""));
        if (m_encoder.append(value, &line) > 0)
            ++changed;
        line += '"';
    }
    write(line, changed);
}

void ExportWriter::write(const QByteArray& line, int changed) {
    if (m_finished || m_writeFailed || !m_error.isEmpty())
        return;
    ++m_rows;
    if (changed > 0 && m_firstChangedRow == 0)
        m_firstChangedRow = m_rows;
    m_changedValues += changed;
    // The reason of a failed write is taken when the export is finished,
    // which then removes the temporary file.
    if (m_file.write(line + "\r\n") < 0) {
        m_errno = errno;
        m_writeFailed = true;
    }
}

bool ExportWriter::replaceTarget() {
    bool onDisk = !m_writeFailed && m_file.flush();
    if (!onDisk) {
        if (!m_writeFailed)
            m_errno = errno;
        m_error = m_file.errorString();
    }
#ifdef Q_OS_UNIX
    // On the disk before it takes the target's name, or a power cut could
    // leave an empty file where the older one was.
    if (onDisk && ::fsync(m_file.handle()) != 0) {
        m_errno = errno;
        m_error = qt_error_string(errno);
        onDisk = false;
    }
#endif
    m_file.close();
    if (onDisk) {
        // One rename that replaces the older file, which stays whole until then.
        std::error_code failure;
        std::filesystem::rename(QFile::encodeName(m_file.fileName()).toStdString(),
                                QFile::encodeName(m_target).toStdString(), failure);
        if (!failure)
            return true;
        m_errno = failure.value();
        m_error = QString::fromLocal8Bit(failure.message().c_str());
    }
    m_file.remove();
    return false;
}

ExportResult ExportWriter::finish() {
    if (m_finished)
        return m_result;
    m_finished = true;
    m_result.path = m_target;
    if (m_error.isEmpty())
        replaceTarget();
    if (!m_error.isEmpty()) {
        // The system's words go to the details: the main text stays Thai.
        m_result.error = QStringLiteral("ไม่สามารถเขียนแฟ้ม %1 ได้").arg(NativePath(m_result.path));
        m_result.systemError = m_errno;
        m_result.systemText = m_error;
        return m_result;
    }
    m_result.ok = true;
    m_result.changedValues = m_changedValues;
    m_result.firstChangedRow = m_firstChangedRow;
    return m_result;
}

} // namespace velmora

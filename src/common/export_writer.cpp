#include "common/export_writer.h"

#include "common/private_files.h"

#include <QDir>

namespace velmora {

namespace {

QString NativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QString ExportResult::changeNote() const {
    if (changedValues == 0)
        return QString();
    return QStringLiteral("มี %1 ค่าที่มีอักขระนอกรหัสภาษาไทย 874 จึงเขียนเป็น \"?\" ในแฟ้ม %2 "
                          "(ค่าแรกอยู่แถวที่ %3) ข้อมูลในฐานข้อมูลไม่เปลี่ยนแปลง")
        .arg(changedValues)
        .arg(NativePath(path))
        .arg(firstChangedRow);
}

ExportWriter::ExportWriter(const QString& path) : m_file(path) {
    if (!m_encoder.error().isEmpty())
        m_error = m_encoder.error();
    else if (!m_file.open(QIODevice::WriteOnly))
        m_error = m_file.errorString();
    else
        // The temporary file takes an older export's permissions; the new
        // one is private whatever they were.
        m_file.setPermissions(kPrivateFilePermissions);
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
    // The reason of a failed write comes with the commit, which then discards
    // the temporary file.
    if (m_file.write(line + "\r\n") < 0)
        m_writeFailed = true;
}

ExportResult ExportWriter::finish() {
    if (m_finished)
        return m_result;
    m_finished = true;
    m_result.path = m_file.fileName();
    if (m_error.isEmpty() && !m_file.commit())
        m_error = m_file.errorString();
    if (!m_error.isEmpty()) {
        m_result.error =
            QStringLiteral("ไม่สามารถเขียนแฟ้ม %1 ได้ (%2)").arg(NativePath(m_result.path), m_error);
        return m_result;
    }
    m_result.ok = true;
    m_result.changedValues = m_changedValues;
    m_result.firstChangedRow = m_firstChangedRow;
    return m_result;
}

} // namespace velmora

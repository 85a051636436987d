#pragma once

#include "common/cp874.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace velmora {

// What an export tells the window that wrote it.
struct ExportResult {
    bool ok = false;
    QString path;
    // Why the file was not written, naming it; the older file is as it was.
    QString error;
    // The system's error number and words for that failure, for the
    // details and the log.
    int systemError = 0;
    QString systemText;
    // Values (of a row, or a whole plain line) in which a character the code page
    // cannot hold was written as "?", and the row of the file that holds the
    // first of them: 1-based over every line written, as a spreadsheet numbers
    // its rows; 0 when nothing was changed.
    int changedValues = 0;
    int firstChangedRow = 0;

    // The note that tells the user about the changed values; empty when none.
    QString changeNote() const;
};

// The temporary file an export of `target` writes on this computer, beside
// it. The name is the same on every run, so what an export killed midway left
// is written over by the next export of that file; the computer's name in it
// keeps two computers exporting into the shared data folder apart.
QString ExportTempName(const QString& target);
// Removes what exports killed midway on this computer left in `folder`; other
// computers' temporary files stay, as they may be writing them right now.
void RemoveExportLeftovers(const QString& folder);

// Writes one export file (the register and report exports of the data folder):
// Thai Windows code page 874, CR LF after every line, a row's values each in
// double quotes, a quote inside a value doubled, separated by commas. Lines go
// to the temporary file ExportTempName names, which replaces the target only
// once everything is written: a failed or abandoned export leaves the older
// file whole and no temporary file behind.
class ExportWriter {
public:
    explicit ExportWriter(const QString& path);
    ~ExportWriter();
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    // A line as it is: a banner, the column heads, an empty or a one-blank line.
    void addLine(const QString& text);
    // "A001","ยาถ่าย ""พิเศษ""","",... with no blanks and no comma after the last.
    void addRow(const QStringList& values);
    // Puts the file in place of the target; a second call gives the same result.
    // Nothing can be added afterwards.
    ExportResult finish();

private:
    void write(const QByteArray& line, int changed);
    // Moves the complete temporary file in place of the target; false with
    // the reason in m_error.
    bool replaceTarget();

    QString m_target;
    QFile m_file; // the temporary file
    Cp874Encoder m_encoder;
    QString m_error; // why the file cannot be opened
    int m_errno = 0; // the system's number for it
    bool m_writeFailed = false;
    bool m_finished = false;
    int m_rows = 0;
    int m_changedValues = 0;
    int m_firstChangedRow = 0;
    ExportResult m_result;
};

} // namespace velmora

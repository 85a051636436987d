/*
 * Turns a failure into what the user is told and one line in the failure log. FailureText picks
 * the message by kind, and AppendFailureLog writes a tab-separated line to the log in the data
 * folder, starting it afresh past kFailureLogLimit. The ShowFailure overloads always log first and
 * then show through Dialogs, except that the Database overloads send a lost connection to
 * RecoverConnection instead of a dialog. Export failures are classified from the system's error
 * number and reported the same way, with the file's path in place of a statement.
 */
#include "data/failure_report.h"

#include "common/dialogs.h"
#include "common/private_files.h"
#include "data/connection_recovery.h"
#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace velmora {

namespace {

// Fixed English names for the log's kind field, so the log does not depend on the user's language;
// Other falls through to "other".
QString kindName(FailureKind kind) {
    switch (kind) {
    case FailureKind::None:
        return QStringLiteral("none");
    case FailureKind::Locked:
        return QStringLiteral("locked");
    case FailureKind::DiskFull:
        return QStringLiteral("disk-full");
    case FailureKind::ReadOnly:
        return QStringLiteral("read-only");
    case FailureKind::Damaged:
        return QStringLiteral("damaged");
    case FailureKind::ConnectionLost:
        return QStringLiteral("connection-lost");
    case FailureKind::Other:
        break;
    }
    return QStringLiteral("other");
}

// One field of a log line: its own line breaks and tabs would split the line.
QString oneLine(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

// USER is read first, then USERNAME (the name Windows sets); empty when neither is set.
QString systemUser() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user;
}

} // namespace

// Locked with an empty lockedText gets the general lock message. None and Other share the general
// text, which names the log file so the user can hand it to the administrator.
QString FailureText(FailureKind kind, const QString& lockedText) {
    switch (kind) {
    case FailureKind::Locked:
        if (!lockedText.isEmpty())
            return lockedText;
        return QStringLiteral("เครื่องอื่นกำลังใช้ข้อมูลอยู่ (LOCK) รอสักครู่ แล้วลองใหม่อีกครั้ง");
    case FailureKind::DiskFull:
        return QStringLiteral("พื้นที่ดิสก์ที่เก็บข้อมูลเต็ม จึงเขียนข้อมูลไม่ได้\n"
                              "ให้ลบหรือย้ายแฟ้มที่ไม่ใช้ออกจากดิสก์ของโฟลเดอร์ข้อมูล "
                              "(หรือดิสก์ของเครื่องแม่ข่าย) ให้มีที่ว่าง แล้วลองใหม่อีกครั้ง");
    case FailureKind::ReadOnly:
        return QStringLiteral("แฟ้มฐานข้อมูลหรือโฟลเดอร์ข้อมูลเป็นแบบอ่านอย่างเดียว จึงเขียนข้อมูลไม่ได้\n"
                              "ให้ผู้ดูแลเครื่องเปิดสิทธิ์เขียนแฟ้มและโฟลเดอร์ข้อมูล "
                              "แล้วลองใหม่อีกครั้ง");
    case FailureKind::Damaged:
        return QStringLiteral("แฟ้มฐานข้อมูลเสียหาย จึงเขียนข้อมูลไม่ได้\n"
                              "ให้ปิดโปรแกรมทุกเครื่อง แล้วนำแฟ้มสำรอง (backup) ที่ดีกลับมาใช้ "
                              "หรือใช้เมนู ตรวจซ่อมฐานข้อมูล");
    case FailureKind::ConnectionLost:
        return QStringLiteral("การเชื่อมต่อฐานข้อมูลขาดหาย กำลังเชื่อมต่อใหม่...");
    case FailureKind::None:
    case FailureKind::Other:
        break;
    }
    return QStringLiteral("ฐานข้อมูลแจ้งข้อผิดพลาด จึงทำรายการนี้ไม่ได้\n"
                          "ให้ลองใหม่อีกครั้ง ถ้ายังไม่ได้ให้แจ้งผู้ดูแลระบบ "
                          "พร้อมแฟ้ม %1 ในโฟลเดอร์ข้อมูล")
        .arg(FailureLogName());
}

bool AppendFailureLog(const QString& folder, const QString& user, const DbFailure& failure,
                      const QDateTime& when) {
    if (folder.isEmpty())
        return false;
    const QString path = QDir(folder).filePath(FailureLogName());
    // A missing file has size 0, so it never starts a new log. At 512 KiB the old ".1" is removed
    // and the current log renamed to it, leaving at most two files; if the rename fails, lines
    // keep going to the same file.
    if (QFileInfo(path).size() >= kFailureLogLimit) {
        const QString previous = path + QStringLiteral(".1");
        QFile::remove(previous);
        QFile::rename(path, previous);
    }
    QFile file(path);
    // Checked before open(), because opening for Append creates the file; only a file this call
    // created is passed to MakePrivate.
    const bool isNew = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    if (isNew)
        MakePrivate(path);
    // Six fields: ISO time, computer, user (the system's login when no program user is given),
    // kind, engine text, statement. Each free-text field is flattened so that no tab or line break
    // falls inside it.
    const QStringList fields = {
        when.toString(Qt::ISODate),
        oneLine(QSysInfo::machineHostName()),
        oneLine(user.isEmpty() ? systemUser() : user),
        kindName(failure.kind),
        oneLine(failure.engineText),
        oneLine(failure.statement),
    };
    const QByteArray line = fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    // True only when the whole line was written; a short write counts as a failure.
    return file.write(line) == line.size();
}

void ShowFailure(Dialogs& dialogs, const QString& logFolder, const QString& user,
                 const DbFailure& failure, const QString& lockedText, const QString& heading) {
    // The log's result is ignored, so a log that cannot be written never stops the dialog.
    AppendFailureLog(logFolder, user, failure);
    const QString text = FailureText(failure.kind, lockedText);
    dialogs.failure(heading.isEmpty() ? text : heading + QLatin1Char('\n') + text,
                    failure.details());
}

void ShowFailure(Dialogs& dialogs, Database& db, const DbFailure& failure,
                 const QString& lockedText, const QString& heading) {
    // Both conditions must hold: a ConnectionLost failure on a connection that is not marked lost
    // gets the ordinary dialog.
    if (failure.kind == FailureKind::ConnectionLost && db.connectionLost()) {
        AppendFailureLog(db.logFolder(), db.logUser(), failure);
        RecoverConnection(db, dialogs);
        return;
    }
    ShowFailure(dialogs, db.logFolder(), db.logUser(), failure, lockedText, heading);
}

void ShowFailure(Dialogs& dialogs, Database& db, const QString& lockedText,
                 const QString& heading) {
    ShowFailure(dialogs, db, db.lastFailure(), lockedText, heading);
}

// Only DiskFull and ReadOnly get their own text; everything else, ConnectionLost and None
// included, gets the general text naming the log.
QString ExportFailureText(int systemError) {
    switch (ClassifyFileFailure(systemError)) {
    case FailureKind::DiskFull:
        return FailureText(FailureKind::DiskFull, QString());
    case FailureKind::ReadOnly:
        return QStringLiteral("แฟ้มหรือโฟลเดอร์ข้อมูลเป็นแบบอ่านอย่างเดียว จึงเขียนแฟ้มไม่ได้\n"
                              "ให้ผู้ดูแลเครื่องเปิดสิทธิ์เขียนโฟลเดอร์ข้อมูล แล้วลองใหม่อีกครั้ง");
    default:
        break;
    }
    return QStringLiteral("ระบบไม่ยอมให้เขียนแฟ้มนี้ ให้ลองใหม่อีกครั้ง ถ้ายังไม่ได้ให้แจ้งผู้ดูแลระบบ "
                          "พร้อมแฟ้ม %1 ในโฟลเดอร์ข้อมูล")
        .arg(FailureLogName());
}

void ShowExportFailure(Dialogs& dialogs, const Database& db, const ExportResult& result) {
    DbFailure failure;
    failure.kind = ClassifyFileFailure(result.systemError);
    // A file the system refused is no lost connection of the database.
    if (failure.kind == FailureKind::None || failure.kind == FailureKind::ConnectionLost)
        failure.kind = FailureKind::Other;
    // The path goes in the statement field, so both the log line and the details name the file.
    failure.engineText = result.systemText;
    failure.statement = result.path;
    AppendFailureLog(db.logFolder(), db.logUser(), failure);
    dialogs.failure(result.error + QLatin1Char('\n') + ExportFailureText(result.systemError),
                    failure.details());
}

} // namespace velmora

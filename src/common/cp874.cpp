#include "common/cp874.h"

#include <QList>

#include <algorithm>

#include <iconv.h>

namespace velmora {

namespace {

// What iconv_open gives when it has no such converter.
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

// glibc knows the code page as "CP874"; other C libraries only as "WINDOWS-874".
iconv_t OpenConverter(bool toCp874) {
    for (const char* name : {"CP874", "WINDOWS-874"}) {
        iconv_t cd = toCp874 ? iconv_open(name, "UTF-8") : iconv_open("UTF-8", name);
        if (cd != kNoIconv)
            return cd;
    }
    return kNoIconv;
}

// Runs the whole input through iconv. On failure returns false with the byte
// offset of the input sequence iconv stopped at (or -1 when the converter is missing).
bool Convert(bool toCp874, const QByteArray& in, QByteArray* out, qsizetype* failedAt) {
    *failedAt = -1;
    iconv_t cd = OpenConverter(toCp874);
    if (cd == kNoIconv)
        return false;
    // Each character takes at most four bytes in UTF-8 and one in CP874.
    QByteArray result(in.size() * 4 + 4, Qt::Uninitialized);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    char* outPtr = result.data();
    size_t outLeft = static_cast<size_t>(result.size());
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const bool ok = rc != static_cast<size_t>(-1) && inLeft == 0;
    if (ok)
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    else
        *failedAt = inPtr - in.constData();
    iconv_close(cd);
    result.truncate(outPtr - result.constData());
    *out = ok ? result : QByteArray();
    return ok;
}

void SetError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

const QString kNoConverter = QStringLiteral("ระบบไม่มีตัวแปลงรหัสภาษาไทย 874 (iconv)");

// Bytes of the UTF-8 sequence that starts with this byte.
qsizetype Utf8Length(uchar lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return lead >= 0xC0 ? 2 : 1;
}

} // namespace

bool EncodeCp874(const QString& text, QByteArray* out, QString* error) {
    SetError(error, QString());
    const QByteArray utf8 = text.toUtf8();
    qsizetype failedAt = -1;
    if (Convert(true, utf8, out, &failedAt))
        return true;
    if (failedAt < 0) {
        SetError(error, kNoConverter);
        return false;
    }
    // Name the character as the user sees it, counted in characters, not bytes.
    const QString before = QString::fromUtf8(utf8.left(failedAt));
    const char32_t code = QString::fromUtf8(utf8.mid(failedAt)).toUcs4().value(0);
    const qsizetype position = before.toUcs4().size() + 1;
    SetError(
        error,
        QStringLiteral("อักขระ \"%1\" (U+%2) ที่ตำแหน่ง %3 ไม่มีในรหัสภาษาไทย 874")
            .arg(QString::fromUcs4(&code, 1))
            .arg(QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0'))
            .arg(position));
    return false;
}

bool DecodeCp874(const QByteArray& bytes, QString* out, QString* error) {
    SetError(error, QString());
    QByteArray utf8;
    qsizetype failedAt = -1;
    if (Convert(false, bytes, &utf8, &failedAt)) {
        *out = QString::fromUtf8(utf8);
        return true;
    }
    out->clear();
    if (failedAt < 0)
        SetError(error, kNoConverter);
    else
        SetError(error,
                 QStringLiteral("ไบต์ 0x%1 ที่ตำแหน่ง %2 ไม่ใช่อักขระในรหัสภาษาไทย 874")
                     .arg(QString::number(static_cast<uchar>(bytes.at(failedAt)), 16).toUpper())
                     .arg(failedAt + 1));
    return false;
}

Cp874Encoder::Cp874Encoder() : m_converter(OpenConverter(true)) {}

Cp874Encoder::~Cp874Encoder() {
    if (m_converter != kNoIconv)
        iconv_close(static_cast<iconv_t>(m_converter));
}

QString Cp874Encoder::error() const {
    return m_converter == kNoIconv ? kNoConverter : QString();
}

int Cp874Encoder::append(const QString& text, QByteArray* out) {
    if (m_converter == kNoIconv)
        return 0;
    const iconv_t cd = static_cast<iconv_t>(m_converter);
    const QByteArray utf8 = text.toUtf8();
    // A character takes at least one byte in UTF-8 and one in the code page, so
    // the output never outgrows the input.
    const qsizetype start = out->size();
    out->resize(start + utf8.size());
    char* inPtr = const_cast<char*>(utf8.constData());
    size_t inLeft = static_cast<size_t>(utf8.size());
    char* outPtr = out->data() + start;
    size_t outLeft = inLeft;
    int replaced = 0;
    while (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) && inLeft > 0) {
        // The character at inPtr has no byte in the code page: "?" stands for it.
        const size_t skip = std::min(static_cast<size_t>(Utf8Length(uchar(*inPtr))), inLeft);
        inPtr += skip;
        inLeft -= skip;
        *outPtr++ = '?';
        --outLeft;
        ++replaced;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out->truncate(outPtr - out->constData());
    return replaced;
}

} // namespace velmora

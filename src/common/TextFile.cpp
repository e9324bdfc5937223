#include "common/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <iconv.h>

#include <cerrno>
#include <optional>

namespace vantelo {

namespace {

const char *codePage(const QString &languageCode)
{
    return languageCode == u"RUS" ? "WINDOWS-1251" : "WINDOWS-1252";
}

// Converts with iconv; nothing when a character has no place in the target.
std::optional<QByteArray> convert(const QByteArray &input, const char *from, const char *to)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        return std::nullopt;
    QByteArray output(input.size() * 4 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    char *out = output.data();
    size_t outLeft = size_t(output.size());
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == size_t(-1) || inLeft != 0)
        return std::nullopt;
    output.truncate(output.size() - qsizetype(outLeft));
    return output;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QByteArray encodeText(const QString &text, const QString &languageCode)
{
    const QByteArray utf8 = text.toUtf8();
    return convert(utf8, "UTF-8", codePage(languageCode)).value_or(utf8);
}

QString decodeText(const QByteArray &bytes, const QString &languageCode)
{
    if (isValidUtf8(bytes)) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    if (const auto utf8 = convert(bytes, codePage(languageCode), "UTF-8"))
        return QString::fromUtf8(*utf8);
    return QString::fromLatin1(bytes);
}

bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 part = device.write(bytes.constData() + written, bytes.size() - written);
        if (part <= 0)
            return false;
        written += part;
    }
    return true;
}

bool saveWhole(QSaveFile &file, const QByteArray &bytes)
{
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, bytes) && file.commit();
}

TextFileResult writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path); // discards what it wrote unless committed
    if (!saveWhole(file, bytes))
        return {false, QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString())};
    return {};
}

TextFileResult writeTextFile(const QString &path, const QString &text, const QString &languageCode)
{
    return writeFileAtomically(path, encodeText(text, languageCode));
}

TextFileResult copyFileAtomically(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Cannot read \"%1\": %2").arg(from, source.errorString())};
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return {false, QStringLiteral("Cannot read \"%1\": %2").arg(from, source.errorString())};
    return writeFileAtomically(to, bytes);
}

QString readTextFile(const QString &path, const QString &languageCode, bool *ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? decodeText(file.readAll(), languageCode) : QString();
}

} // namespace vantelo

#include "Tsv.h"

#include <QFile>

#include <stdexcept>

namespace dbbuild {

namespace {

[[noreturn]] void fail(const QString &path, int line, const QString &what)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

QString unescape(QStringView field, const QString &path, int line)
{
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != u'\\') {
            text += field[i];
            continue;
        }
        if (++i == field.size())
            fail(path, line, QStringLiteral("a backslash ends the field"));
        switch (field[i].unicode()) {
        case u'\\':
            text += u'\\';
            break;
        case u'n':
            text += u'\n';
            break;
        case u't':
            text += u'\t';
            break;
        default:
            fail(path, line, QStringLiteral("unknown escape \\%1").arg(field[i]));
        }
    }
    return text;
}

} // namespace

int TsvTable::column(const QString &name) const
{
    const auto index = header.indexOf(name);
    if (index < 0)
        throw std::runtime_error(QStringLiteral("no column %1").arg(name).toStdString());
    return int(index);
}

TsvTable readTsv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    const QString content = QString::fromUtf8(file.readAll());
    const QStringList lines = content.split(u'\n');

    TsvTable table;
    int lineNumber = 0;
    for (QString line : lines) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        QStringList fields;
        for (QStringView field : QStringView(line).split(u'\t'))
            fields << unescape(field, path, lineNumber);
        if (table.header.isEmpty()) {
            table.header = fields;
            continue;
        }
        if (fields.size() != table.header.size())
            fail(path, lineNumber,
                QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(table.header.size()));
        table.rows.push_back(fields);
    }
    if (table.header.isEmpty())
        fail(path, lineNumber, QStringLiteral("no header line"));
    return table;
}

} // namespace dbbuild

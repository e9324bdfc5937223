#include "FileSizeLimit.h"
#include "common/TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <optional>

using namespace vantelo;
using namespace vantelo::test;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A device that takes at most a few bytes per write, as a pipe or a socket may.
class TrickleDevice : public QBuffer {
protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        return QBuffer::writeData(data, qMin<qint64>(length, 7));
    }
};

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void writeAllGoesOnAfterAShortWrite();
};

void TestTextFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("folderInPlace");
    QTest::addColumn<qint64>("diskLimit"); // 0: no limit
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("cause"); // empty: whatever the system says
    QTest::newRow("a folder in the place of the file") << true << qint64(0) << 1000 << QString();
    // A full disk takes what fits without an error; the cause must still be said.
    QTest::newRow("a full disk, a large file") << false << qint64(4096) << 100000 << qt_error_string(EFBIG);
    QTest::newRow("a full disk, a small file") << false << qint64(4096) << 10000 << qt_error_string(EFBIG);
}

void TestTextFile::failedWriteKeepsTheOldFile()
{
    QFETCH(bool, folderInPlace);
    QFETCH(qint64, diskLimit);
    QFETCH(int, size);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"favorites.txt"_s);
    if (folderInPlace) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(writeFileAtomically(path, "old").ok);
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    TextFileResult result;
    {
        std::optional<FileSizeLimit> disk;
        if (diskLimit > 0)
            QVERIFY(disk.emplace(diskLimit).isActive());
        result = writeFileAtomically(path, QByteArray(size, 'x'));
    }
    QVERIFY(!result.ok);
    QVERIFY2(result.error.startsWith(u"Cannot write \"%1\": "_s.arg(path)), qPrintable(result.error));
    QVERIFY2(!result.error.endsWith(QFile().errorString()), qPrintable(result.error)); // not "Unknown error"
    if (!cause.isEmpty())
        QVERIFY2(result.error.endsWith(cause), qPrintable(result.error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    if (folderInPlace)
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(fileBytes(path), QByteArray("old"));
}

void TestTextFile::writeAllGoesOnAfterAShortWrite()
{
    TrickleDevice device;
    QVERIFY(device.open(QIODevice::WriteOnly));
    const QByteArray bytes = QByteArray("every byte arrives, seven at a time").repeated(10);
    QVERIFY(writeAll(device, bytes));
    QCOMPARE(device.data(), bytes);
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"

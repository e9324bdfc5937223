// The child process of the kill and failure tests: writes through the
// program's own code until it is killed, and says on its output what it has
// done, one line per step, each line out before the next step begins.
//
//   crash_child prepare KIND FOLDER REFS   writes B then A, copies each version's
//                                          files to REFS/B and REFS/A; says
//                                          "cycle MICROSECONDS" and the listing
//   crash_child loop KIND FOLDER ROUND     says the listing and "ready", then
//                                          writes B, A, B, … (A, B, A, … in odd
//                                          rounds) saying "wrote" after each
//   crash_child once KIND FOLDER LIMIT     writes B once with files limited to
//                                          LIMIT bytes (0: no limit); says
//                                          "result: " and the writer's message
//   crash_child diary FOLDER SEED          says the journal pragmas and "ready",
//                                          then adds and deletes diary entries:
//                                          "+ id moment product grams" after an
//                                          add, "~ id" before and "- id" after
//                                          a delete (fields split by tabs)

#include "FileSizeLimit.h"
#include "WriterKinds.h"
#include "diary/FoodDiary.h"
#include "store/DateTimeText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace vantelo;
using namespace vantelo::test;
using namespace Qt::Literals::StringLiterals;

namespace {

void say(const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void sayListing(const WriterKind &kind, AppContext &context)
{
    say(u"listing: "_s + (kind.listing ? kind.listing(context).join(u'|') : QString()));
}

// Copies the files of the kind's places, by file name, into a folder of
// references; a name found twice must have the same bytes both times.
void copyReferences(const WriterKind &kind, AppContext &context, const QString &target)
{
    QDir().mkpath(target);
    for (const QString &path : writtenFiles(kind, context.folder())) {
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read a written file");
        const QByteArray bytes = source.readAll();
        QFile reference(target + u'/' + QFileInfo(path).fileName());
        if (reference.exists()) {
            if (!reference.open(QIODevice::ReadOnly) || reference.readAll() != bytes)
                throw std::runtime_error("two files of one name differ");
        } else if (!reference.open(QIODevice::WriteOnly) || reference.write(bytes) != bytes.size()) {
            throw std::runtime_error("cannot write a reference");
        }
    }
}

int prepare(const WriterKind &kind, AppContext &context, const QString &references)
{
    if (kind.prepare)
        kind.prepare(context);
    const VersionWriter write = kind.writer(context);
    QElapsedTimer timer;
    timer.start();
    throwIfError(write(1, 0));
    const qint64 elapsed = timer.nsecsElapsed();
    copyReferences(kind, context, references + u"/B"_s);
    timer.start();
    throwIfError(write(0, 1));
    const qint64 average = (elapsed + timer.nsecsElapsed()) / 2000;
    copyReferences(kind, context, references + u"/A"_s);
    say(u"cycle %1"_s.arg(average));
    sayListing(kind, context);
    return 0;
}

int loop(const WriterKind &kind, AppContext &context, qint64 round)
{
    const VersionWriter write = kind.writer(context);
    sayListing(kind, context);
    say(u"ready"_s);
    for (qint64 i = 0;; ++i) {
        const QString error = write(int((i + round + 1) % 2), (round + 1) * kIterationsPerRound + i);
        if (!error.isEmpty()) {
            say(u"error: "_s + error);
            return 1;
        }
        say(u"wrote"_s);
    }
}

int once(const WriterKind &kind, AppContext &context, qint64 limit)
{
    const VersionWriter write = kind.writer(context);
    std::optional<FileSizeLimit> disk;
    if (limit > 0 && !disk.emplace(limit).isActive())
        throw std::runtime_error("cannot limit the file size");
    say(u"result: "_s + write(1, kFailingIteration));
    return 0;
}

int diary(AppContext &context, quint32 seed)
{
    static const QStringList products {
        u"Tea"_s, u"Borscht «home-made»"_s, u"O'Brien's \"pie\""_s, u"Ёжик"_s, u"红烧肉"_s};
    auto pragma = [&](const QString &name) {
        auto statement = context.databases().personal().prepare(u"PRAGMA "_s + name);
        return statement.next() ? statement.text(0) : QString();
    };
    say(u"pragmas\t%1\t%2"_s.arg(pragma(u"journal_mode"_s), pragma(u"synchronous"_s)));
    FoodDiary foodDiary(context.databases(), u"Kill"_s);
    QRandomGenerator random(seed);
    std::vector<FoodDiary::Entry> added;
    say(u"ready"_s);
    for (;;) {
        if (!added.empty() && random.bounded(3) == 0) {
            const auto chosen = added.begin() + random.bounded(qint64(added.size()));
            say(u"~\t%1"_s.arg(chosen->id));
            if (!foodDiary.deleteEntry(*chosen)) {
                say(u"error: entry %1 was not deleted"_s.arg(chosen->id));
                return 1;
            }
            say(u"-\t%1"_s.arg(chosen->id));
            added.erase(chosen);
            continue;
        }
        const QDate day = QDate(2026, 1, 1).addDays(random.bounded(365));
        const QTime time(random.bounded(24), random.bounded(60), random.bounded(60));
        const QString product = products.at(random.bounded(products.size()));
        const double grams = random.bounded(1, 100000) / 100.0;
        foodDiary.insertEntry(day, time, product, grams);
        const FoodDiary::Entry entry {
            context.databases().personal().lastInsertRowId(), store::dateTimeToText(day, time), product, grams};
        added.push_back(entry);
        say(u"+\t%1\t%2\t%3\t%4"_s.arg(entry.id).arg(entry.moment, product, QString::number(grams, 'g', 17)));
    }
}

int run(const QStringList &arguments)
{
    const QString mode = arguments.value(0);
    const bool diaryMode = mode == u"diary";
    const QString folder = arguments.value(diaryMode ? 1 : 2);
    AppContext context(folder, languageFromMarkers(AppFolder(folder)));
    context.databases().OpenDatabases(context.LanguageCode());
    if (diaryMode)
        return diary(context, arguments.value(2).toUInt());
    const WriterKind &kind = writerKind(arguments.value(1));
    if (mode == u"prepare")
        return prepare(kind, context, arguments.value(3));
    if (mode == u"loop")
        return loop(kind, context, arguments.value(3).toLongLong());
    if (mode == u"once")
        return once(kind, context, arguments.value(3).toLongLong());
    throw std::runtime_error("unknown mode");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    try {
        return run(application.arguments().mid(1));
    } catch (const std::exception &error) {
        say(u"error: "_s + QString::fromUtf8(error.what()));
        return 2;
    }
}

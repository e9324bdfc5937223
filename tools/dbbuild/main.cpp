// Builds the databases the program ships from the text sources under data/:
//   dbbuild language <WordTrans.tsv> <out>   the interface texts
//   dbbuild product <RUS|ENG> <data dir> <out>  a product database
//   dbbuild personal <out>                   the empty personal database
// The file is written beside the target and renamed over it when complete,
// so an interrupted build never leaves a half-built database behind.

#include "LanguageDatabase.h"
#include "ProductDatabase.h"

#include "store/Schema.h"
#include "store/Sqlite.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace vantelo::store;

namespace {

void buildAtomically(const QString &target, const QString &schema, const std::function<void(Connection &)> &fill)
{
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        QFile create(partial);
        if (!create.open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("%1: %2").arg(partial, create.errorString()).toStdString());
    }
    try {
        Connection db;
        db.open(partial, Connection::Access::ReadWrite);
        db.executeScript(schema);
        db.executeScript(QStringLiteral("BEGIN"));
        fill(db);
        db.executeScript(QStringLiteral("COMMIT"));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        throw std::runtime_error(QStringLiteral("cannot rename %1 to %2").arg(partial, target).toStdString());
}

int usage()
{
    std::fputs("usage: dbbuild language <WordTrans.tsv> <out>\n"
               "       dbbuild product <RUS|ENG> <data dir> <out>\n"
               "       dbbuild personal <out>\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    try {
        if (args.size() == 3 && args[0] == u"language") {
            buildAtomically(args[2], languageSchemaSql(), [&](Connection &db) { dbbuild::fillLanguage(db, args[1]); });
        } else if (args.size() == 4 && args[0] == u"product" && (args[1] == u"RUS" || args[1] == u"ENG")) {
            buildAtomically(
                args[3], productSchemaSql(), [&](Connection &db) { dbbuild::fillProduct(db, args[1], args[2]); });
        } else if (args.size() == 2 && args[0] == u"personal") {
            buildAtomically(args[1], personalSchemaSql(), [](Connection &) {});
        } else {
            return usage();
        }
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "dbbuild: %s\n", error.what());
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "dbbuild: %s\n", error.what());
        return 1;
    }
    return 0;
}

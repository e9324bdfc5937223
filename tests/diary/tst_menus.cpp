#include "Fixtures.h"
#include "TempAppFolder.h"
#include "base/texts/Texts.h"
#include "common/TextFile.h"
#include "diary/FoodDiary.h"
#include "diary/MenuFile.h"
#include "diary/MenuGrid.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

namespace {

struct Fixture {
    TempAppFolder app;
    store::Databases db {AppFolder(app.path())};
    std::unique_ptr<Texts> texts;
    DailyNorms norms {};

    explicit Fixture(const QString &language = QStringLiteral("ENG"))
    {
        db.OpenDatabases(language);
        texts = std::make_unique<Texts>(db.texts(), language);
        norms[kProtein] = 50;
        norms[kFat] = 80;
        norms[kCarbohydrate] = 300;
        norms[kEnergy] = 2000;
    }
    MenuStore store(const QString &language = QStringLiteral("ENG"))
    {
        return MenuStore(AppFolder(app.path()), language, *texts);
    }
};

QString joined(const std::vector<MenuItem> &items)
{
    QStringList parts;
    for (const MenuItem &item : items)
        parts << item.time + u'|' + item.product + u'|' + item.mass;
    return parts.join(u'/');
}

} // namespace

class TestMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void fileFormat();
    void reading_data();
    void reading();
    void savedAndLoadedInTheCodePage();
    void unsafeNamesTouchNoFile_data();
    void unsafeNamesTouchNoFile();
    void missingFileIsSaid();
    void gridCells();
    void applyAllOrNothing();
};

void TestMenus::fileFormat()
{
    const QString text = menuFileText({{QStringLiteral("08:00"), QStringLiteral("Carrots, raw"), QStringLiteral("150")},
        {QStringLiteral("13:30"), QStringLiteral("Butter, salted"), QStringLiteral("10")}});
    QCOMPARE(text, QStringLiteral("VanteloMenu\r\n08:00\r\nCarrots, raw\r\n150\r\n13:30\r\nButter, salted\r\n10\r\n"));
    QCOMPARE(text.count(QStringLiteral("\r\n")), 7);
}

void TestMenus::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("items");
    QTest::newRow("final CR LF starts no item")
        << QStringLiteral("VanteloMenu\r\n08:00\r\nTea\r\n200\r\n") << QStringLiteral("08:00|Tea|200");
    QTest::newRow("no marker: the first line is skipped all the same")
        << QStringLiteral("something\r\n08:00\r\nTea\r\n200\r\n") << QStringLiteral("08:00|Tea|200");
    QTest::newRow("ends after a name: the mass is empty")
        << QStringLiteral("VanteloMenu\r\n08:00\r\nTea\r\n200\r\n09:00\r\nBun")
        << QStringLiteral("08:00|Tea|200/09:00|Bun|");
    QTest::newRow("LF alone") << QStringLiteral("VanteloMenu\n\nTea\n200\n") << QStringLiteral("|Tea|200");
    QTest::newRow("only the marker") << QStringLiteral("VanteloMenu\r\n") << QString();
}

void TestMenus::reading()
{
    QFETCH(QString, text);
    QFETCH(QString, items);
    QCOMPARE(joined(parseMenuFile(text)), items);
}

void TestMenus::savedAndLoadedInTheCodePage()
{
    Fixture f(QStringLiteral("RUS"));
    const std::vector<MenuItem> items {
        {QStringLiteral("08:00"), QStringLiteral("Гречка (гречневая крупа), варёная"), QStringLiteral("200")}};
    QCOMPARE(f.store(QStringLiteral("RUS")).save(QStringLiteral("Завтрак"), items), QString());
    QFile file(f.app.filePath(QStringLiteral("menu/Завтрак.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), encodeText(menuFileText(items), QStringLiteral("RUS"))); // Windows-1251, CR LF
    std::vector<MenuItem> back;
    QCOMPARE(f.store(QStringLiteral("RUS")).load(QStringLiteral("завтрак"), back), QString()); // any case
    QCOMPARE(joined(back), joined(items));
    QCOMPARE(f.store(QStringLiteral("RUS")).names(), QStringList {QStringLiteral("Завтрак")});
}

void TestMenus::unsafeNamesTouchNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("into the recipes") << QStringLiteral("../Recepts/Soup/Sostav");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("blank") << QStringLiteral("  ");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("control character") << QStringLiteral("tab\there");
}

void TestMenus::unsafeNamesTouchNoFile()
{
    QFETCH(QString, name);
    Fixture f;
    QDir(f.app.path()).mkpath(QStringLiteral("Recepts/Soup"));
    f.app.writeFile(QStringLiteral("Recepts/Soup/Sostav.csv"), "water\r\n");
    const std::vector<MenuItem> items {{QStringLiteral("08:00"), QStringLiteral("Tea"), QStringLiteral("200")}};
    const QString refusal = f.texts->TextByNumber(1548).arg(name);
    QCOMPARE(f.store().save(name, items), refusal);
    std::vector<MenuItem> loaded;
    QCOMPARE(f.store().load(name, loaded), refusal);
    QVERIFY(loaded.empty());
    QCOMPARE(f.store().remove(name), refusal);
    QFile recipe(f.app.filePath(QStringLiteral("Recepts/Soup/Sostav.csv")));
    QVERIFY(recipe.open(QIODevice::ReadOnly));
    QCOMPARE(recipe.readAll(), QByteArray("water\r\n"));
}

void TestMenus::missingFileIsSaid()
{
    Fixture f;
    std::vector<MenuItem> loaded {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
    QVERIFY(f.store().load(QStringLiteral("Nowhere"), loaded).contains(QStringLiteral("Nowhere.csv")));
    QCOMPARE(loaded.size(), size_t(1)); // untouched
    QCOMPARE(f.store().remove(QStringLiteral("Nowhere")), QString()); // nothing to delete
}

void TestMenus::gridCells()
{
    Fixture f;
    test::addProduct(f.db.personal(), QStringLiteral("Dish"), QStringLiteral("Stew"), {{"Protein", 12.34}});
    const std::vector<MenuItem> items {
        {QStringLiteral("08:00"), QStringLiteral("Stew"), QStringLiteral("1234")},
        {QStringLiteral("09:00"), QStringLiteral("Nobody knows"), QStringLiteral("100")},
        {QStringLiteral("10:00"), QStringLiteral("Carrots, raw"), QStringLiteral("nan")},
        {QStringLiteral("11:00"), QStringLiteral("Carrots, raw"), QStringLiteral("abc")},
        {QString(), QStringLiteral("Carrots, raw"), QStringLiteral("100")},
    };
    auto rows = menuGridRows(f.db, items, 12.5, 20, f.norms, *f.texts);
    QCOMPARE(rows.size(), size_t(7));
    QCOMPARE(rows[0].join(u'|'), QStringLiteral("08:00|Stew|1234|152.3|0.0|0.0|0.0|0.0")); // dish protein to 4 digits
    QCOMPARE(rows[1].join(u'|'), QStringLiteral("09:00|Nobody knows|100|0.0|0.0|0.0|0.0|0.0"));
    QCOMPARE(rows[2].join(u'|'), QStringLiteral("10:00|Carrots, raw|nan")); // no mass
    QCOMPARE(rows[3].join(u'|'), QStringLiteral("11:00|Carrots, raw|abc"));
    QCOMPARE(rows[4].join(u'|'), QStringLiteral("|Carrots, raw|100|0.9|0.2|9.6|41.0|0.8")); // an empty time is kept
    QCOMPARE(rows[5].join(u'|'), QStringLiteral("|Total|1434|153.2|0.2|9.6|41|0.8"));
    QCOMPARE(rows[6][3], QStringLiteral("306.4%"));

    // Without grams per bread unit, no bread units; a norm of 0 shows text 31.
    f.norms[kFat] = 0;
    rows = menuGridRows(f.db, {items[4]}, 0, 20, f.norms, *f.texts);
    QCOMPARE(rows[0][7], QString());
    QCOMPARE(rows[2][4], f.texts->TextByNumber(31));
}

void TestMenus::applyAllOrNothing()
{
    Fixture f;
    const QDate day(2026, 11, 3);
    std::vector<MenuItem> items {{QStringLiteral("08:00"), QStringLiteral("Tea"), QStringLiteral("200")},
        {QStringLiteral("13:30"), QStringLiteral("Soup"), QStringLiteral("350.5")},
        {QStringLiteral("nonsense"), QString(), QStringLiteral("x")}, // no product: skipped
        {QStringLiteral("19:00"), QStringLiteral("Fish"), QStringLiteral("150")}};
    const auto count
        = [&] { return FoodDiary(f.db, QStringLiteral("Anna")).dayGrid(day, 12.5, 20, f.norms, *f.texts).entryRows(); };
    for (const QString &bad : {QStringLiteral("-5"), QStringLiteral("nan"), QStringLiteral("abc")}) {
        items[3].mass = bad;
        const MenuApplied refused = applyMenu(f.db, QStringLiteral("Anna"), day, items);
        QCOMPARE(refused.badItem, 4);
        QCOMPARE(count(), 0);
    }
    items[3].mass = QStringLiteral("150");
    items[1].time = QStringLiteral("25:00");
    QCOMPARE(applyMenu(f.db, QStringLiteral("Anna"), day, items).badItem, 2);
    QCOMPARE(count(), 0);
    items[1].time = QStringLiteral("13:30");
    const MenuApplied applied = applyMenu(f.db, QStringLiteral("Anna"), day, items);
    QCOMPARE(applied.badItem, 0);
    QCOMPARE(applied.inserted, 3);
    const FoodDiary::Grid grid = FoodDiary(f.db, QStringLiteral("Anna")).dayGrid(day, 12.5, 20, f.norms, *f.texts);
    QCOMPARE(grid.entries[1].moment, QStringLiteral("2026-11-03 13:30:00.000"));
    QCOMPARE(grid.entries[1].grams, 350.5);
}

QTEST_GUILESS_MAIN(TestMenus)
#include "tst_menus.moc"

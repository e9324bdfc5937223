#include "Fixtures.h"
#include "TempAppFolder.h"
#include "base/texts/Texts.h"
#include "common/TextFile.h"
#include "nutrition/Catalogue.h"
#include "nutrition/CompositionChart.h"
#include "nutrition/Favourites.h"
#include "store/NameLists.h"

#include <QFile>
#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

store::ProductValues product(double protein, double fat, double carbohydrate)
{
    store::ProductValues values;
    values.perHundredGrams[0] = protein;
    values.perHundredGrams[3] = fat;
    values.perHundredGrams[11] = carbohydrate;
    return values;
}

} // namespace

class TestProductCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void categoriesMergeDishes();
    void search_data();
    void search();
    void favouriteLines_data();
    void favouriteLines();
    void favouritesAddAndRemove();
    void favouritesLoadEachFileOnItsOwn();
    void chart_data();
    void chart();
};

void TestProductCatalogue::categoriesMergeDishes()
{
    TempAppFolder app;
    store::Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    test::addProduct(db.personal(), QStringLiteral("Dish"), QStringLiteral("My tea"), {{"Protein", 1}},
        QStringLiteral("Beverages"), QStringLiteral("Tea"));
    test::addProduct(db.personal(), QStringLiteral("Dish"), QStringLiteral("Alcoholic beverage, beer, light"),
        {{"Protein", 1}}, QStringLiteral("Beverages"), QStringLiteral("Tea"));
    test::addProduct(db.personal(), QStringLiteral("Dish"), QStringLiteral("Borscht"), {{"Protein", 1}},
        QStringLiteral("My dishes"), QStringLiteral("Soups"));
    Catalogue catalogue(db);

    const QStringList level1 = catalogue.level1Categories();
    QCOMPARE(level1.count(QStringLiteral("Beverages")), 1);
    QCOMPARE(level1.last(), QStringLiteral("My dishes")); // after the catalogue's own
    QCOMPARE(level1.size(), 25);

    const QStringList level2 = catalogue.level2Categories(QStringLiteral("Beverages"));
    QCOMPARE(level2.count(QStringLiteral("Tea")), 1);

    const QStringList teas = catalogue.productNames(QStringLiteral("Beverages"), QStringLiteral("Tea"));
    QVERIFY(teas.contains(QStringLiteral("My tea")));
    QVERIFY(teas.indexOf(QStringLiteral("My tea")) > teas.indexOf(QStringLiteral("Beverages, tea, black, brewed")));
    const QStringList beers = catalogue.productNames(QStringLiteral("Beverages"), QStringLiteral("Alcoholic beverage"));
    QCOMPARE(catalogue.productNames(QStringLiteral("Beverages"), QStringLiteral("Tea")).size(), teas.size());
    Q_UNUSED(beers);
}

void TestProductCatalogue::search_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("mustFind"); // empty with none expected: no search at all
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QString>("mustNotFind");
    QTest::newRow("two characters") << QStringLiteral("ENG") << QStringLiteral("Bu") << QStringList {} << 0
                                    << QString();
    QTest::newRow("one blank") << QStringLiteral("ENG") << QStringLiteral(" ") << QStringList {} << 0 << QString();
    QTest::newRow("lower-case English") << QStringLiteral("ENG") << QStringLiteral("butter, salted")
                                        << QStringList {QStringLiteral("Butter, salted")} << 1 << QString();
    QTest::newRow("lower-case Cyrillic") << QStringLiteral("RUS") << QStringLiteral("гречка")
                                         << QStringList {QStringLiteral("Гречка (гречневая крупа), варёная")} << 1
                                         << QString();
    QTest::newRow("Cyrillic inside a name")
        << QStringLiteral("RUS") << QStringLiteral("молоко")
        << QStringList {QStringLiteral("Молоко 2%"), QStringLiteral("Кокосовое молоко, консервированное")} << 5
        << QString();
    QTest::newRow("percent is a character")
        << QStringLiteral("RUS") << QStringLiteral("3,2%") << QStringList {QStringLiteral("Йогурт натуральный 3,2%")}
        << 1 << QStringLiteral("Молоко цельное 3,25%");
    QTest::newRow("a dish is found too") << QStringLiteral("ENG") << QStringLiteral("granny")
                                         << QStringList {QStringLiteral("Granny's borscht")} << 1 << QString();
}

void TestProductCatalogue::search()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QStringList, mustFind);
    QFETCH(int, minimum);
    QFETCH(QString, mustNotFind);
    TempAppFolder app;
    store::Databases db {AppFolder(app.path())};
    db.OpenDatabases(language);
    test::addProduct(db.personal(), QStringLiteral("Dish"), QStringLiteral("Granny's borscht"), {{"Protein", 1}},
        QStringLiteral("Mine"), QStringLiteral("Soups"));
    const QStringList found = Catalogue(db).search(text);
    QVERIFY2(found.size() >= minimum, qPrintable(found.join(u" | ")));
    if (minimum == 0)
        QVERIFY(found.isEmpty());
    for (const QString &name : mustFind)
        QVERIFY2(found.contains(name), qPrintable(name + QStringLiteral(" not in ") + found.mid(0, 20).join(u" | ")));
    if (!mustNotFind.isEmpty())
        QVERIFY(!found.contains(mustNotFind));
    QStringList sorted = found;
    store::sortNames(sorted);
    QCOMPARE(found, sorted);
}

void TestProductCatalogue::favouriteLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("ended lines") << QStringLiteral("Apple\r\nPear\r\n")
                                 << QStringList {QStringLiteral("Apple"), QStringLiteral("Pear")};
    QTest::newRow("last line unended") << QStringLiteral("Apple\r\nPear")
                                       << QStringList {QStringLiteral("Apple"), QStringLiteral("Pear")};
    QTest::newRow("empty line kept") << QStringLiteral("Apple\r\n\r\nPear\r\n")
                                     << QStringList {QStringLiteral("Apple"), QString(), QStringLiteral("Pear")};
    QTest::newRow("empty file") << QString() << QStringList {};
    QTest::newRow("one empty line") << QStringLiteral("\r\n") << QStringList {QString()};
}

void TestProductCatalogue::favouriteLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(vantelo::favouriteLines(text), lines);
}

void TestProductCatalogue::favouritesAddAndRemove()
{
    TempAppFolder app;
    const AppFolder folder(app.path());
    QDir(app.path()).mkpath(QStringLiteral("profile/Anna"));
    Favourites favourites(folder, QStringLiteral("RUS"));
    favourites.load();

    QVERIFY(favourites.add(Favourites::Foods, QStringLiteral("Гречка"), QStringLiteral("Anna")));
    QVERIFY(favourites.add(Favourites::Foods, QStringLiteral("Гречка"), QStringLiteral("Anna")));
    QVERIFY(!favourites.add(Favourites::Foods, QString(), QStringLiteral("Anna")));
    QCOMPARE(favourites.names(Favourites::Foods), QStringList(2, QStringLiteral("Гречка")));
    // All three files, each beside the executable and in the profile.
    for (QStringView file : Favourites::kFiles) {
        QVERIFY(QFile::exists(app.filePath(file.toString())));
        QCOMPARE(contents(app.filePath(QStringLiteral("profile/Anna/") + file.toString())),
            contents(app.filePath(file.toString())));
    }
    QCOMPARE(contents(app.filePath(QStringLiteral("favorites.txt"))),
        encodeText(QStringLiteral("Гречка\r\nГречка\r\n"), QStringLiteral("RUS")));

    QVERIFY(favourites.remove(
        Favourites::Foods, QStringLiteral("гречка"), QStringLiteral("Anna"))); // without regard to case
    QCOMPARE(favourites.names(Favourites::Foods), QStringList {QStringLiteral("Гречка")});

    QVERIFY(QFile::remove(app.filePath(QStringLiteral("favoritessport.txt"))));
    QVERIFY(!favourites.remove(Favourites::Foods, QStringLiteral("Рис"), QStringLiteral("Anna")));
    QVERIFY2(!QFile::exists(app.filePath(QStringLiteral("favoritessport.txt"))), "removing an absent name saved");
}

void TestProductCatalogue::favouritesLoadEachFileOnItsOwn()
{
    TempAppFolder app;
    app.writeFile(QStringLiteral("favoritessport.txt"), "Running\r\nSwimming\r\n");
    app.writeFile(QStringLiteral("favoritesmeasure.txt"), "Waist");
    Favourites favourites(AppFolder(app.path()), QStringLiteral("ENG"));
    favourites.load(); // no favorites.txt
    QVERIFY(favourites.names(Favourites::Foods).isEmpty());
    QCOMPARE(
        favourites.names(Favourites::Exercises), (QStringList {QStringLiteral("Running"), QStringLiteral("Swimming")}));
    QCOMPARE(favourites.names(Favourites::Measurements), QStringList {QStringLiteral("Waist")});
    // The next save keeps them.
    favourites.add(Favourites::Foods, QStringLiteral("Apple"), QStringLiteral("Name"));
    QCOMPARE(contents(app.filePath(QStringLiteral("favoritessport.txt"))), QByteArray("Running\r\nSwimming\r\n"));
}

void TestProductCatalogue::chart_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QString>("firstLabel");
    QTest::newRow("pie of grams") << 1 << QList<double> {15, 7.5, 30} << QList<int> {0, 1, 2}
                                  << QStringLiteral("Protein");
    QTest::newRow("main norms") << 0 << QList<double> {20, 10, 10, 0} << QList<int> {1, 2, 3, 4}
                                << QStringLiteral("Protein 20.0%");
    QTest::newRow("all norms, no gaps") << 3 << QList<double> {20, 10, 10, 75} << QList<int> {0, 1, 2, 3}
                                        << QStringLiteral("% Protein");
}

void TestProductCatalogue::chart()
{
    QFETCH(int, mode);
    QFETCH(QList<double>, values);
    QFETCH(QList<int>, positions);
    QFETCH(QString, firstLabel);
    TempAppFolder app;
    store::Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    const Texts texts(db.texts(), QStringLiteral("ENG"));
    DailyNorms norms {};
    norms[0] = 75; // protein
    norms[3] = 75; // fat
    norms[11] = 300; // carbohydrate
    norms[59] = 2000;
    norms[61] = 20;
    // 150 g of 10 g protein, 5 g fat, 20 g carbohydrate per 100 g; no energy value.
    const CompositionChartData data = compositionChart(
        ProductChartMode(mode), QStringLiteral("Porridge"), product(10, 5, 20), 150, norms, 2, texts);
    QList<double> actual;
    QList<int> x;
    for (const ChartPoint &point : data.points) {
        actual << point.value;
        x << point.x;
    }
    QCOMPARE(actual, values);
    QCOMPARE(x, positions);
    QCOMPARE(data.points.front().label, firstLabel);
    QVERIFY(data.title.startsWith(QStringLiteral("Porridge ")));
    if (mode == 0)
        QCOMPARE(*data.axisMaximum, 50.0);

    const CompositionChartData unknown
        = compositionChart(ProductChartMode(mode), QStringLiteral("Nothing"), std::nullopt, 150, norms, 2, texts);
    QVERIFY(unknown.points.empty());
    QVERIFY(!unknown.title.isEmpty());
}

QTEST_GUILESS_MAIN(TestProductCatalogue)
#include "tst_productcatalogue.moc"

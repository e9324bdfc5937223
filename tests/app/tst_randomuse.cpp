#include "RunningProgram.h"
#include "randomuse/ProgramChecks.h"
#include "randomuse/RandomUser.h"
#include "randomuse/WarningTrap.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cstdio>

using namespace vantelo::test;

namespace {

// The seed and length of the run CI makes; VANTELO_RANDOM_SEED and
// VANTELO_RANDOM_ACTIONS replay another, VANTELO_RANDOM_TRACE prints every
// action as it runs (to follow a crash).
constexpr quint32 kSeed = 20261212;
constexpr int kActions = 2500;

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void longRandomUse();
};

// A user clicks through the program for a few thousand actions; after each
// one the diary, the grids and the controls hold what the user did, and Qt
// has not complained about the program's wiring.
void TestRandomUse::longRandomUse()
{
    const auto seed = quint32(fromEnvironment("VANTELO_RANDOM_SEED", int(kSeed)));
    const int actions = fromEnvironment("VANTELO_RANDOM_ACTIONS", kActions);
    const bool trace = qEnvironmentVariableIsSet("VANTELO_RANDOM_TRACE");
    WarningTrap warnings;
    RunningProgram running;
    QVERIFY(running.start());
    RandomUser user(running, seed);
    QStringList problems = warnings.take() + checkProgram(running, user.expected());
    QElapsedTimer clock;
    clock.start();
    for (int done = 0; done < actions && problems.isEmpty(); ++done) {
        const qint64 started = clock.elapsed();
        user.act();
        problems = user.takeProblems() + warnings.take() + checkProgram(running, user.expected());
        if (trace)
            std::fprintf(
                stderr, "%5d %s (%lld ms)\n", done + 1, qPrintable(user.log().last()), clock.elapsed() - started);
    }
    if (!problems.isEmpty()) {
        // Straight to the error stream: the test log keeps only so many lines.
        for (int line = 0; line < user.log().size(); ++line)
            std::fprintf(stderr, "%5d %s\n", line + 1, qPrintable(user.log()[line]));
        QFAIL(qPrintable(QStringLiteral("after action %1 (seed %2; replay with VANTELO_RANDOM_SEED=%2 "
                                        "VANTELO_RANDOM_ACTIONS=%1):\n  %3")
                             .arg(user.log().size())
                             .arg(seed)
                             .arg(problems.join(QStringLiteral("\n  ")))));
    }
    qInfo("%d actions in %lld ms, seed %u, %d diary entries at the end", actions, clock.elapsed(), seed,
        user.expected().diary.size());
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"

#include "app/Program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantelo Universal"));
    return vantelo::run(app, QCoreApplication::applicationDirPath());
}

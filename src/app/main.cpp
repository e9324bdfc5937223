#include "app/AppContext.h"
#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantelo Universal"));

    vantelo::AppContext context(QCoreApplication::applicationDirPath());
    context.setLanguageCode(vantelo::languageFromMarkers(context.folder()));
    try {
        context.databases().OpenDatabases(context.LanguageCode());
    } catch (const vantelo::store::DatabaseError &error) {
        QMessageBox::critical(nullptr, QStringLiteral("Vantelo Universal"), error.message());
        return 1;
    }

    vantelo::MainWindow window(context);
    window.show();
    return QApplication::exec();
}

#include "app/ui/MainWindow.h"

#include "app/AppContext.h"

namespace vantelo {

MainWindow::MainWindow(AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Vantelo Universal"));
    resize(1010, 488);
}

} // namespace vantelo

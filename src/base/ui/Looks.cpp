#include "base/ui/Looks.h"

#include "base/settings/Settings.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextCharFormat>
#include <QWidget>

namespace vantelo {

namespace {

QString resourceText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The resource of a look, whatever the case of the name asked for.
QString lookResource(const QString &name)
{
    QDirIterator resources(QStringLiteral(":/styles"), {QStringLiteral("*.style")});
    while (resources.hasNext()) {
        const QString path = resources.next();
        if (QFileInfo(path).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return path;
    }
    return QStringLiteral(":/styles/%1.style").arg(Settings::kDefaultStyle);
}

const struct {
    const char *key;
    QPalette::ColorRole role;
} kRoles[] = {
    {"Window", QPalette::Window},
    {"WindowText", QPalette::WindowText},
    {"Base", QPalette::Base},
    {"AlternateBase", QPalette::AlternateBase},
    {"Text", QPalette::Text},
    {"Button", QPalette::Button},
    {"ButtonText", QPalette::ButtonText},
    {"Highlight", QPalette::Highlight},
    {"HighlightedText", QPalette::HighlightedText},
    {"Link", QPalette::Link},
    {"Mid", QPalette::Mid},
    {"Dark", QPalette::Dark},
    {"PlaceholderText", QPalette::PlaceholderText},
    {"ToolTipBase", QPalette::ToolTipBase},
    {"ToolTipText", QPalette::ToolTipText},
};

} // namespace

Look loadLook(const QString &name)
{
    const QString path = lookResource(name);
    const QSettings file(path, QSettings::IniFormat);
    Look look {QFileInfo(path).completeBaseName(), QPalette(), resourceText(QStringLiteral(":/styles/frame.qss"))};
    QHash<QString, QString> colours;
    for (const QString &key : file.allKeys())
        colours.insert(key.section(u'/', -1), file.value(key).toString());
    for (const auto &[key, role] : kRoles) {
        const QColor colour(colours.value(QLatin1String(key)));
        look.palette.setColor(QPalette::All, role, colour);
    }
    // Disabled text is dimmed to the placeholder's colour, still legible.
    const QColor dimmed = look.palette.color(QPalette::PlaceholderText);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        look.palette.setColor(QPalette::Disabled, role, dimmed);
    look.palette.setColor(QPalette::Light, look.palette.color(QPalette::Button).lighter(115));
    look.palette.setColor(QPalette::Midlight, look.palette.color(QPalette::Button).lighter(107));
    look.palette.setColor(QPalette::Shadow, look.palette.color(QPalette::Dark).darker(150));
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        look.styleSheet.replace(u'@' + it.key() + u'@', it.value());
    return look;
}

void applyLook(QWidget &window, const Look &look)
{
    // The palette is the application's: a window's own palette would not
    // reach the pop-ups (menus, lists, calendars, balloons) nor the
    // controls under a style sheet. All windows of the program share it.
    QApplication::setPalette(look.palette);
    window.setStyleSheet(look.styleSheet);
    // Qt marks the weekend in plain red, too faint on the dark looks' fields
    // and on the light ones' alike; the look's link colour reads on both.
    QTextCharFormat weekend;
    weekend.setForeground(look.palette.color(QPalette::Link));
    for (QDateTimeEdit *field : window.findChildren<QDateTimeEdit *>()) {
        if (QCalendarWidget *calendar = field->calendarPopup() ? field->calendarWidget() : nullptr) {
            for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
                calendar->setWeekdayTextFormat(day, weekend);
        }
    }
}

} // namespace vantelo

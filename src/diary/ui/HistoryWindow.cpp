/*
 * A dialog with two stacked pages, export first and import second, opened through openExport or
 * openImport. Both first reapply texts and caption through prepare. Export writes the current
 * profile's diary between two dates to a file under the history folder, named by historyFileName
 * and shown live in m_target. Import reads a chosen text file and passes it to importHistory, then
 * reports the bad line numbers or the inserted and skipped counts. Handlers that write files or
 * the database run through guarded, while date changes only refresh the path label.
 */
#include "diary/ui/HistoryWindow.h"

#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "base/ui/WindowTexts.h"
#include "common/RegionalFormats.h"
#include "common/SafeName.h"
#include "common/TextFile.h"
#include "common/ui/Named.h"
#include "common/ui/ShowCentred.h"
#include "diary/HistoryFile.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vantelo {

namespace {
constexpr int kExportCaption = 142;
constexpr int kImportCaption = 1024;
constexpr int kExportedText = 700;
constexpr int kImportedText = 1022;
constexpr int kErrorsText = 1023;
constexpr int kUnsafeNameText = 1548;
constexpr int kUnreadableFileText = 1549;
constexpr int kSkippedText = 1552;
constexpr int kBadRecordsText = 1553;
} // namespace

HistoryWindow::HistoryWindow(AppContext &context, QWidget &mainWindow)
    : QDialog(&mainWindow),
      m_context(context),
      m_pages(new QStackedWidget),
      m_profile(named("ComboBox1", new QComboBox)),
      m_first(named("DateEdit1", new QDateEdit)),
      m_last(named("DateEdit2", new QDateEdit)),
      m_target(named("Label1", new QLabel)),
      m_file(named("Edit1", new QLineEdit)),
      m_chooseFile([this] {
          // The file dialog starts in the history folder filtered to csv files and returns an
          // empty string when cancelled.
          return QFileDialog::getOpenFileName(
              this, QString(), m_context.folder().path(u"history"), QStringLiteral("*.csv"));
      })
{
    setObjectName(QStringLiteral("TForm7"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_target->setWordWrap(true);
    m_target->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QDateEdit *date : {m_first, m_last}) {
        date->setCalendarPopup(true);
        // Dates are shown in the short regional date format.
        date->setDisplayFormat(shortDateFormat());
    }

    auto *exportPage = new QWidget;
    auto *exportForm = new QFormLayout(exportPage);
    exportForm->addRow(m_profile);
    auto *dates = new QHBoxLayout;
    dates->addWidget(m_first);
    dates->addWidget(m_last);
    exportForm->addRow(dates);
    exportForm->addRow(m_target);
    auto *exportButton = named("Button1", new QPushButton);
    exportForm->addRow(exportButton);

    auto *importPage = new QWidget;
    auto *importForm = new QVBoxLayout(importPage);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    auto *browse = named("Button3", new QPushButton(QStringLiteral("…")));
    fileRow->addWidget(browse);
    importForm->addLayout(fileRow);
    auto *importButton = named("Button2", new QPushButton);
    importForm->addWidget(importButton, 0, Qt::AlignRight);
    importForm->addStretch(1);

    m_pages->addWidget(exportPage);
    m_pages->addWidget(importPage);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(520, 200);

    const auto guard = [this](auto handler) { return guarded(m_context, this, std::move(handler)); };
    // The file name includes both dates, so either change recomputes the target label.
    connect(m_first, &QDateEdit::dateChanged, this, [this] { showTargetPath(); });
    connect(m_last, &QDateEdit::dateChanged, this, [this] { showTargetPath(); });
    connect(exportButton, &QPushButton::clicked, this, guard([this] { exportHistory(); }));
    connect(browse, &QPushButton::clicked, this, guard([this] {
        const QString chosen = m_chooseFile();
        if (!chosen.isEmpty())
            m_file->setText(QDir::toNativeSeparators(chosen));
    }));
    connect(importButton, &QPushButton::clicked, this, guard([this] { importHistory(); }));
}

void HistoryWindow::prepare(int caption, int page)
{
    // Texts are reapplied on every opening, so the dialog shows the current texts each time.
    applyTexts(*this, historyWindowTexts(), m_context.texts());
    setWindowTitle(m_context.TextByNumber(caption));
    // Page 0 is export and 1 import, in the order they were added.
    m_pages->setCurrentIndex(page);
}

void HistoryWindow::openExport()
{
    prepare(kExportCaption, 0);
    m_profile->clear();
    // Only the current profile is offered, as the single item.
    m_profile->addItem(m_context.CurrentProfile());
    m_profile->setCurrentIndex(0);
    if (!m_datesSet) {
        // The last month at first; later the user's last choice.
        const QDate today = m_context.now().date();
        // addMonths clamps to the month's last day: a 31st after a 30-day month becomes the 30th.
        m_first->setDate(today.addMonths(-1));
        m_last->setDate(today);
        m_datesSet = true;
    }
    // The label is recomputed even with unchanged dates, since the profile may differ.
    showTargetPath();
    showCentred(*this);
}

void HistoryWindow::openImport()
{
    prepare(kImportCaption, 1);
    showCentred(*this);
}

QString HistoryWindow::targetPath() const
{
    return m_context.folder().path(
        QStringLiteral("history/") + historyFileName(m_profile->currentText(), m_first->date(), m_last->date()));
}

void HistoryWindow::showTargetPath()
{
    m_target->setText(QDir::toNativeSeparators(targetPath()));
}

void HistoryWindow::exportHistory()
{
    // Before openExport fills the combo there is no profile to export.
    if (m_profile->count() == 0)
        return;
    const QString name = historyFileName(m_profile->currentText(), m_first->date(), m_last->date());
    // The name is checked before any file is written, and the rejected name appears in the
    // message.
    if (!isSafeFileName(name)) {
        m_context.showError(this, m_context.TextByNumber(kUnsafeNameText).arg(name));
        return;
    }
    const QString error = vantelo::exportHistory(m_context.databases(), m_context.CurrentProfile(), m_first->date(),
        m_last->date(), targetPath(), m_context.LanguageCode());
    // A non-empty result is an error text; the dialog stays open.
    if (!error.isEmpty()) {
        m_context.showError(this, error);
        return;
    }
    close();
    m_context.showMessage(m_context.TextByNumber(kExportedText));
}

void HistoryWindow::importHistory()
{
    const QString path = QDir::fromNativeSeparators(m_file->text().trimmed());
    bool readable = false;
    // An empty path or one that is not a file skips the read, so readable stays false and the
    // unreadable-file message shows.
    const QString text = path.isEmpty() || !QFileInfo(path).isFile()
        ? QString()
        : readTextFile(path, m_context.LanguageCode(), &readable);
    if (!readable) {
        m_context.showError(this, m_context.TextByNumber(kUnreadableFileText).arg(QDir::toNativeSeparators(path)));
        return;
    }
    const HistoryImport result
        = vantelo::importHistory(m_context.databases(), m_context.CurrentProfile(), text, m_context.now().date());
    // Any bad line keeps the dialog open and lists the line numbers joined by commas, such as "3,
    // 7".
    if (!result.badLines.isEmpty()) {
        QStringList lines;
        for (int line : result.badLines)
            lines << QString::number(line);
        m_context.showError(this, m_context.TextByNumber(kBadRecordsText).arg(lines.join(QStringLiteral(", "))));
        return;
    }
    close();
    // The message gives the inserted count, the errors text followed by a fixed "0, 0;", then the
    // skipped count.
    m_context.showMessage(m_context.TextByNumber(kImportedText) + u' ' + QString::number(result.inserted) + u' '
        + m_context.TextByNumber(kErrorsText) + QStringLiteral(" 0, 0; ") + m_context.TextByNumber(kSkippedText) + u' '
        + QString::number(result.skipped));
}

} // namespace vantelo

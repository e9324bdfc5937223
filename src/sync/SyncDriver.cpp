/*
 * Drives a synchronisation run step by step: each tick of the single-shot timer runs the step in
 * m_step. The step's end, through a DriveClient signal or a direct call, calls AdvanceSyncStep or
 * takeListing to set the next step and restart the timer. m_running gates every handler, so
 * replies arriving after end() or stop() are dropped. m_mode records whether a listing has shown
 * the sync folder and decides whether steps may advance. stop() is the single way out on failure
 * and always reopens the personal database.
 */
#include "sync/SyncDriver.h"

#include "base/AppContext.h"
#include "sync/DownloadedCopy.h"
#include "sync/PersonalBackup.h"

#include <QFile>

#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

// Status texts of the steps.
constexpr int kListing = 1067;
constexpr int kCreatingFolder = 1069;
constexpr int kFolderCreated = 1070;
constexpr int kTransferring = 1071;
constexpr int kClosed = 1073;
constexpr int kBackedUp = 1074;
constexpr int kMerged = 1075;
constexpr int kFinished = 1077;
constexpr int kRenamed = 1078;
constexpr int kOpened = 1079;
constexpr int kSavingDownload = 1097;
constexpr int kFolderNotListed = 1563;
constexpr int kUnreadableDatabase = 1564;

// Where each chain goes on after the folder was found or made.
constexpr int kUploadOnly = 52;
constexpr int kCreateFolder = 50;

} // namespace

SyncDriver::SyncDriver(AppContext &context, DriveClient &drive, QObject *parent)
    : QObject(parent), m_context(context), m_drive(drive)
{
    m_timer.setObjectName(u"Timer1"_s);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultStepInterval);
    connect(&m_timer, &QTimer::timeout, this, &SyncDriver::tick);

    // Each reply belongs to the step that sent its request; a run that has
    // stopped takes none.
    const auto inRun = [this](auto handler) {
        return [this, handler](auto &&...arguments) {
            if (m_running)
                handler(arguments...);
        };
    };
    connect(&drive, &DriveClient::listed, this, inRun([this](const QList<DriveItem> &items) { takeListing(items); }));
    connect(&drive, &DriveClient::downloaded, this, inRun([this](const QByteArray &body) {
        m_download = body;
        AdvanceSyncStep();
    }));
    connect(&drive, &DriveClient::uploaded, this, inRun([this](const QString &id) {
        m_uploadedId = id;
        announce(kTransferring);
        AdvanceSyncStep();
    }));
    // The new folder's id is not kept here; the listing at step 51 supplies it through m_ids.
    connect(&drive, &DriveClient::folderCreated, this, inRun([this](const QString &) {
        announce(kFolderCreated);
        AdvanceSyncStep();
    }));
    connect(&drive, &DriveClient::renamed, this, inRun([this] {
        announce(kRenamed);
        AdvanceSyncStep();
    }));
    connect(&drive, &DriveClient::failed, this, inRun([this](const QString &message) { stop(message); }));
}

void SyncDriver::prepare()
{
    // abort() ends any run still going, so the previous run's state is cleared before the new one
    // begins.
    abort();
    m_mode = SyncMode::FolderUnseen;
    m_ids = {};
    m_uploadedId.clear();
    m_download.clear();
    m_running = true;
}

void SyncDriver::start(const QString &accessToken)
{
    // Only a run opened by prepare() can start; a start after abort() or end() does nothing.
    if (!m_running)
        return;
    m_drive.setAccessToken(accessToken);
    m_step = 0;
    // The first step runs one step interval later, not at once.
    m_timer.start();
}

void SyncDriver::abort()
{
    // An abort passes an empty message, so stopped() is emitted only if reopening the databases
    // throws.
    if (m_running)
        stop(QString());
}

void SyncDriver::AdvanceSyncStep()
{
    // Before the folder is seen only its creation moves the run on.
    if (!m_running || (m_mode != SyncMode::FolderSeen && m_step != kCreateFolder))
        return;
    // For example, a finished download at step 1 with the folder seen sets m_step to 2, and step 2
    // runs one interval later. At step 50 the mode is still unseen, and the exception lets
    // creation move the run on to 51.
    ++m_step;
    m_timer.start();
}

void SyncDriver::tick()
{
    if (!m_running)
        return;
    // Emitted before the step's work, so the step number is reported even when the step stops the
    // run at once.
    Q_EMIT stepStarted(m_step);
    try {
        switch (m_step) {
        case 0:
        case 9:
            announce(kListing);
            m_drive.listSyncFiles();
            break;
        case 51:
        case 54:
            m_drive.listSyncFiles(); // its status follows the listing
            break;
        case 1:
            announce(kTransferring);
            m_drive.downloadFile(m_ids.databaseFileId);
            break;
        case 2:
            announce(kSavingDownload);
            // std::exchange hands the bytes over and leaves m_download empty, so the download is
            // not kept past this step.
            saveDownload(std::exchange(m_download, {}));
            break;
        case 3:
        case 7:
        case 52:
            closePersonal(kClosed);
            break;
        case 4:
            backUp();
            break;
        case 5:
        case 11:
        case 56:
            openPersonal(kOpened);
            break;
        case 6:
            merge();
            break;
        case 8:
        case 53:
            upload();
            break;
        case 10:
        case 55:
            rename();
            break;
        case 12:
        case 57:
            end();
            break;
        case kCreateFolder:
            announce(kCreatingFolder);
            m_drive.createSyncFolder();
            break;
        default:
            Q_UNREACHABLE();
        }
    } catch (const std::exception &error) {
        // An exception from any step, such as closing, opening or merging the databases, stops the
        // run with its text.
        stop(QString::fromUtf8(error.what()));
    }
}

void SyncDriver::takeListing(const QList<DriveItem> &items)
{
    // read() returns true once the listing has a folder id, and nothing in the run sets the mode
    // back to unseen; only prepare() resets it.
    if (m_ids.read(items))
        m_mode = SyncMode::FolderSeen;
    if (m_step == 51 || m_step == 54)
        announce(kListing);
    const bool seen = m_mode == SyncMode::FolderSeen;
    switch (m_step) {
    case 0:
        // A folder without a database to download: this computer's file
        // becomes the first one in it.
        m_step = !seen ? kCreateFolder : m_ids.databaseFileId.isEmpty() ? kUploadOnly : 1;
        // Examples: no folder gives step 50; a folder with an empty database id gives step 52; a
        // folder with a database gives step 1.
        m_timer.start();
        break;
    case 51:
        if (!seen)
            return stop(m_context.TextByNumber(kFolderNotListed));
        m_step = kUploadOnly;
        m_timer.start();
        break;
    default:
        // Steps 9 and 54 refresh m_ids and go on to the rename, which files the upload in the
        // folder listed here.
        AdvanceSyncStep();
    }
}

void SyncDriver::closePersonal(int statusAfter)
{
    m_context.databases().ClosePersonalDatabases();
    announce(statusAfter);
    AdvanceSyncStep();
}

void SyncDriver::openPersonal(int statusAfter)
{
    m_context.databases().OpenDatabases(m_context.LanguageCode());
    announce(statusAfter);
    AdvanceSyncStep();
}

void SyncDriver::saveDownload(const QByteArray &body)
{
    const QString error = SaveDownloadedFile(m_context.folder(), body);
    if (!error.isEmpty())
        return stop(error);
    AdvanceSyncStep();
}

void SyncDriver::backUp()
{
    const QString error = BackupPersonalDatabases(m_context.folder(), m_context.now());
    if (!error.isEmpty())
        return stop(error);
    announce(kBackedUp);
    AdvanceSyncStep();
}

void SyncDriver::merge()
{
    store::Databases &databases = m_context.databases();
    // The downloaded copy saved at step 2 is opened before the merge writes into the personal
    // database.
    databases.openDownloadedCopy();
    MergeDownloadedDatabase(databases.personal(), databases.downloaded(), m_policy);
    announce(kMerged);
    AdvanceSyncStep();
}

void SyncDriver::upload()
{
    QFile file(m_context.folder().path(store::Databases::kPersonalFile));
    if (!file.open(QIODevice::ReadOnly))
        return stop(m_context.TextByNumber(kUnreadableDatabase).arg(file.fileName(), file.errorString()));
    // The whole file is read into memory. The uploaded signal stores the new id and advances the
    // run.
    m_drive.uploadFile(file.readAll());
}

void SyncDriver::rename()
{
    // The id comes from the upload at step 8 or 53, the folder id from the latest listing.
    m_drive.renameUploadedFile(m_uploadedId, m_ids.folderId);
}

void SyncDriver::end()
{
    // The flag is cleared first, so any late reply is ignored. The databases stay as step 11 or 56
    // opened them.
    m_running = false;
    announce(kFinished);
    Q_EMIT finished();
}

void SyncDriver::stop(const QString &message)
{
    m_timer.stop();
    // The flag is cleared before the client is aborted, so nothing that arrives afterwards can
    // restart a step.
    m_running = false;
    m_drive.abort();
    m_download.clear();
    QString reason = message;
    // The diary is usable again whatever step the run stopped at.
    store::Databases &databases = m_context.databases();
    try {
        // The downloaded copy is closed, and the personal database is reopened only if a step had
        // closed it. A failure here adds its text to the message.
        databases.downloaded().close();
        if (!databases.personal().isOpen())
            databases.OpenDatabases(m_context.LanguageCode());
    } catch (const std::exception &error) {
        reason += u"\n"_s + QString::fromUtf8(error.what());
    }
    if (!message.isEmpty() || !reason.isEmpty())
        Q_EMIT stopped(reason);
}

void SyncDriver::announce(int textNumber)
{
    Q_EMIT status(textNumber);
}

} // namespace vantelo

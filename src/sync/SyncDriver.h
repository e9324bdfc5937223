#pragma once

#include "sync/DatabaseMerge.h"
#include "sync/DriveClient.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace vantelo {

class AppContext;

// Where a run stands: no run yet, a run that has not seen the sync folder,
// a run that has.
enum class SyncMode { Idle, FolderUnseen, FolderSeen };

// One synchronisation run as a chain of steps, each started by a tick of
// the step timer and advanced when its operation ends well:
//   0 list; 1 download the newest "VanteloDB"; 2 save and check it;
//   3 close the personal database; 4 back up both files; 5 open;
//   6 merge; 7 close; 8 upload the local file; 9 list; 10 file the upload
//   as "VanteloDB" in the folder; 11 open; 12 done.
//   With no folder yet: 50 create it; 51 list; 52 close; 53 upload;
//   54 list; 55 file it; 56 open; 57 done. A folder without "VanteloDB"
//   goes on at 52.
// Any failure stops the run at its step with a message; a stopped run
// leaves the personal database open and unchanged by the step that failed.
class SyncDriver : public QObject {
    Q_OBJECT

public:
    static constexpr auto kDefaultStepInterval = std::chrono::milliseconds(500);

    SyncDriver(AppContext &context, DriveClient &drive, QObject *parent = nullptr);

    void setStepInterval(std::chrono::milliseconds interval) { m_timer.setInterval(interval); }
    void setPolicy(ConflictPolicy policy) { m_policy = policy; }
    ConflictPolicy policy() const { return m_policy; }

    // Sign-in has begun: the run is under way, the ids of earlier runs are
    // forgotten.
    void prepare();
    // The access token is there: the steps start at 0.
    void start(const QString &accessToken);
    // Stops the run where it is (the window closes, the user cancels):
    // requests are aborted and the personal database is open again.
    void abort();

    bool isRunning() const { return m_running; }
    int SyncStep() const { return m_step; }
    SyncMode mode() const { return m_mode; }
    const SyncFileIds &ids() const { return m_ids; }

Q_SIGNALS:
    // A tick has started a step.
    void stepStarted(int step);
    // The status line's text for a step.
    void status(int textNumber);
    // The run has finished (text 1077 shown).
    void finished();
    // The run stopped at a step; the message says why.
    void stopped(const QString &message);

private:
    void tick();
    void AdvanceSyncStep();
    void stop(const QString &message);
    void end();

    void takeListing(const QList<DriveItem> &items);
    void closePersonal(int statusAfter);
    void openPersonal(int statusAfter);
    void upload();
    void rename();
    void saveDownload(const QByteArray &body);
    void backUp();
    void merge();
    void announce(int textNumber);

    AppContext &m_context;
    DriveClient &m_drive;
    QTimer m_timer;
    ConflictPolicy m_policy = ConflictPolicy::KeepLocal;
    SyncMode m_mode = SyncMode::Idle;
    SyncFileIds m_ids;
    QString m_uploadedId;
    QByteArray m_download;
    int m_step = 0;
    bool m_running = false;
};

} // namespace vantelo

// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GioNetworkShares.h"

#include <cerrno>
#include <memory>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QTimer>

#include "platform/Folder.h"
#include "platform/GioObjects.h"

namespace Platform {

namespace {

// A mount or a listing that has not ended by then is given up.
constexpr int kMountTimeoutMs = 60000;
// A listing that has not ended after 20 seconds is cancelled, and the request ends with what was
// read by then.
constexpr int kListTimeoutMs = 20000;
// Where Qt does not run GLib's loop, GLib's pending work is run every 10 ms while requests are
// under way.
constexpr int kGlibPumpMs = 10;
// Entries are read from the enumerator in batches of at most 64.
constexpr int kPlacesAtOnce = 64;

// GIO keeps what it learnt of the mounts until its main context hears of a
// change, so a share another program has just unmounted can still be
// answered. The folder of a mount goes from its parent's listing at once, and
// that listing asks no server, which a mount whose server went silent would.
bool stillListed(const QByteArray &folder)
{
    // For "/mnt/a" the parent is "/mnt" and the name "a"; for "/a" the slash is at 0 and the
    // parent is "/"; a path with no slash is never listed.
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash < 0)
        return false;
    const QByteArray name = folder.mid(slash + 1);
    FolderListing parent(slash == 0 ? QByteArray("/") : folder.left(slash));
    QByteArray entry;
    unsigned char type = DT_UNKNOWN;
    // Names are compared byte for byte; the entry type is not looked at.
    while (parent.next(entry, type)) {
        if (entry == name)
            return true;
    }
    return false;
}

bool qtRunsGlib()
{
    // The dispatcher is the current thread's, which is null before Qt has made one; that counts as
    // not running GLib.
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

} // namespace

// One request under way; it ends in GIO's last answer to it.
struct GioNetworkShares::Request
{
    Request(GioNetworkShares *owner, const QString &location)
        : owner(owner)
        , file(g_file_new_for_uri(location.toUtf8().constData()))
    {
    }
    // The password's bytes are overwritten before the request's memory is released.
    ~Request() { password.fill('\0'); }
    Q_DISABLE_COPY_MOVE(Request)

    GioNetworkShares *owner; // none once the shares are gone
    GioRef<GFile> file;
    GioRef<GCancellable> cancellable{g_cancellable_new()};
    GioRef<GMountOperation> operation{g_mount_operation_new()};
    QTimer timeout;

    QByteArray user;
    QByteArray domain;
    QByteArray password;
    // Set only when listing failed and a mount for browsing is tried before listing again.
    bool anonymous = false; // browsing needs no login
    // Set on the first ask-password; a second ask sets askedAgain, which mountResultOf turns into
    // LoginRefused.
    bool asked = false;
    bool askedAgain = false;

    GioRef<GMount> mount;
    GioRef<GFileEnumerator> enumerator;
    // Set by list so that one failed listing leads to a mount; it is cleared before that mount so
    // that a second failure ends the request.
    bool mountFirst = false;
    QList<NetworkPlace> places;

    // Each public call sets one of these; end calls whichever is still set, then clears it.
    std::function<void(const MountResult &)> mounted;
    std::function<void()> unmounted;
    std::function<void(const QList<NetworkPlace> &)> listed;

    static void askPassword(GMountOperation *operation, const char *, const char *, const char *,
                            GAskPasswordFlags flags, gpointer data)
    {
        auto *request = static_cast<Request *>(data);
        // A login asked for again was refused: it is not tried twice.
        if (std::exchange(request->asked, true)) {
            request->askedAgain = true;
            g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
            return;
        }
        if (request->anonymous) {
            // Anonymous access the server does not offer is aborted rather than answered with
            // empty credentials.
            if (!(flags & G_ASK_PASSWORD_ANONYMOUS_SUPPORTED)) {
                g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
                return;
            }
            g_mount_operation_set_anonymous(operation, TRUE);
        } else {
            g_mount_operation_set_username(operation, request->user.constData());
            g_mount_operation_set_domain(operation, request->domain.constData());
            g_mount_operation_set_password(operation, request->password.constData());
        }
        g_mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
    }

    // No one is there to answer a question.
    static void askQuestion(GMountOperation *operation, const char *, GStrv, gpointer)
    {
        g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
    }

    static void mountEnded(GObject *file, GAsyncResult *result, gpointer data)
    {
        auto *request = static_cast<Request *>(data);
        GError *raw = nullptr;
        g_file_mount_enclosing_volume_finish(G_FILE(file), result, &raw);
        const GioError error(raw);
        // Reporting clears mounted first, so the end call below does not report a failure a second
        // time.
        if (request->mounted && request->owner)
            std::exchange(request->mounted, nullptr)(mountResultOf(error.get(), request->askedAgain));
        // In a listing the mount was only a step: the share is listed again whatever the mount's
        // outcome, and the request goes on.
        if (request->listed && request->owner)
            return request->owner->listPlaces(request);
        end(request);
    }

    static void mountFound(GObject *file, GAsyncResult *result, gpointer data)
    {
        auto *request = static_cast<Request *>(data);
        request->mount.reset(g_file_find_enclosing_mount_finish(G_FILE(file), result, nullptr));
        // Nothing mounted at that location ends the request at once, and unmounted is still
        // called.
        if (!request->mount)
            return end(request);
        g_mount_unmount_with_operation(request->mount.get(), G_MOUNT_UNMOUNT_NONE, request->operation.get(),
                                       request->cancellable.get(), unmountEnded, request);
    }

    static void unmountEnded(GObject *mount, GAsyncResult *result, gpointer data)
    {
        // The unmount's error is not looked at: the caller is called back the same way whether it
        // worked or not.
        g_mount_unmount_with_operation_finish(G_MOUNT(mount), result, nullptr);
        end(static_cast<Request *>(data));
    }

    static void enumerated(GObject *file, GAsyncResult *result, gpointer data)
    {
        auto *request = static_cast<Request *>(data);
        GError *raw = nullptr;
        request->enumerator.reset(g_file_enumerate_children_finish(G_FILE(file), result, &raw));
        const GioError error(raw);
        // An enumerator means listing started; batches are then read until one comes back empty.
        if (request->enumerator)
            return nextPlaces(request);
        // A place of the network is listed once it is mounted.
        if (request->mountFirst && request->owner &&
            !g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            request->mountFirst = false;
            request->anonymous = true;
            g_file_mount_enclosing_volume(request->file.get(), G_MOUNT_MOUNT_NONE, request->operation.get(),
                                          request->cancellable.get(), mountEnded, request);
            return;
        }
        end(request);
    }

    static void nextPlaces(Request *request)
    {
        g_file_enumerator_next_files_async(request->enumerator.get(), kPlacesAtOnce, G_PRIORITY_DEFAULT,
                                           request->cancellable.get(), placesRead, request);
    }

    static void placesRead(GObject *enumerator, GAsyncResult *result, gpointer data)
    {
        auto *request = static_cast<Request *>(data);
        // No list means the end of the entries or a read error; both end the request with the
        // places read so far.
        GList *infos = g_file_enumerator_next_files_finish(G_FILE_ENUMERATOR(enumerator), result, nullptr);
        if (!infos)
            return end(request);
        for (GList *item = infos; item; item = item->next) {
            auto *info = static_cast<GFileInfo *>(item->data);
            const GioRef<GFile> child(g_file_enumerator_get_child(request->enumerator.get(), info));
            NetworkPlace place;
            place.location = takeGioText(g_file_get_uri(child.get()));
            const char *target = g_file_info_get_attribute_string(info, G_FILE_ATTRIBUTE_STANDARD_TARGET_URI);
            // Entries with no target URI point at themselves, so target equals location.
            place.target = target ? QString::fromUtf8(target) : place.location;
            request->places.append(place);
        }
        // The list owns a reference to each info, released here along with the list.
        g_list_free_full(infos, g_object_unref);
        nextPlaces(request);
    }

    // Reports what is left to report, once, and forgets the request.
    static void end(Request *request)
    {
        // With no owner the callbacks are skipped: their captures may refer to objects already
        // gone.
        if (request->owner) {
            if (request->mounted)
                std::exchange(request->mounted, nullptr)({MountResult::Outcome::Failed, {}});
            if (request->unmounted)
                std::exchange(request->unmounted, nullptr)();
            if (request->listed)
                std::exchange(request->listed, nullptr)(request->places);
        }
        if (request->owner)
            request->owner->ended(request);
        // Each request owns itself from start on and is deleted here, after GIO's last callback
        // for it.
        delete request;
    }
};

GioNetworkShares::GioNetworkShares(QObject *parent)
    : QObject(parent)
{
}

GioNetworkShares::~GioNetworkShares()
{
    // Requests still under way end with the program, unreported.
    for (Request *request : std::as_const(m_requests)) {
        request->owner = nullptr;
        // Cancelling makes GIO finish each pending call with a cancellation error; the callbacks
        // then see no owner and only delete the request.
        g_cancellable_cancel(request->cancellable.get());
    }
}

GioNetworkShares::Request *GioNetworkShares::start(const QString &location, int timeoutMs)
{
    auto *request = new Request(this, location);
    // The request is passed as the signal data, so askPassword and askQuestion reach its login and
    // flags.
    g_signal_connect(request->operation.get(), "ask-password", G_CALLBACK(Request::askPassword), request);
    g_signal_connect(request->operation.get(), "ask-question", G_CALLBACK(Request::askQuestion), request);
    request->timeout.setSingleShot(true);
    // The timeout only cancels: GIO's callback then ends the request with the cancellation error,
    // e.g. a mount that takes too long is reported as Failed.
    connect(&request->timeout, &QTimer::timeout, this,
            [request] { g_cancellable_cancel(request->cancellable.get()); });
    request->timeout.start(timeoutMs);
    m_requests.insert(request);
    // The pump is made once, on the first request, and only where Qt's dispatcher is not GLib's.
    if (!qtRunsGlib() && !m_glibPump) {
        m_glibPump = new QTimer(this);
        connect(m_glibPump, &QTimer::timeout, this, [] {
            // Runs GLib's default context without blocking until it has nothing left pending.
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
        });
    }
    // Started again by any new request after ended stopped it.
    if (m_glibPump && !m_glibPump->isActive())
        m_glibPump->start(kGlibPumpMs);
    return request;
}

void GioNetworkShares::ended(Request *request)
{
    m_requests.remove(request);
    // The pump stops once no request is under way.
    if (m_glibPump && m_requests.isEmpty())
        m_glibPump->stop();
}

void GioNetworkShares::mount(const QString &location, const NetworkLogin &login)
{
    mountChecked(location, login, [](const MountResult &) {});
}

void GioNetworkShares::mountChecked(const QString &location, const NetworkLogin &login,
                                    std::function<void(const MountResult &)> done)
{
    Request *request = start(location, kMountTimeoutMs);
    const qsizetype slash = login.user.indexOf(QLatin1Char('\\'));
    request->user = (slash < 0 ? login.user : login.user.mid(slash + 1)).toUtf8();
    request->domain = slash < 0 ? QByteArray() : login.user.left(slash).toUtf8();
    request->password = login.password.toUtf8();
    request->mounted = std::move(done);
    g_file_mount_enclosing_volume(request->file.get(), G_MOUNT_MOUNT_NONE, request->operation.get(),
                                  request->cancellable.get(), Request::mountEnded, request);
}

QString GioNetworkShares::mountedFolder(const QString &location) const
{
    // Unlike the other calls this one waits for GIO's answer in the calling thread.
    const GioRef<GFile> file(g_file_new_for_uri(location.toUtf8().constData()));
    const GioRef<GMount> mount(g_file_find_enclosing_mount(file.get(), nullptr, nullptr));
    if (!mount)
        return {};
    const GioRef<GFile> root(g_mount_get_root(mount.get()));
    // GVfs mounts give their folder through its FUSE daemon; one without a folder is no use here.
    char *path = g_file_get_path(root.get());
    // A mount whose root has no local path gives an empty string.
    if (!path)
        return {};
    const QByteArray folder(path);
    g_free(path);
    // A mount still known to GIO but whose folder has left its parent's listing counts as not
    // mounted.
    return stillListed(folder) ? QFile::decodeName(folder) : QString();
}

void GioNetworkShares::unmount(const QString &location, std::function<void()> done)
{
    Request *request = start(location, kMountTimeoutMs);
    request->unmounted = std::move(done);
    g_file_find_enclosing_mount_async(request->file.get(), G_PRIORITY_DEFAULT, request->cancellable.get(),
                                      Request::mountFound, request);
}

// mountFirst makes a first listing that fails mount the location anonymously and list it again.
void GioNetworkShares::list(const QString &location, std::function<void(const QList<NetworkPlace> &)> done)
{
    Request *request = start(location, kListTimeoutMs);
    request->listed = std::move(done);
    request->mountFirst = true;
    listPlaces(request);
}

void GioNetworkShares::listPlaces(Request *request)
{
    // Only each entry's name and target URI are asked for.
    g_file_enumerate_children_async(
        request->file.get(), G_FILE_ATTRIBUTE_STANDARD_NAME "," G_FILE_ATTRIBUTE_STANDARD_TARGET_URI,
        G_FILE_QUERY_INFO_NONE, G_PRIORITY_DEFAULT, request->cancellable.get(), Request::enumerated, request);
}

namespace {

// GVfs's Samba backend reports a failed mount as a plain failure that ends in
// the system's words for its errno: those words, as this system writes them,
// give the cause back.
int causeOf(const GError *error, const QString &detail)
{
    // Any error other than the plain failure keeps its own code.
    if (error->code != G_IO_ERROR_FAILED)
        return error->code;
    // The first ending that matches wins: a message ending in the local text of g_strerror(EACCES)
    // gives back G_IO_ERROR_PERMISSION_DENIED.
    for (const int number :
         {ENOENT, EACCES, EPERM, ECONNREFUSED, EHOSTUNREACH, EHOSTDOWN, ENETUNREACH, ETIMEDOUT, ECONNRESET}) {
        if (detail.endsWith(QString::fromUtf8(g_strerror(number))))
            return g_io_error_from_errno(number);
    }
    return error->code;
}

} // namespace

MountResult GioNetworkShares::mountResultOf(const GError *error, bool loginAskedAgain)
{
    using Outcome = MountResult::Outcome;
    if (!error)
        return {Outcome::Mounted, {}};
    const QString detail = QString::fromUtf8(error->message);
    // A refused login wins over whatever error GIO gave.
    if (loginAskedAgain)
        return {Outcome::LoginRefused, detail};
    if (error->domain != G_IO_ERROR)
        return {Outcome::Failed, detail};
    switch (causeOf(error, detail)) {
    case G_IO_ERROR_ALREADY_MOUNTED:
        return {Outcome::AlreadyMounted, detail};
    case G_IO_ERROR_NOT_FOUND:
        return {Outcome::ShareUnknown, detail};
    case G_IO_ERROR_PERMISSION_DENIED:
        return {Outcome::LoginRefused, detail};
    case G_IO_ERROR_HOST_NOT_FOUND:
    case G_IO_ERROR_HOST_UNREACHABLE:
    case G_IO_ERROR_NETWORK_UNREACHABLE:
    case G_IO_ERROR_CONNECTION_REFUSED:
    case G_IO_ERROR_CONNECTION_CLOSED:
    case G_IO_ERROR_NOT_CONNECTED:
    case G_IO_ERROR_TIMED_OUT:
        return {Outcome::HostUnreachable, detail};
    // A cancelled mount, as after the timeout, falls here and is reported as Failed.
    default:
        return {Outcome::Failed, detail};
    }
}

} // namespace Platform

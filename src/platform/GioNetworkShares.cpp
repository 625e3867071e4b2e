// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GioNetworkShares.h"

#include <memory>
#include <utility>

#include <QProcess>
#include <QTimer>

namespace Platform {

namespace {

// A mount or a listing that has not ended by then is given up.
constexpr int kMountTimeoutMs = 60000;
constexpr int kListTimeoutMs = 20000;

const QByteArray kTargetAttribute = "standard::target-uri=";

// gio speaks English whatever the desktop's language, so its questions can be recognised.
enum class ErrorOutput
{
    Dropped,
    Kept
};

QProcess *startGio(QObject *parent, const QStringList &arguments, int timeoutMs,
                   ErrorOutput errors = ErrorOutput::Dropped)
{
    auto *gio = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.remove(QStringLiteral("LANGUAGE"));
    gio->setProcessEnvironment(environment);
    if (errors == ErrorOutput::Dropped)
        gio->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(gio, &QProcess::finished, gio, &QObject::deleteLater);
    QObject::connect(gio, &QProcess::errorOccurred, gio, [gio](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            gio->deleteLater();
    });
    QTimer::singleShot(timeoutMs, gio, [gio] { gio->kill(); });
    gio->start(QStringLiteral("gio"), arguments);
    return gio;
}

// Answers each of gio's login questions once, as it is asked; a question
// asked again (a refused login) gets no answer, so gio gives up.
class LoginAnswers final : public QObject
{
public:
    LoginAnswers(QProcess *gio, const NetworkLogin &login)
        : QObject(gio)
        , m_gio(gio)
    {
        const qsizetype slash = login.user.indexOf(QLatin1Char('\\'));
        m_user = (slash < 0 ? login.user : login.user.mid(slash + 1)).toUtf8();
        m_domain = slash < 0 ? QByteArray() : login.user.left(slash).toUtf8();
        m_password = login.password.toUtf8();
        connect(gio, &QProcess::readyReadStandardOutput, this, &LoginAnswers::read);
    }
    ~LoginAnswers() override { m_password.fill('\0'); }

    // A question came again: the answers were refused.
    bool askedAgain() const { return m_askedAgain; }

private:
    void read()
    {
        m_pending += m_gio->readAllStandardOutput();
        while (answerNext()) {
        }
    }

    bool answerNext()
    {
        static const QList<QByteArray> questions = {"User [", "Domain [", "Password:"};
        for (int i = 0; i < questions.size(); ++i) {
            const qsizetype at = m_pending.indexOf(questions.at(i));
            if (at < 0 || m_pending.indexOf(':', at) < 0)
                continue;
            m_pending.remove(0, m_pending.indexOf(':', at) + 1);
            if (m_answered & (1 << i)) {
                m_askedAgain = true;
                m_gio->closeWriteChannel();
                return false;
            }
            m_answered |= 1 << i;
            const QByteArray &answer = i == 0 ? m_user : i == 1 ? m_domain : m_password;
            m_gio->write(answer + '\n');
            return true;
        }
        return false;
    }

    QProcess *m_gio;
    QByteArray m_user;
    QByteArray m_domain;
    QByteArray m_password;
    QByteArray m_pending;
    int m_answered = 0;
    bool m_askedAgain = false;
};

} // namespace

GioNetworkShares::GioNetworkShares(QObject *parent)
    : QObject(parent)
{
}

GioNetworkShares::~GioNetworkShares()
{
    // Requests still under way end with the program.
    for (QProcess *gio : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        gio->disconnect();
        gio->kill();
        gio->waitForFinished(1000);
    }
}

void GioNetworkShares::mount(const QString &location, const NetworkLogin &login)
{
    QProcess *gio = startGio(this, {QStringLiteral("mount"), location}, kMountTimeoutMs);
    new LoginAnswers(gio, login);
}

void GioNetworkShares::mountChecked(const QString &location, const NetworkLogin &login,
                                    std::function<void(const MountResult &)> done)
{
    QProcess *gio = startGio(this, {QStringLiteral("mount"), location}, kMountTimeoutMs, ErrorOutput::Kept);
    auto *answers = new LoginAnswers(gio, login);
    // Reported once, whether gio ends, fails to start or is given up.
    auto report = std::make_shared<std::function<void(const MountResult &)>>(std::move(done));
    connect(gio, &QProcess::finished, this,
            [gio, answers, report](int exitCode, QProcess::ExitStatus status) {
                if (*report)
                    std::exchange(*report,
                                  nullptr)(MountResultOf(status == QProcess::NormalExit && exitCode == 0,
                                                         gio->readAllStandardError(), answers->askedAgain()));
            });
    connect(gio, &QProcess::errorOccurred, this, [gio, report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && *report)
            std::exchange(*report, nullptr)({MountResult::Outcome::Failed, gio->errorString()});
    });
}

void GioNetworkShares::unmount(const QString &location, std::function<void()> done)
{
    QProcess *gio =
        startGio(this, {QStringLiteral("mount"), QStringLiteral("-u"), location}, kMountTimeoutMs);
    gio->closeWriteChannel();
    auto report = std::make_shared<std::function<void()>>(std::move(done));
    connect(gio, &QProcess::finished, this, [report] {
        if (*report)
            std::exchange(*report, nullptr)();
    });
    connect(gio, &QProcess::errorOccurred, this, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && *report)
            std::exchange(*report, nullptr)();
    });
}

MountResult GioNetworkShares::MountResultOf(bool succeeded, const QByteArray &errorOutput,
                                            bool loginAskedAgain)
{
    using Outcome = MountResult::Outcome;
    if (succeeded)
        return {Outcome::Mounted, {}};
    // "gio: smb://host/share/: Failed to mount Windows share: No such file or directory"
    QString detail;
    for (const QByteArray &line : errorOutput.split('\n')) {
        if (line.startsWith("gio: "))
            detail = QString::fromUtf8(line.mid(line.indexOf(": ", 5) + 2)).trimmed();
    }
    if (loginAskedAgain)
        return {Outcome::LoginRefused, detail};
    const auto says = [&detail](const char *words) {
        return detail.contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    if (says("already mounted"))
        return {Outcome::AlreadyMounted, detail};
    if (says("No such file or directory"))
        return {Outcome::ShareUnknown, detail};
    if (says("Permission denied") || says("Access denied"))
        return {Outcome::LoginRefused, detail};
    for (const char *words :
         {"Connection refused", "unreachable", "timed out", "No route", "not known", "Connection reset"}) {
        if (says(words))
            return {Outcome::HostUnreachable, detail};
    }
    return {Outcome::Failed, detail};
}

void GioNetworkShares::list(const QString &location, std::function<void(const QList<NetworkPlace> &)> done)
{
    listPlaces(location, std::move(done), true);
}

void GioNetworkShares::listPlaces(const QString &location,
                                  std::function<void(const QList<NetworkPlace> &)> done, bool mountFirst)
{
    QProcess *gio = startGio(this,
                             {QStringLiteral("list"), QStringLiteral("-l"), QStringLiteral("-u"),
                              QStringLiteral("-a"), QStringLiteral("standard::target-uri"), location},
                             kListTimeoutMs);
    // Reported once, whether gio ends, fails to start or is given up.
    auto report = std::make_shared<std::function<void(const QList<NetworkPlace> &)>>(std::move(done));
    connect(gio, &QProcess::finished, this,
            [this, gio, report, location, mountFirst](int exitCode, QProcess::ExitStatus status) {
                if (!*report)
                    return;
                // A place of the network is listed once it is mounted; browsing needs no login.
                if ((exitCode != 0 || status != QProcess::NormalExit) && mountFirst) {
                    QProcess *mount = startGio(
                        this, {QStringLiteral("mount"), QStringLiteral("-a"), location}, kListTimeoutMs);
                    mount->closeWriteChannel();
                    connect(mount, &QProcess::finished, this, [this, report, location] {
                        listPlaces(location, std::exchange(*report, nullptr), false);
                    });
                    return;
                }
                std::exchange(*report, nullptr)(ParsePlaces(gio->readAllStandardOutput()));
            });
    connect(gio, &QProcess::errorOccurred, this, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && *report)
            std::exchange(*report, nullptr)({});
    });
}

QList<NetworkPlace> GioNetworkShares::ParsePlaces(const QByteArray &listing)
{
    QList<NetworkPlace> places;
    for (const QByteArray &line : listing.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.first().trimmed().isEmpty())
            continue;
        NetworkPlace place;
        place.location = QString::fromUtf8(fields.first().trimmed());
        place.target = place.location;
        for (const QByteArray &field : fields) {
            for (const QByteArray &attribute : field.split(' ')) {
                if (attribute.startsWith(kTargetAttribute))
                    place.target = QString::fromUtf8(attribute.mid(kTargetAttribute.size()));
            }
        }
        places.append(place);
    }
    return places;
}

} // namespace Platform

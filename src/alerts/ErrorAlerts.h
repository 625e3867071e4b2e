#pragma once

#include <QString>
#include <functional>

class QCheckBox;

namespace Alerts {

// The alerts of an error: sound, window and e-mail, each by its option.
class ErrorAlerts
{
public:
    virtual ~ErrorAlerts() = default;
    // Done when it returns; it never starts a job.
    virtual void RaiseErrorAlerts(const QString &message) = 0;
    // The error e-mail, whose text the caller has put in Edit20.
    virtual void SendErrorMail() = 0;
};

// The sound and window alerts: the desktop's beep with "Bip si erreur", the
// main window brought to the front with "Fenêtre surgissante si erreur". No
// e-mail is sent.
class BeepAndWindowAlerts final : public ErrorAlerts
{
public:
    BeepAndWindowAlerts(const QCheckBox &CheckBox_13, const QCheckBox &CheckBox_14,
                        std::function<void()> Devant);
    void RaiseErrorAlerts(const QString &message) override;
    void SendErrorMail() override {}

private:
    const QCheckBox &m_beep;
    const QCheckBox &m_window;
    std::function<void()> m_devant;
};

} // namespace Alerts

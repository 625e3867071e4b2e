// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QList>
#include <QMap>
#include <QObject>

#include "settings/IniFile.h"

class QCloseEvent;
class QLineEdit;
class QWidget;

namespace Platform {
class DataProtection;
}

namespace Settings {

// Keeps a window's controls in serie.ini, by name: restores every control of
// the kinds switched on, saves only those whose name holds "_". Password-mode
// edits are saved protected; one whose stored value this user's key no longer
// opens stays empty on screen and keeps that value in the file until the user
// types a new password.
class SvgEditIni final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SvgEditIni)

public:
    struct Switches
    {
        bool SauveEdit = true;
        bool SauveDateTimePicker = true;
        bool SauveCheckBox = true;
        bool SauveRadioButton = true;
        bool SauveSpinEdit = true;
        bool SauveMemo = false;
        bool SauveRichEdit = false;
        bool SauveComboBox = false;
        bool SauveListBox = false;
        bool SauveStringGrid = false;
    };
    using CloseHandler = std::function<void(QCloseEvent *)>;

    // owner: the window, whose objectName names its section. controls: the
    // window's controls in component order.
    SvgEditIni(QWidget *owner, std::function<QList<QWidget *>()> controls,
               Platform::DataProtection &protection, QString iniPath = settingsFilePath());

    // Hooks the owner's close: the window's own handler runs first and may
    // refuse the close, then the settings are saved whatever it decided.
    void hookClose(CloseHandler windowHandler);

    // Raises Core::Failure when serie.ini exists but cannot be read, after
    // restoring every control as from a missing file.
    void LireIni();
    // Replaces serie.ini once with every option. A file that cannot be read
    // is left as it is: writing would lose what it holds.
    void EcrireIni();

    // Names of the password edits whose stored value could not be decrypted
    // and that the user has not typed again, in component order.
    QStringList unreadableSecrets() const;
    bool secretUnreadable(const QString &controlName) const { return m_unreadable.contains(controlName); }

    static QString settingsFilePath();

    Switches switches;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readControl(IniFile &ini, QWidget *control);
    void readPassword(QLineEdit *edit, const QString &stored);
    void writeControl(IniFile &ini, QWidget *control);
    QString listSection(const QWidget *control) const;
    QString protectedText(const IniFile &ini, const QLineEdit *edit) const;

    QWidget *m_owner;
    std::function<QList<QWidget *>()> m_controls;
    Platform::DataProtection &m_protection;
    QString m_iniPath;
    CloseHandler m_windowCloseHandler;
    QMap<QString, QString> m_unreadable; // control name -> the stored value, kept as it is
};

} // namespace Settings

// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SvgEditIni.h"

#include <optional>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>

#include "core/Failure.h"
#include "platform/DataFolder.h"
#include "platform/DataProtection.h"
#include "settings/MaskEdit.h"

namespace Settings {

namespace {

// Read as the default of an edit's key: a stored value equal to it counts as missing.
const QString kMissingMarker = QString::fromLatin1("\x25\xF9\x40\xE0\x2A\xA3", 6);

// MaskEdit derives from QLineEdit, so a plain cast would let it through; excluding it here keeps
// masked edits out of both reading and writing.
QLineEdit *asEdit(QWidget *control)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    return edit && !qobject_cast<MaskEdit *>(control) ? edit : nullptr;
}

QString lineKey(int n)
{
    return QStringLiteral("L%1").arg(n);
}

// Reads L0, L1, … and stops at the first missing number, so a gap ends the list and an empty
// section gives an empty list.
QStringList readLinesOf(const IniFile &ini, const QString &section)
{
    QStringList lines;
    for (int n = 0; ini.valueExists(section, lineKey(n)); ++n)
        lines.append(ini.readString(section, lineKey(n), QString()));
    return lines;
}

// Erasing the section first matters: a shorter list must not leave higher L keys behind, which
// readLinesOf would read back as extra lines. ItemIndex is written after the lines, as -1 when
// nothing is selected.
void writeLinesOf(IniFile &ini, const QString &section, const QStringList &lines, int itemIndex)
{
    ini.eraseSection(section);
    for (int n = 0; n < lines.size(); ++n)
        ini.writeString(section, lineKey(n), lines.at(n));
    ini.writeInteger(section, QStringLiteral("ItemIndex"), itemIndex);
}

// The same locale short format serves writing and parsing, so a value only reads back while the
// locale stays the same; otherwise parsing fails and the picker is left untouched.
QString dateTimeFormat()
{
    return QLocale().dateTimeFormat(QLocale::ShortFormat);
}

} // namespace

SvgEditIni::SvgEditIni(QWidget *owner, std::function<QList<QWidget *>()> controls,
                       Platform::DataProtection &protection, QString iniPath)
    : QObject(owner)
    , m_owner(owner)
    , m_controls(std::move(controls))
    , m_protection(protection)
    , m_iniPath(std::move(iniPath))
{
}

QString SvgEditIni::settingsFilePath()
{
    // The file sits directly in the platform data folder under the fixed name serie.ini.
    return Platform::DataFolder() + QStringLiteral("/serie.ini");
}

void SvgEditIni::hookClose(CloseHandler windowHandler)
{
    m_windowCloseHandler = std::move(windowHandler);
    // The filter only acts on the owner's Close events; everything else is passed on.
    m_owner->installEventFilter(this);
}

bool SvgEditIni::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_owner || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    auto *close = static_cast<QCloseEvent *>(event);
    if (m_windowCloseHandler)
        m_windowCloseHandler(close);
    EcrireIni();
    return true;
}

QString SvgEditIni::listSection(const QWidget *control) const
{
    // Sections for lists, memos and grids join the two names with no separator; an owner "Form1"
    // and a control "ListBox1_x" give the section "Form1ListBox1_x".
    return m_owner->objectName() + control->objectName();
}

void SvgEditIni::LireIni()
{
    std::optional<Core::Failure> unreadable;
    // Starting from an empty file means that, if loading fails, every control is still restored as
    // from a missing file before the failure is raised at the end.
    IniFile ini = IniFile::empty(m_iniPath);
    try {
        ini = IniFile(m_iniPath);
    } catch (const Core::Failure &failure) {
        unreadable = failure;
    }
    // Each control is read on its own, so one bad value does not stop the others from being
    // restored.
    for (QWidget *control : m_controls()) {
        try {
            readControl(ini, control);
        } catch (...) {
            // A value that does not convert leaves this control as it is.
        }
    }
    if (unreadable)
        throw *unreadable;
}

void SvgEditIni::readPassword(QLineEdit *edit, const QString &stored)
{
    const QString name = edit->objectName();
    // Drops the handler an earlier read may have connected, so reading again does not stack one
    // lambda per read.
    QObject::disconnect(edit, &QLineEdit::textEdited, this, nullptr);
    // A stored value that is not in protected form is shown as it is and is protected at the next
    // save.
    if (!Platform::DataProtection::isProtected(stored)) {
        m_unreadable.remove(name);
        edit->setText(stored);
        return;
    }
    if (const std::optional<QString> clear = m_protection.unprotect(stored)) {
        m_unreadable.remove(name);
        edit->setText(*clear);
        return;
    }
    // Saving an empty field would erase the password for good, and archives would go out unencrypted.
    m_unreadable.insert(name, stored);
    edit->clear();
    connect(edit, &QLineEdit::textEdited, this, [this, name] { m_unreadable.remove(name); });
}

QStringList SvgEditIni::unreadableSecrets() const
{
    QStringList names;
    // Walking the controls rather than the map gives component order and leaves out names of
    // controls that no longer exist.
    for (const QWidget *control : m_controls()) {
        if (m_unreadable.contains(control->objectName()))
            names.append(control->objectName());
    }
    return names;
}

void SvgEditIni::readControl(IniFile &ini, QWidget *control)
{
    const QString section = m_owner->objectName();
    const QString key = control->objectName();

    // The first branch whose cast succeeds and whose switch is on handles the control; a disabled
    // kind falls through to the later branches and usually matches none, so it is left alone.
    if (QLineEdit *edit = asEdit(control); edit && switches.SauveEdit) {
        // Passing the marker as the default tells a missing key apart from any real value,
        // including an empty one; a key that holds exactly the marker is also skipped.
        const QString value = ini.readString(section, key, kMissingMarker);
        if (value == kMissingMarker)
            return;
        if (edit->echoMode() == QLineEdit::Password)
            readPassword(edit, value);
        else
            edit->setText(value);
    } else if (auto *picker = qobject_cast<QDateTimeEdit *>(control);
               picker && switches.SauveDateTimePicker) {
        const QString value = ini.readString(section, key, kMissingMarker);
        const QDateTime when = QLocale().toDateTime(value, dateTimeFormat());
        if (value != kMissingMarker && when.isValid())
            picker->setDateTime(when);
    } else if (auto *check = qobject_cast<QCheckBox *>(control); check && switches.SauveCheckBox) {
        // A missing key reads as true, so a box with no stored value comes up checked; radio
        // buttons work the same way, and spin boxes fall back to 0.
        check->setChecked(ini.readBool(section, key, true));
    } else if (auto *radio = qobject_cast<QRadioButton *>(control); radio && switches.SauveRadioButton) {
        radio->setChecked(ini.readBool(section, key, true));
    } else if (auto *spin = qobject_cast<QSpinBox *>(control); spin && switches.SauveSpinEdit) {
        spin->setValue(ini.readInteger(section, key, 0));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control); memo && switches.SauveMemo) {
        memo->setPlainText(readLinesOf(ini, listSection(control)).join(QLatin1Char('\n')));
    } else if (auto *rich = qobject_cast<QTextEdit *>(control); rich && switches.SauveRichEdit) {
        rich->setPlainText(readLinesOf(ini, listSection(control)).join(QLatin1Char('\n')));
    } else if (auto *grid = qobject_cast<QTableWidget *>(control); grid && switches.SauveStringGrid) {
        const QString list = listSection(control);
        // A grid with no COLCOUNT in its section keeps its current size and cells; the other keys
        // fall back to the grid's current values.
        if (!ini.valueExists(list, QStringLiteral("COLCOUNT")))
            return;
        grid->setColumnCount(ini.readInteger(list, QStringLiteral("COLCOUNT"), grid->columnCount()));
        grid->setRowCount(ini.readInteger(list, QStringLiteral("ROWCOUNT"), grid->rowCount()));
        grid->setCurrentCell(ini.readInteger(list, QStringLiteral("ROW"), grid->currentRow()),
                             ini.readInteger(list, QStringLiteral("COL"), grid->currentColumn()));
        grid->setProperty("tag", ini.readInteger(list, QStringLiteral("TAG"), grid->property("tag").toInt()));
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                const QString cell = QStringLiteral("C%1L%2").arg(column).arg(row);
                // Every cell gets a fresh item, and a cell with no stored key becomes empty, since
                // blank cells are not written.
                grid->setItem(row, column, new QTableWidgetItem(ini.readString(list, cell, QString())));
            }
        }
    } else if (auto *combo = qobject_cast<QComboBox *>(control); combo && switches.SauveComboBox) {
        const QString list = listSection(control);
        combo->clear();
        combo->addItems(readLinesOf(ini, list));
        // Clearing the selection first leaves the box with none when the stored index is past the
        // end; an index of -1 also leaves it with none.
        combo->setCurrentIndex(-1);
        const int index = ini.readInteger(list, QStringLiteral("ItemIndex"), 0);
        if (index < combo->count())
            combo->setCurrentIndex(index);
    } else if (auto *listBox = qobject_cast<QListWidget *>(control); listBox && switches.SauveListBox) {
        const QString list = listSection(control);
        listBox->clear();
        listBox->addItems(readLinesOf(ini, list));
        const int index = ini.readInteger(list, QStringLiteral("ItemIndex"), 0);
        if (index < listBox->count())
            listBox->setCurrentRow(index);
    }
}

void SvgEditIni::EcrireIni()
{
    try {
        IniFile ini(m_iniPath);
        for (QWidget *control : m_controls()) {
            // Only names holding "_" are saved, although LireIni restores every control.
            if (!control->objectName().contains(QLatin1Char('_')))
                continue;
            try {
                writeControl(ini, control);
            } catch (...) {
                // A value that cannot be stored (no key for a password) skips this control.
            }
        }
        // Saving is skipped when the constructor throws, so a file that could not be read is never
        // overwritten.
        ini.save();
    } catch (const Core::Failure &failure) {
        // Saves run at every hide and close; the unreadable file was reported when it was read.
        qWarning("Kestrivane: %s", qUtf8Printable(failure.message()));
    }
}

QString SvgEditIni::protectedText(const IniFile &ini, const QLineEdit *edit) const
{
    // An empty password is stored as an empty string, not in protected form.
    if (edit->text().isEmpty())
        return {};
    // Keep the stored form while it still holds the same password, so saving twice gives the same file.
    const QString stored = ini.readString(m_owner->objectName(), edit->objectName(), QString());
    // unprotect yields an optional, so a stored value that does not decrypt never compares equal
    // and a fresh protected form is made.
    if (m_protection.unprotect(stored) == edit->text())
        return stored;
    return m_protection.protect(edit->text());
}

void SvgEditIni::writeControl(IniFile &ini, QWidget *control)
{
    const QString section = m_owner->objectName();
    const QString key = control->objectName();

    if (QLineEdit *edit = asEdit(control); edit && switches.SauveEdit) {
        if (edit->echoMode() != QLineEdit::Password)
            ini.writeString(section, key, edit->text());
        else if (m_unreadable.contains(key))
            ini.writeString(section, key, m_unreadable.value(key));
        else
            ini.writeString(section, key, protectedText(ini, edit));
    } else if (auto *picker = qobject_cast<QDateTimeEdit *>(control);
               picker && switches.SauveDateTimePicker) {
        ini.writeString(section, key, QLocale().toString(picker->dateTime(), dateTimeFormat()));
    } else if (auto *check = qobject_cast<QCheckBox *>(control); check && switches.SauveCheckBox) {
        ini.writeBool(section, key, check->isChecked());
    } else if (auto *radio = qobject_cast<QRadioButton *>(control); radio && switches.SauveRadioButton) {
        ini.writeBool(section, key, radio->isChecked());
    } else if (auto *spin = qobject_cast<QSpinBox *>(control); spin && switches.SauveSpinEdit) {
        ini.writeInteger(section, key, spin->value());
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control); memo && switches.SauveMemo) {
        // An empty memo splits into one empty line, so L0 is written as an empty string.
        writeLinesOf(ini, listSection(control), memo->toPlainText().split(QLatin1Char('\n')), 0);
    } else if (auto *rich = qobject_cast<QTextEdit *>(control); rich && switches.SauveRichEdit) {
        writeLinesOf(ini, listSection(control), rich->toPlainText().split(QLatin1Char('\n')), 0);
    } else if (auto *grid = qobject_cast<QTableWidget *>(control); grid && switches.SauveStringGrid) {
        const QString list = listSection(control);
        // Erasing the section drops cells that are now blank, since only cells with non-blank text
        // are written again.
        ini.eraseSection(list);
        ini.writeInteger(list, QStringLiteral("COLCOUNT"), grid->columnCount());
        ini.writeInteger(list, QStringLiteral("ROWCOUNT"), grid->rowCount());
        ini.writeInteger(list, QStringLiteral("COL"), grid->currentColumn());
        ini.writeInteger(list, QStringLiteral("ROW"), grid->currentRow());
        ini.writeInteger(list, QStringLiteral("TAG"), grid->property("tag").toInt());
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                const QTableWidgetItem *item = grid->item(row, column);
                if (item && !item->text().trimmed().isEmpty())
                    ini.writeString(list, QStringLiteral("C%1L%2").arg(column).arg(row), item->text());
            }
        }
    } else if (auto *combo = qobject_cast<QComboBox *>(control); combo && switches.SauveComboBox) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        // currentIndex is -1 with nothing selected, and that value is what reaches ItemIndex.
        writeLinesOf(ini, listSection(control), items, combo->currentIndex());
    } else if (auto *listBox = qobject_cast<QListWidget *>(control); listBox && switches.SauveListBox) {
        QStringList items;
        for (int i = 0; i < listBox->count(); ++i)
            items.append(listBox->item(i)->text());
        writeLinesOf(ini, listSection(control), items, listBox->currentRow());
    }
}

} // namespace Settings

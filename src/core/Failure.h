#pragma once

#include <stdexcept>

#include <QString>

namespace Core {

// The one kind of error the program raises. Handlers let it travel to the
// application-wide failure handler, which records its message; the kind lets
// callers react without comparing message texts.
class Failure : public std::runtime_error
{
public:
    enum class Kind
    {
        Other,
        ArchiveNotUpdatable, // the kept archive cannot be updated in place: rebuild it once
        NoRoomForWork,       // the work data of the archive found no room
        TargetGone,          // the target is no longer the volume the job started on
        PasswordUnreadable,  // the archive password could not be decrypted
        Stopped,             // the user stopped the job
    };

    explicit Failure(const QString &message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_kind(kind)
    {
    }

    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }

private:
    QString m_message;
    Kind m_kind;
};

} // namespace Core

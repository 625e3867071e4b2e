#pragma once

#include <stdexcept>

#include <QString>

namespace Core {

// The one kind of error the program raises. Handlers let it travel to the
// application-wide failure handler, which records its message.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace Core

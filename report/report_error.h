#pragma once

#include <QString>
#include <stdexcept>

// What the report engine throws: a message in the user's language naming what failed and where
// (the file, the template object, the expression). The host catches it as a std::exception.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

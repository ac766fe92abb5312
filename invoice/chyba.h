#pragma once

#include <QString>
#include <stdexcept>

// An error that leaves a handler and reaches the error dialog. The message is Czech and names
// what failed and where (the file, the member, the template object).
class Chyba : public std::runtime_error {
public:
    explicit Chyba(const QString& zprava)
        : std::runtime_error(zprava.toStdString()) {}
    QString Zprava() const { return QString::fromUtf8(what()); }
};

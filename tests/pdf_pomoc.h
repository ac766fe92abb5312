#pragma once

// The tools of poppler-utils and zbar-tools that read back what the program printed.

#include <QProcess>
#include <QRegularExpression>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Runs a tool and returns what it printed.
inline QByteArray Nastroj(const QString& program, const QStringList& argumenty) {
    QProcess proces;
    proces.start(program, argumenty);
    if (!proces.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " neskončil";
        return {};
    }
    return proces.readAllStandardOutput();
}

// The text of a PDF file (of one page when `strana` is given), optionally in its layout.
inline QString TextPdf(const QString& cesta, int strana = 0, bool rozvrzeni = false) {
    QStringList argumenty = {"-enc", "UTF-8"};
    if (rozvrzeni) argumenty << "-layout";
    if (strana > 0) argumenty << "-f" << QString::number(strana) << "-l" << QString::number(strana);
    return QString::fromUtf8(Nastroj("pdftotext", argumenty << cesta << "-"));
}

inline int PocetStranPdf(const QString& cesta) {
    const QString info = QString::fromUtf8(Nastroj("pdfinfo", {cesta}));
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Millimetres in a PDF point.
constexpr double MmNaBod = 25.4 / 72;

// The sizes of the pages of a PDF in millimetres.
inline QList<QSizeF> VelikostiStran(const QString& cesta) {
    const QString info = QString::fromUtf8(Nastroj("pdfinfo", {"-f", "1", "-l", "999", cesta}));
    QList<QSizeF> velikosti;
    static const QRegularExpression radek("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts");
    for (auto it = radek.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        velikosti << QSizeF(m.captured(1).toDouble() * MmNaBod, m.captured(2).toDouble() * MmNaBod);
    }
    return velikosti;
}

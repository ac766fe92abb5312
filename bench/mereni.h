#pragma once

// What the benchmark programs share: the clock, the plain baseline of reading a period, and
// windows drawn off any screen.

#include "invoice/soubory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

// The benchmarks run where there may be no display: windows are drawn off screen unless a
// platform is asked for. Called before the application object is made.
inline void BezObrazovky() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The best of several runs, in milliseconds.
inline double Cas(const std::function<void()>& ukol, int opakovani = 5) {
    std::vector<double> casy;
    for (int i = 0; i < opakovani; ++i) {
        QElapsedTimer mereni;
        mereni.start();
        ukol();
        casy.push_back(mereni.nsecsElapsed() / 1e6);
    }
    return *std::min_element(casy.begin(), casy.end());
}

// The plain baseline of the lists: read every invoice file of a folder and parse it.
inline void CtiAParsuj(const QString& slozka) {
    const QDir adresar(slozka);
    for (const QString& nazev : adresar.entryList({"*.json"}, QDir::Files)) {
        const QJsonDocument d = QJsonDocument::fromJson(PrectiSoubor(adresar.filePath(nazev)));
        if (!d.isObject()) std::abort();
    }
}

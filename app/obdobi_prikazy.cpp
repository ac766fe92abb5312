/*
 * Holds the plain logic of the period commands: a folder name becomes a year, the next period's
 * year is derived, the periods are reversed for the choice, and the texts of the boxes are built.
 * None of it touches the disk or a window.
 */
#include "app/obdobi_prikazy.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"

#include <algorithm>
#include <cstdint>
#include <limits>

const QString NadpisVyberuObdobi = QStringLiteral("Vyberte období z možností...");

int RokObdobi(const QString& nazev) {
    bool ok = false;
    // ok stays false when the digit test fails, so a name like "2024a" and a number too large for
    // toInt, such as "99999999999", reach the same error.
    const int rok = JsouJenCislice(nazev) ? nazev.toInt(&ok, 10) : 0;
    if (!ok)
        throw Chyba(QStringLiteral("Složku období „%1“ ve složce programu nelze převést na rok. "
                                   "Přejmenujte ji nebo ji přesuňte jinam.")
                        .arg(nazev));
    return rok;
}

int RokNovehoObdobi(int aktualniRok, const QStringList& obdobi) {
    int rok = aktualniRok;
    // Every name is checked, even those below the current year. Example: 2023 with {"2021",
    // "2024"} gives 2025, and an empty list gives 2024.
    for (const QString& nazev : obdobi) rok = std::max(rok, RokObdobi(nazev));
    // Stopping at the maximum keeps rok + 1 from overflowing.
    if (rok == std::numeric_limits<int32_t>::max())
        throw Chyba(
            QStringLiteral("Nové období nelze založit: po roce %1 žádný další rok nenásleduje.").arg(rok));
    return rok + 1;
}

QStringList MoznostiObdobi(const QStringList& obdobi) {
    // Example: {"2022", "2023", "2024"} becomes {"2024", "2023", "2022"}.
    return QStringList(obdobi.crbegin(), obdobi.crend());
}

int IndexObdobi(const QStringList& moznosti, int aktualniRok) {
    // Matching is by text, so a folder "0815" (year 815) is not found for 815 and gives -1.
    return int(moznosti.indexOf(QString::number(aktualniRok)));
}

QString DotazNaNoveObdobi(int rok) {
    return QStringLiteral("Opravdu chcete založit nové období (") + QString::number(rok) +
           QStringLiteral(")?");
}

QString ZpravaJedinehoObdobi(int aktualniRok) {
    return QStringLiteral("Aktuálně je založeno pouze jedno období (") + QString::number(aktualniRok) +
           QStringLiteral(") a toto období je nastaveno.");
}

QString ZpravaVybranehoAktualnihoObdobi(const QString& obdobi) {
    return QStringLiteral("Vybrali jste období ") + obdobi +
           QStringLiteral(" avšak toto období je aktuálně nastavené.");
}

QString DovetekObdobiBezUlozeni(int rok) {
    return QStringLiteral("Období %1 platí jen do ukončení programu; při příštím spuštění bude "
                          "nastavené to, které je uložené v souboru nastavení.")
        .arg(rok);
}

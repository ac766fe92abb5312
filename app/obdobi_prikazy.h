#pragma once

#include <QString>
#include <QStringList>

// Plain pieces of the two period commands of the main window: which year a new period gets,
// how the periods are offered for a change, and the texts of their boxes.

// The year of a period folder's name (digits only; "0815" is 815). Throws Chyba naming the
// folder when the number is too large for a year.
int RokObdobi(const QString& nazev);

// The year after the greatest of the current period and every listed period. Throws Chyba when
// a listed name is no year (RokObdobi) or no year follows.
int RokNovehoObdobi(int aktualniRok, const QStringList& obdobi);

// The periods as the change offers them: the one listed last comes first.
QStringList MoznostiObdobi(const QStringList& obdobi);

// The position of the current period among the options, -1 when it is not there.
int IndexObdobi(const QStringList& moznosti, int aktualniRok);

QString DotazNaNoveObdobi(int rok);
QString ZpravaJedinehoObdobi(int aktualniRok);
QString ZpravaVybranehoAktualnihoObdobi(const QString& obdobi);
// The group caption of the choice of a period.
extern const QString NadpisVyberuObdobi;

// Added to the error of the settings file when a period changed for this run only.
QString DovetekObdobiBezUlozeni(int rok);

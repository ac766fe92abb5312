#include "invoice/obdobi.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"

#include <QDir>
#include <QDirIterator>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString PriponaFaktury = QStringLiteral(".json");

// Invoice file names are compared with their ASCII letters lower-cased; other letters stay.
QString MalaPismenaASCII(QString text) {
    for (QChar& z : text)
        if (z >= u'A' && z <= u'Z') z = QChar(z.unicode() + (u'a' - u'A'));
    return text;
}

// A name with its sort key, so that a listing of a thousand files upper-cases each name once.
struct Polozka {
    QString klic;
    QString nazev;
};

bool Predchazi(const Polozka& a, const Polozka& b) {
    const int r = a.klic.compare(b.klic);
    return r != 0 ? r < 0 : a.nazev < b.nazev;
}

void Serad(std::vector<Polozka>& polozky) {
    std::sort(polozky.begin(), polozky.end(), Predchazi);
}

Polozka PolozkaVypisu(const QString& nazev) {
    return {nazev.toUpper(), nazev};
}

// The sequence is digits only: a sign, a space or a letter means the file is no invoice of ours.
bool JePoradi(const QString& text) {
    return !text.isEmpty() && text.size() <= 3 && JsouJenCislice(text);
}

} // namespace

void SeradJakoVypisSlozky(QStringList& nazvy) {
    std::vector<Polozka> polozky;
    polozky.reserve(nazvy.size());
    for (const QString& n : std::as_const(nazvy)) polozky.push_back(PolozkaVypisu(n));
    Serad(polozky);
    for (qsizetype i = 0; i < nazvy.size(); ++i) nazvy[i] = polozky[i].nazev;
}

QStringList ObdobiVeSlozce(const QString& slozka) {
    QStringList obdobi;
    // Without QDir::Hidden the listing leaves out the names starting with "."; without
    // QDir::System it leaves out broken links and special files.
    QDirIterator i(slozka, QDir::Dirs | QDir::NoDotAndDotDot);
    while (i.hasNext()) {
        i.next();
        const QString nazev = i.fileName();
        if (!nazev.isEmpty() && JsouJenCislice(nazev)) obdobi.append(nazev);
    }
    SeradJakoVypisSlozky(obdobi);
    return obdobi;
}

QStringList SouboryFaktur(const QString& slozka, const std::function<void()>& poKazdePolozce) {
    QStringList faktury;
    if (slozka.isEmpty()) return faktury;
    // Only the names whose extension is ".json" in any case count; without QDir::Hidden the
    // names starting with "." are left out.
    QDirIterator i(slozka, {QStringLiteral("*.json")}, QDir::Files);
    while (i.hasNext()) {
        i.next();
        const QString nazev = i.fileName();
        const qsizetype tecka = nazev.lastIndexOf(u'.');
        if (tecka >= 0 && MalaPismenaASCII(nazev.mid(tecka)) == PriponaFaktury) faktury.append(nazev);
        if (poKazdePolozce) poKazdePolozce();
    }
    SeradJakoVypisSlozky(faktury);
    return faktury;
}

QString SlozkaObdobi(const QString& slozkaProgramu, int rok) {
    return QDir(slozkaProgramu).filePath(QString::number(rok));
}

QString TrojmistnePoradi(int n) {
    if (n < 0 || n > 999) return QStringLiteral("000");
    return QString::number(n).rightJustified(3, u'0');
}

QString DalsiPoradoveCislo(const QString& slozkaProgramu, int rok,
                           const std::function<void()>& poKazdePolozce) {
    const QString slozka = SlozkaObdobi(slozkaProgramu, rok);
    // A failure here leaves the period empty; writing the new invoice then reports it.
    QDir().mkpath(slozka);

    const QStringList faktury = SouboryFaktur(slozka, poKazdePolozce);
    if (faktury.isEmpty()) return TrojmistnePoradi(1);
    const QString posledni = faktury.back();

    QString kmen = MalaPismenaASCII(posledni);
    kmen.chop(PriponaFaktury.size());
    const QString konec = kmen.right(3);
    if (!JePoradi(konec))
        throw Chyba(QStringLiteral("Další číslo faktury nelze určit: název souboru „%1“ nekončí pořadovým "
                                   "číslem faktury. Přesuňte tento soubor ze složky období "
                                   "jinam.")
                        .arg(QDir::toNativeSeparators(QDir(slozka).filePath(posledni))));
    const QString dalsi = TrojmistnePoradi(konec.toInt() + 1);

    // A file that does not belong to the period, listed last, could point the numbering at a
    // number that is already taken; the new invoice would then overwrite that invoice.
    if (dalsi != QLatin1String("000")) {
        const QString novy = MalaPismenaASCII(QString::number(rok) + dalsi + PriponaFaktury);
        for (const QString& f : faktury)
            if (MalaPismenaASCII(f) == novy)
                throw Chyba(
                    QStringLiteral("Další číslo faktury nelze určit: faktura %1%2 už existuje (soubor "
                                   "„%3“), ale poslední soubor ve složce období je „%4“. Přesuňte "
                                   "soubory, které do období %1 nepatří, jinam.")
                        .arg(QString::number(rok), dalsi, QDir::toNativeSeparators(QDir(slozka).filePath(f)),
                             QDir::toNativeSeparators(QDir(slozka).filePath(posledni))));
    }
    return dalsi;
}

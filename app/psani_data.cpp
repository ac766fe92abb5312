#include "app/psani_data.h"

#include <algorithm>
#include <iterator>
#include <utility>

const QDate PrazdneDatum(1800, 1, 1);

namespace {

QString TextData(int den, int mesic, int rok) {
    return QStringLiteral("%1.%2.%3")
        .arg(den, 2, 10, QLatin1Char('0'))
        .arg(mesic, 2, 10, QLatin1Char('0'))
        .arg(rok, 4, 10, QLatin1Char('0'));
}

bool JeZadatelne(const QDate& datum) {
    return datum.isValid() && datum > PrazdneDatum;
}

int NejvetsiHodnota(int cast) {
    return cast == PsaniData::Den ? 31 : 12;
}

} // namespace

void PsaniData::Zacni(const QDate& datum, int cast, const QDate& dnes) {
    const bool prazdne = !JeZadatelne(datum);
    const QDate zaklad = prazdne ? dnes : datum;
    m_bezi = true;
    m_zacatek = prazdne ? QDate() : datum;
    m_datum = m_zacatek;
    m_casti[Den] = zaklad.day();
    m_casti[Mesic] = zaklad.month();
    m_casti[Rok] = zaklad.year();
    std::fill(std::begin(m_napsano), std::end(m_napsano), false);
    m_cast = prazdne ? Den : std::clamp(cast, int(Den), int(Rok));
    m_castZacatku = m_cast;
    m_rozepsano.clear();
    m_posunuto = false;
    m_ceka = false;
    m_pohlcuje = false;
    m_zprava.clear();
}

PsaniData::Vysledek PsaniData::Cislice(int cislice) {
    if (!m_bezi) return Vysledek::Prijato;
    if (m_pohlcuje) {
        PohlcujCislici(cislice);
        return Vysledek::Pohlceno;
    }
    const QString psano = m_rozepsano + QChar(u'0' + cislice);
    m_posunuto = false;
    if (m_cast == Rok) {
        // The digits of an unfinished year stand in the field as typed; the date changes with
        // the fourth.
        if (psano.size() < 4) {
            m_rozepsano = psano;
            return Vysledek::Prijato;
        }
        m_rozepsano.clear();
        m_casti[Rok] = psano.toInt();
        m_napsano[Rok] = true;
        // The year is the last part: the date typed ends with it.
        return Posud(Rok + 1, false);
    }
    const int nejvic = NejvetsiHodnota(m_cast);
    const int hodnota = psano.toInt();
    const bool cela = psano.size() == 2 || hodnota * 10 > nejvic;
    if (!cela) {
        m_rozepsano = psano;
        // A lone "0" is no day or month yet; the next digit makes it one.
        if (hodnota == 0) return Vysledek::Prijato;
        m_casti[m_cast] = hodnota;
        m_napsano[m_cast] = true;
        return Posud(m_cast, false);
    }
    m_rozepsano.clear();
    m_casti[m_cast] = hodnota;
    m_napsano[m_cast] = true;
    if (hodnota == 0 || hodnota > nejvic) return Odmitni(m_cast + 1, true);
    return Posud(m_cast + 1, true);
}

PsaniData::Vysledek PsaniData::Tecka() {
    if (!m_bezi) return Vysledek::Prijato;
    if (m_pohlcuje) {
        PohlcujTecku();
        return Vysledek::Pohlceno;
    }
    if (!m_rozepsano.isEmpty()) {
        // The part ends with what was typed into it.
        const int hodnota = m_rozepsano.toInt();
        m_rozepsano.clear();
        m_casti[m_cast] = hodnota;
        m_napsano[m_cast] = true;
        if (m_cast == Rok) return Posud(Rok + 1, false);
        if (hodnota == 0) return Odmitni(m_cast + 1, false);
        m_cast = m_cast + 1;
        m_posunuto = false;
        return Vysledek::Prijato;
    }
    if (std::exchange(m_posunuto, false)) return Vysledek::Prijato;
    m_cast = std::min(m_cast + 1, int(Rok));
    return Vysledek::Prijato;
}

void PsaniData::VyberCast(int cast) {
    // After a refused date the user begins anew from the part chosen.
    if (m_pohlcuje) Skonci();
    m_rozepsano.clear();
    m_posunuto = false;
    m_cast = std::clamp(cast, int(Den), int(Rok));
}

PsaniData::Vysledek PsaniData::Ukonci() {
    if (!m_bezi) return Vysledek::Prijato;
    if (m_pohlcuje) {
        Skonci();
        m_cast = m_castZacatku;
        return Vysledek::Prijato;
    }
    if (!m_rozepsano.isEmpty()) {
        m_casti[m_cast] = m_rozepsano.toInt();
        m_rozepsano.clear();
        // An unfinished year and a lone "0" are no part of a date; a "1" in the month is January.
        if (m_cast == Rok || m_casti[m_cast] == 0) return Odmitni(Rok + 1, false);
    }
    if (m_ceka) return Odmitni(Rok + 1, false);
    Skonci();
    return Vysledek::Prijato;
}

PsaniData::Vysledek PsaniData::Posud(int dalsiCast, bool posunuto) {
    const QDate datum(m_casti[Rok], m_casti[Mesic], m_casti[Den]);
    if (JeZadatelne(datum)) {
        m_datum = datum;
        m_ceka = false;
    } else if (MuzeBytDatem()) {
        // Until the parts make a date the picker holds the old one: a save meanwhile keeps it.
        m_datum = m_zacatek;
        m_ceka = true;
    } else {
        return Odmitni(dalsiCast, posunuto);
    }
    if (dalsiCast <= Rok) {
        m_cast = dalsiCast;
        m_posunuto = posunuto;
    }
    return Vysledek::Prijato;
}

bool PsaniData::MuzeBytDatem() const {
    // Only the parts still to come in the order of typing may change: the month after the day,
    // the year after both.
    const bool volnyMesic = m_cast < Mesic && !m_napsano[Mesic];
    const bool volnyRok = m_cast < Rok && !m_napsano[Rok];
    const int prvniMesic = volnyMesic ? 1 : m_casti[Mesic];
    const int posledniMesic = volnyMesic ? 12 : m_casti[Mesic];
    // A leap year and a common one stand for every year still to be typed.
    const int roky[2] = {volnyRok ? 2000 : m_casti[Rok], volnyRok ? 2001 : m_casti[Rok]};
    for (int mesic = prvniMesic; mesic <= posledniMesic; ++mesic)
        for (int rok : roky)
            if (JeZadatelne(QDate(rok, mesic, m_casti[Den]))) return true;
    return false;
}

PsaniData::Vysledek PsaniData::Odmitni(int dalsiCast, bool posunuto) {
    const int den = m_casti[Den], mesic = m_casti[Mesic], rok = m_casti[Rok];
    const QString napsano = TextData(den, mesic, rok);
    const QString zustava =
        m_zacatek.isValid()
            ? QStringLiteral("zůstává %1.").arg(m_zacatek.toString(QStringLiteral("dd.MM.yyyy")))
            : QStringLiteral("pole zůstává prázdné.");
    // A date before the empty state's exists but cannot be typed.
    m_zprava = QDate(rok, mesic, den).isValid()
                   ? QStringLiteral("Datum %1 nelze zadat, %2").arg(napsano, zustava)
                   : QStringLiteral("Datum %1 neexistuje, %2").arg(napsano, zustava);
    m_datum = m_zacatek;
    m_ceka = false;
    m_rozepsano.clear();
    if (dalsiCast > Rok) {
        Skonci();
        m_cast = m_castZacatku;
        return Vysledek::Odmitnuto;
    }
    m_pohlcuje = true;
    m_cast = dalsiCast;
    m_posunuto = posunuto;
    return Vysledek::Odmitnuto;
}

void PsaniData::PohlcujCislici(int cislice) {
    const QString psano = m_rozepsano + QChar(u'0' + cislice);
    m_posunuto = false;
    if (m_cast == Rok) {
        if (psano.size() < 4) {
            m_rozepsano = psano;
        } else {
            Skonci();
            m_cast = m_castZacatku;
        }
        return;
    }
    if (psano.size() == 2 || psano.toInt() * 10 > NejvetsiHodnota(m_cast)) {
        m_rozepsano.clear();
        m_cast = m_cast + 1;
        m_posunuto = true;
    } else {
        m_rozepsano = psano;
    }
}

void PsaniData::PohlcujTecku() {
    if (m_rozepsano.isEmpty() && std::exchange(m_posunuto, false)) return;
    m_rozepsano.clear();
    m_posunuto = false;
    if (m_cast == Rok) {
        Skonci();
        m_cast = m_castZacatku;
    } else {
        m_cast = m_cast + 1;
    }
}

void PsaniData::Skonci() {
    m_bezi = false;
    m_pohlcuje = false;
    m_ceka = false;
    m_rozepsano.clear();
    m_posunuto = false;
}

QString PsaniData::ZobrazenyText() const {
    if (!m_bezi || m_pohlcuje) return QString();
    if (RozepsanyRok()) return TextData(m_casti[Den], m_casti[Mesic], 0).left(6) + m_rozepsano;
    if (m_ceka) return TextData(m_casti[Den], m_casti[Mesic], m_casti[Rok]);
    return QString();
}

bool PsaniData::RozepsanyRok() const {
    return m_bezi && !m_pohlcuje && m_cast == Rok && !m_rozepsano.isEmpty();
}

int PsaniData::Cast() const {
    return m_pohlcuje ? m_castZacatku : m_cast;
}

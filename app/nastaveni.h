#pragma once

#include <QString>
#include <cstdint>
#include <memory>

// The program settings, read from the settings file once at start and held by the main window.
struct TNastaveni {
    int32_t AktualniRok = 0; // the current period: the year whose folder the window works in
    QString VychoziMena;     // currency of a new invoice
    int32_t FormaUhrady = 0; // payment form of a new invoice as an index: 0 "PP", 1 "H"
    int32_t DobaSplatnosti = 0;
    int32_t SazbaDPHZakl = 0;
    int32_t SazbaDPHSniz = 0;
    bool ZaokrouhlovatCenuKUhrade = false;
    QString Jazyk; // "Czech" or "Slovak"
};

// The supplier's own data, printed on every invoice.
struct TDodavatel {
    QString Nazev;
    QString Jmeno;
    QString Ulice;
    QString Mesto;
    QString ICO;
    QString DIC;
    QString Registrace;
    QString Banka;
    QString Ucet;
    QString SmerKod;
    QString BIC;
    QString Tel;
    QString Mobil;
    QString Email;
    QString WWW;
    QString Osoba;
};

// The settings file beside the program file; slozkaProgramu ends with "/".
QString CestaSouboruNastaveni(const QString& slozkaProgramu);

// An INI file held in memory. Section and key names are compared without regard to case; a
// write keeps every other section and key with its value and order, puts a new key at the end
// of its section and a new section at the end of the file. Nothing reaches the disk before
// Uloz, which replaces the whole file at once.
class SouborNastaveni {
public:
    // A missing file reads as an empty one. A file that exists but cannot be read throws Chyba,
    // so that a later Uloz can never replace it with only the keys written in this run.
    explicit SouborNastaveni(const QString& cesta);
    ~SouborNastaveni();
    SouborNastaveni(const SouborNastaveni&) = delete;
    SouborNastaveni& operator=(const SouborNastaveni&) = delete;

    QString CtiText(const QString& sekce, const QString& klic, const QString& vychozi) const;
    // A value that is not a decimal 32-bit integer gives the default.
    int32_t CtiCislo(const QString& sekce, const QString& klic, int32_t vychozi) const;
    // "1..." is true, any other non-empty value false, an empty or missing value the default.
    bool CtiLogicky(const QString& sekce, const QString& klic, bool vychozi) const;

    // Line breaks in the value become spaces: the file holds one key per line.
    void ZapisText(const QString& sekce, const QString& klic, const QString& hodnota);
    void ZapisCislo(const QString& sekce, const QString& klic, int32_t hodnota);
    void ZapisLogicky(const QString& sekce, const QString& klic, bool hodnota);

    // Writes the file (UTF-8 without a byte-order mark, lines "key=value"); throws Chyba and
    // leaves the old file as it was when it cannot.
    void Uloz() const;

private:
    struct Data;
    QString m_cesta;
    std::unique_ptr<Data> m_data;
};

// The records as they are without a settings file.
TNastaveni VychoziNastaveni();

// Fills both records from the settings file in the program folder. The records get their
// defaults first, so they hold them also when the file cannot be read (Chyba is thrown then).
void NactiNastaveni(const QString& slozkaProgramu, TNastaveni& nastaveni, TDodavatel& dodavatel);

// The three writers of the settings file. Each writes the file only; the caller has set the
// record. They throw Chyba when the file cannot be read or written, leaving it unchanged.
// The current period, under the section name "NASTAVENI" (found as any existing "Nastaveni").
void ZapisAktualniRok(const QString& slozkaProgramu, int32_t rok);
// The six defaults of the settings dialog, under "Nastaveni".
void ZapisNastaveniProgramu(const QString& slozkaProgramu, const TNastaveni& nastaveni);
// The sixteen supplier fields, under "Dodavatel".
void ZapisUdajeDodavatele(const QString& slozkaProgramu, const TDodavatel& dodavatel);

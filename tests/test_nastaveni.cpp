/*
 * Tests the settings module: NactiNastaveni loads program settings and the supplier record from
 * the settings file of a program folder, SouborNastaveni reads single values, and
 * ZapisAktualniRok, ZapisNastaveniProgramu and ZapisUdajeDodavatele rewrite only their own keys.
 * Each case builds a fresh temporary folder through Slozka, writes raw bytes with Zapis, calls the
 * code and compares exact file bytes read back by Obsah. The write cases fix the layout: where a
 * section goes, key order, two blank lines before each section header, and no growth when the same
 * write is repeated. The failure cases cover a read-only file, a read-only folder checked in a
 * child process without super-user rights, and a folder standing where the file should be.
 */
#include "app/nastaveni.h"
#include "invoice/chyba.h"
#include "invoice/funkce.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes the bytes verbatim, truncating any older file; an ASSERT inside this void helper only
// leaves the helper, so the calling test goes on and fails later on the content.
void Zapis(const QString& cesta, const QByteArray& obsah) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << cesta.toStdString();
    f.write(obsah);
}

// An unreadable or missing file yields a visible marker text instead of an empty array, so it can
// never match an expected content by accident.
QByteArray Obsah(const QString& cesta) {
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nelze číst>");
}

// A program folder in a temporary folder, with a trailing "/".
struct Slozka {
    // QTemporaryDir deletes the folder when the Slozka goes out of scope, so every case and every
    // loop pass starts from an empty folder.
    QTemporaryDir dir;
    QString cesta() const { return dir.path() + "/"; }
    // Gets the settings file path from the folder with its trailing "/", the same form the code
    // under test receives.
    QString ini() const { return CestaSouboruNastaveni(cesta()); }
};

// Without a file every field takes its default; the supplier name is set beforehand to prove that
// loading clears leftovers rather than keeping them.
TEST(NactiNastaveni, BezSouboruDavaVychoziHodnoty) {
    Slozka s;
    TNastaveni n;
    TDodavatel d;
    d.Nazev = "zbytek";
    NactiNastaveni(s.cesta(), n, d);
    EXPECT_EQ(n.AktualniRok, RokDnes());
    EXPECT_EQ(n.VychoziMena, "CZK");
    EXPECT_EQ(n.FormaUhrady, 0);
    EXPECT_EQ(n.DobaSplatnosti, 14);
    EXPECT_EQ(n.SazbaDPHZakl, 0);
    EXPECT_EQ(n.SazbaDPHSniz, 0);
    EXPECT_FALSE(n.ZaokrouhlovatCenuKUhrade);
    EXPECT_EQ(n.Jazyk, "Czech");
    for (const QString* pole :
         {&d.Nazev, &d.Jmeno, &d.Ulice, &d.Mesto, &d.ICO, &d.DIC, &d.Registrace, &d.Banka, &d.Ucet,
          &d.SmerKod, &d.BIC, &d.Tel, &d.Mobil, &d.Email, &d.WWW, &d.Osoba})
        EXPECT_TRUE(pole->isEmpty());
    EXPECT_FALSE(QFile::exists(s.ini())) << "čtení nesmí soubor založit";
}

// Every key of both sections is read, including a non-ASCII UTF-8 value and the flag written as
// "1".
TEST(NactiNastaveni, CteVsechnaPoleSouboru) {
    Slozka s;
    Zapis(s.ini(), "[Nastaveni]\n"
                   "AktualniRok=2023\nVychoziMena=EUR\nFormaUhrady=1\nDobaSplatnosti=30\n"
                   "SazbaDPHZakl=21\nSazbaDPHSniz=12\nZaokrouhlovatCenuKUhrade=1\nJazyk=Slovak\n"
                   "[Dodavatel]\n"
                   "Nazev=Dřevo s.r.o.\nJmeno=J\nUlice=U\nMesto=M\nICO=12345678\nDIC=CZ12345678\n"
                   "Registrace=R\nBanka=B\nUcet=123\nSmerKod=0800\nBIC=GIBACZPX\nTel=T\nMobil=Mo\n"
                   "Email=e@x.cz\nWWW=w\nOsoba=O\n");
    TNastaveni n;
    TDodavatel d;
    NactiNastaveni(s.cesta(), n, d);
    EXPECT_EQ(n.AktualniRok, 2023);
    EXPECT_EQ(n.VychoziMena, "EUR");
    EXPECT_EQ(n.FormaUhrady, 1);
    EXPECT_EQ(n.DobaSplatnosti, 30);
    EXPECT_EQ(n.SazbaDPHZakl, 21);
    EXPECT_EQ(n.SazbaDPHSniz, 12);
    EXPECT_TRUE(n.ZaokrouhlovatCenuKUhrade);
    EXPECT_EQ(n.Jazyk, "Slovak");
    // Comparing two lists in table order gives one diff that shows every wrong field at once.
    const QStringList ocekavano = {
        "Dřevo s.r.o.", "J",    "U",        "M", "12345678", "CZ12345678", "R", "B",
        "123",          "0800", "GIBACZPX", "T", "Mo",       "e@x.cz",     "w", "O"};
    const QStringList precteno = {d.Nazev,      d.Jmeno, d.Ulice, d.Mesto,   d.ICO, d.DIC,
                                  d.Registrace, d.Banka, d.Ucet,  d.SmerKod, d.BIC, d.Tel,
                                  d.Mobil,      d.Email, d.WWW,   d.Osoba};
    EXPECT_EQ(precteno, ocekavano);
}

// Each case is a file, the expected year and the expected currency; the currency falls back to
// "CZK" when the key is missing. Section and key names match regardless of case, blanks around key
// and value are trimmed ("  AktualniRok = 2018 " gives 2018), an unknown section leaves the
// defaults, and a leading byte-order mark and CRLF line ends are both accepted.
TEST(NactiNastaveni, NazvySekciAKliciBezOhleduNaVelikostPismen) {
    struct Pripad {
        const char* soubor;
        int rok;
        const char* mena;
    };
    for (const Pripad& p : {Pripad{"[NASTAVENI]\nAktualniRok=2021\nVychoziMena=EUR\n", 2021, "EUR"},
                            {"[nastaveni]\naktualnirok=2022\nVYCHOZIMENA=USD\n", 2022, "USD"},
                            {"[NaStAvEnI]\nAKTUALNIrok=2019\nvychoziMENA=GBP\n", 2019, "GBP"},
                            {"[Nastaveni]\n  AktualniRok = 2018 \n", 2018, "CZK"},
                            {"[Jine]\nAktualniRok=2000\n", RokDnes(), "CZK"},
                            {"\xEF\xBB\xBF[Nastaveni]\nAktualniRok=2017\n", 2017, "CZK"},
                            {"[Nastaveni]\r\nAktualniRok=2016\r\nVychoziMena=EUR\r\n", 2016, "EUR"}}) {
        Slozka s;
        Zapis(s.ini(), p.soubor);
        TNastaveni n;
        TDodavatel d;
        NactiNastaveni(s.cesta(), n, d);
        EXPECT_EQ(n.AktualniRok, p.rok) << p.soubor;
        EXPECT_EQ(n.VychoziMena, p.mena) << p.soubor;
    }
}

// The whole value has to parse as an int, otherwise the default 14 applies: a sign and leading
// zeros are allowed ("+7" and "007" give 7), while trailing or embedded text, an empty value, a
// lone "-", a decimal comma or anything past the int range falls back. "2147483647" is kept as the
// int maximum, but "2147483648", one above it, gives 14.
TEST(NactiNastaveni, CeleCisloKtereNelzePrevestDavaVychoziHodnotu) {
    struct Pripad {
        const char* hodnota;
        int ocekavano;
    };
    for (const Pripad& p : {Pripad{"30", 30},
                            {"-5", -5},
                            {"+7", 7},
                            {"007", 7},
                            {"abc", 14},
                            {"12x", 14},
                            {"x12", 14},
                            {"1 2", 14},
                            {"", 14},
                            {"-", 14},
                            {"1,5", 14},
                            {"2147483647", 2147483647},
                            {"2147483648", 14},
                            {"99999999999", 14}}) {
        Slozka s;
        // Builds for example "[Nastaveni]\nDobaSplatnosti=abc\n"; for the empty case the key is
        // present with no value.
        Zapis(s.ini(), QByteArray("[Nastaveni]\nDobaSplatnosti=") + p.hodnota + "\n");
        TNastaveni n;
        TDodavatel d;
        NactiNastaveni(s.cesta(), n, d);
        EXPECT_EQ(n.DobaSplatnosti, p.ocekavano) << p.hodnota;
    }
}

// The flag is true exactly when the value, after leading blanks are trimmed, starts with '1', so
// "10" and " 1" are true and "true", "ano", "2" and "0" are false whatever the default. An empty
// value behaves like a missing key and returns the default, unlike CtiText.
TEST(SouborNastaveni, LogickaHodnotaPodlePrvnihoZnaku) {
    struct Pripad {
        const char* radek; // nullptr: the key is missing
        bool vychozi;
        bool ocekavano;
    };
    for (const Pripad& p : {Pripad{"1", false, true},
                            {"1", true, true},
                            {"10", false, true},
                            {"1abc", false, true},
                            {"0", true, false},
                            {"true", true, false},
                            {"ano", true, false},
                            {"2", true, false},
                            {" 1", false, true},
                            {"", true, true},
                            {"", false, false},
                            {nullptr, true, true},
                            {nullptr, false, false}}) {
        Slozka s;
        QByteArray obsah = "[Nastaveni]\n";
        // The section header is always written, so only the key differs between the present and
        // missing cases.
        if (p.radek) obsah += QByteArray("ZaokrouhlovatCenuKUhrade=") + p.radek + "\n";
        Zapis(s.ini(), obsah);
        const SouborNastaveni soubor(s.ini());
        // Lower-case section and key names are passed to show that the lookup ignores case.
        EXPECT_EQ(soubor.CtiLogicky("nastaveni", "zaokrouhlovatcenukuhrade", p.vychozi), p.ocekavano)
            << (p.radek ? p.radek : "(chybí)") << " výchozí " << p.vychozi;
    }
}

// CtiText returns the value verbatim without checking it ("Klingon" is kept); only a missing key
// or a missing section gives the default.
TEST(SouborNastaveni, TextJakJeVSouboru) {
    Slozka s;
    Zapis(s.ini(), "[Nastaveni]\nVychoziMena=\nJazyk=Klingon\n");
    const SouborNastaveni soubor(s.ini());
    EXPECT_EQ(soubor.CtiText("Nastaveni", "VychoziMena", "CZK"), "") << "prázdná hodnota není chybějící";
    EXPECT_EQ(soubor.CtiText("Nastaveni", "Jazyk", "Czech"), "Klingon");
    EXPECT_EQ(soubor.CtiText("Nastaveni", "Chybi", "vychozi"), "vychozi");
    EXPECT_EQ(soubor.CtiText("Chybi", "Jazyk", "vychozi"), "vychozi");
}

// Each case holds the file before the write, the write as a function pointer, and the exact
// expected bytes. A header that follows other content ends up with exactly two blank lines before
// it ("Nazev=Firma\n\n[Nastaveni]" becomes "...Firma\n\n\n[Nastaveni]"). A missing section is
// appended as "[NASTAVENI]", and existing keys are replaced in place keeping their spelling
// ("SAZBADPHZAKL=21"). Missing keys go to the end of their section in a fixed order, while foreign
// keys, other sections and comment lines are kept.
TEST(ZapisNastaveni, ZapisDoExistujiciSekceZachovaOstatniAPoradi) {
    struct Pripad {
        const char* nazev;
        QByteArray pred;
        void (*zapis)(const QString&);
        QByteArray po;
    };
    TNastaveni n = VychoziNastaveni();
    n.VychoziMena = "EUR";
    n.FormaUhrady = 1;
    n.DobaSplatnosti = 10;
    n.SazbaDPHZakl = 21;
    n.SazbaDPHSniz = 12;
    n.ZaokrouhlovatCenuKUhrade = true;
    // A plain function pointer cannot hold a capturing lambda, so the settings sit in a static
    // variable that the captureless lambdas can reach.
    static TNastaveni nastaveni;
    nastaveni = n;
    const std::vector<Pripad> pripady = {
        {"rok do existující sekce jiné velikosti písmen",
         "[Dodavatel]\nNazev=Firma\n\n[Nastaveni]\nJazyk=Slovak\nAktualniRok=2020\nVlastni=x\n",
         [](const QString& sl) { ZapisAktualniRok(sl, 2031); },
         "[Dodavatel]\nNazev=Firma\n\n\n[Nastaveni]\nJazyk=Slovak\nAktualniRok=2031\nVlastni=x\n"},
        {"rok bez sekce nastavení: nová sekce na konci", "[Dodavatel]\nNazev=Firma\n",
         [](const QString& sl) { ZapisAktualniRok(sl, 2026); },
         "[Dodavatel]\nNazev=Firma\n\n\n[NASTAVENI]\nAktualniRok=2026\n"},
        {"rok bez souboru: jediná sekce NASTAVENI", QByteArray(),
         [](const QString& sl) { ZapisAktualniRok(sl, 2026); }, "[NASTAVENI]\nAktualniRok=2026\n"},
        {"nastavení programu za rok v sekci NASTAVENI", "[NASTAVENI]\nAktualniRok=2026\n",
         [](const QString& sl) { ZapisNastaveniProgramu(sl, nastaveni); },
         "[NASTAVENI]\nAktualniRok=2026\nVychoziMena=EUR\nFormaUhrady=1\nDobaSplatnosti=10\nSazbaDPHZakl=21\n"
         "SazbaDPHSniz=12\nZaokrouhlovatCenuKUhrade=1\n"},
        {"nastavení programu přepíše jen své klíče na jejich místě",
         "; poznámka\n\n[Nastaveni]\nSAZBADPHZAKL=15\nJazyk=Czech\nvychozimena=USD\n[Dodavatel]\nICO=1\n",
         [](const QString& sl) { ZapisNastaveniProgramu(sl, nastaveni); },
         "; poznámka\n\n\n[Nastaveni]\nSAZBADPHZAKL=21\nJazyk=Czech\nvychozimena=EUR\nFormaUhrady=1\n"
         "DobaSplatnosti=10\nSazbaDPHSniz=12\nZaokrouhlovatCenuKUhrade=1\n\n\n[Dodavatel]\nICO=1\n"},
    };
    for (const Pripad& p : pripady) {
        Slozka s;
        // A null QByteArray means no file at all, which differs from an existing empty file.
        if (!p.pred.isNull()) Zapis(s.ini(), p.pred);
        p.zapis(s.cesta());
        EXPECT_EQ(Obsah(s.ini()).toStdString(), p.po.toStdString()) << p.nazev;
        // The same write again changes nothing: the blank lines between sections do not grow.
        p.zapis(s.cesta());
        EXPECT_EQ(Obsah(s.ini()).toStdString(), p.po.toStdString()) << p.nazev << " (podruhé)";
    }
}

// All sixteen supplier keys are written in a fixed order, empty ones as "Key=", with values
// untrimmed ("  Jan…  " keeps its blanks); the new section follows two blank lines.
TEST(ZapisNastaveni, DodavatelVPoradiTabulky) {
    Slozka s;
    Zapis(s.ini(), "[Nastaveni]\nAktualniRok=2025\n");
    TDodavatel d;
    d.Nazev = "Truhlářství Dub";
    d.Mesto = "110 00 Praha, ČR";
    d.Osoba = "  Jan Novák  ";
    ZapisUdajeDodavatele(s.cesta(), d);
    EXPECT_EQ(Obsah(s.ini()).toStdString(),
              "[Nastaveni]\nAktualniRok=2025\n\n\n[Dodavatel]\nNazev=Truhlářství Dub\nJmeno=\nUlice=\n"
              "Mesto=110 00 Praha, ČR\nICO=\nDIC=\nRegistrace=\nBanka=\nUcet=\nSmerKod=\nBIC=\nTel=\nMobil=\n"
              "Email=\nWWW=\nOsoba=  Jan Novák  \n");
}

// Round trip of values that could break the line format. Negative numbers, a non-ASCII currency,
// "[Nastaveni]" as a value and "a=b" (split at the first '=') come back unchanged. Each of CR and
// LF in a value becomes a space, so "Banka\r\nPraha" reads back as "Banka  Praha" with two spaces.
// Jazyk is not written by these functions, so "Slovak" survives from the old file.
TEST(ZapisNastaveni, ZapsaneSeNactePodobne) {
    Slozka s;
    // A byte-order mark of the old file is not written back.
    Zapis(s.ini(), "\xEF\xBB\xBF[Nastaveni]\nJazyk=Slovak\n");
    TNastaveni n = VychoziNastaveni();
    n.AktualniRok = 2027;
    n.VychoziMena = "€UR";
    n.FormaUhrady = -1;
    n.DobaSplatnosti = -3;
    n.SazbaDPHZakl = 60;
    n.SazbaDPHSniz = 0;
    n.ZaokrouhlovatCenuKUhrade = true;
    TDodavatel d;
    d.Nazev = "Žluťoučký kůň";
    d.Banka = "Banka\r\nPraha"; // one line per key: a pasted line break must not start a new key
    d.WWW = "[Nastaveni]";
    d.Email = "a=b";
    ZapisAktualniRok(s.cesta(), n.AktualniRok);
    ZapisNastaveniProgramu(s.cesta(), n);
    ZapisUdajeDodavatele(s.cesta(), d);
    EXPECT_FALSE(Obsah(s.ini()).startsWith("\xEF\xBB\xBF"));
    TNastaveni n2;
    TDodavatel d2;
    NactiNastaveni(s.cesta(), n2, d2);
    EXPECT_EQ(n2.AktualniRok, 2027);
    EXPECT_EQ(n2.VychoziMena, "€UR");
    EXPECT_EQ(n2.FormaUhrady, -1);
    EXPECT_EQ(n2.DobaSplatnosti, -3);
    EXPECT_EQ(n2.SazbaDPHZakl, 60);
    EXPECT_EQ(n2.SazbaDPHSniz, 0);
    EXPECT_TRUE(n2.ZaokrouhlovatCenuKUhrade);
    EXPECT_EQ(n2.Jazyk, "Slovak");
    EXPECT_EQ(d2.Nazev, "Žluťoučký kůň");
    EXPECT_EQ(d2.Banka, "Banka  Praha");
    EXPECT_EQ(d2.WWW, "[Nastaveni]");
    EXPECT_EQ(d2.Email, "a=b");
    EXPECT_EQ(d2.Osoba, "");
}

// A write to a read-only file throws Chyba and leaves the old bytes untouched; write permission is
// given back before the test ends.
TEST(ZapisNastaveni, SouborJenProCteniZustane) {
    Slozka s;
    const QByteArray puvodni = "[Nastaveni]\nAktualniRok=2020\n";
    Zapis(s.ini(), puvodni);
    QFile::setPermissions(s.ini(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_THROW(ZapisAktualniRok(s.cesta(), 2021), Chyba);
    EXPECT_EQ(Obsah(s.ini()), puvodni);
    QFile::setPermissions(s.ini(), QFile::ReadOwner | QFile::WriteOwner);
}

// Runs the check in a child process that, when started as the super-user, becomes "nobody":
// the super-user writes into read-only folders. The child's exit code is the check's result.
int VPodprocesuBezOpravneni(const std::function<int()>& kontrola) {
    // Only the child gives up its rights; the test process keeps its own and just waits for the
    // exit code.
    const pid_t pid = fork();
    if (pid == 0) {
        // The group is changed before the user, because once the user id is dropped the process
        // can no longer switch its group; code 90 reports that dropping failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // Code 91 stays only if the check returns it, 92 marks any exception that escapes the
        // check, and _exit ends the forked copy without running the parent's destructors or exit
        // handlers.
        int vysledek = 91;
        try {
            vysledek = kontrola();
        } catch (...) {
            vysledek = 92;
        }
        _exit(vysledek);
    }
    int stav = 0;
    waitpid(pid, &stav, 0);
    // Code 99 marks a child that did not exit normally, for example one killed by a signal.
    return WIFEXITED(stav) ? WEXITSTATUS(stav) : 99;
}

// The folder keeps read and execute rights only, so the file can be read but no new entry can be
// created beside it. The write must throw Chyba, leave the old bytes, and leave no extra file
// (hidden ones included) in the folder. Write permission comes back before the checks, because the
// temporary folder cannot delete its entries without it.
TEST(ZapisNastaveni, SlozkaJenProCteniNechaStarySoubor) {
    Slozka s;
    const QByteArray puvodni = "[Nastaveni]\nAktualniRok=2020\n";
    Zapis(s.ini(), puvodni);
    const auto cteni = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner |
                       QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(s.dir.path(), cteni);
    // The check returns 0 when Chyba is thrown and 1 when the write returns normally; any other
    // exception becomes 92 in the child.
    const int vysledek = VPodprocesuBezOpravneni([&] {
        try {
            ZapisAktualniRok(s.cesta(), 2021);
        } catch (const Chyba&) {
            return 0;
        }
        return 1;
    });
    QFile::setPermissions(s.dir.path(), cteni | QFile::WriteOwner);
    EXPECT_EQ(vysledek, 0) << "zápis do složky jen pro čtení musí skončit chybou";
    EXPECT_EQ(Obsah(s.ini()), puvodni);
    EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tarvolin.ini"});
}

// Loading throws Chyba, yet both records are reset to defaults first (year 1 becomes the current
// year, "stare" becomes empty). Both writes throw too, and the folder is not replaced by a file.
TEST(ZapisNastaveni, NecitelnySouborNeprepise) {
    Slozka s;
    // A folder in place of the file cannot be read by anyone, the super-user included.
    ASSERT_TRUE(QDir().mkpath(s.ini()));
    TNastaveni n;
    n.AktualniRok = 1;
    TDodavatel d;
    d.Nazev = "stare";
    EXPECT_THROW(NactiNastaveni(s.cesta(), n, d), Chyba);
    EXPECT_EQ(n.AktualniRok, RokDnes()) << "záznamy mají výchozí hodnoty i po chybě";
    EXPECT_EQ(d.Nazev, "");
    EXPECT_THROW(ZapisAktualniRok(s.cesta(), 2030), Chyba);
    EXPECT_THROW(ZapisUdajeDodavatele(s.cesta(), d), Chyba);
    EXPECT_TRUE(QFileInfo(s.ini()).isDir());
}

} // namespace

/*
 * Tests PsaniData, which interprets keys typed into a date field part by part. The Psani helper
 * replays a key string against it: it starts a session on the first key that types, and whenever a
 * session ends it carries the resulting date and selected part into the next one. Every refusal
 * message is collected in order. The cases cover accepted dates, refusals that keep the date from
 * before the typing, typing again after a refusal, and the text shown while the parts are still
 * incomplete.
 */
#include "app/psani_data.h"

#include <gtest/gtest.h>

namespace {

// A fixed today is passed to Zacni, so cases that start from an empty date are deterministic:
// typing 20 into an empty field gives 20 April 2026.
const QDate Dnes(2026, 4, 10);

struct Psani {
    PsaniData psani;
    QStringList zpravy; // every refusal, in order

    // Keys as a user types them into a date shown with part `cast` selected: digits and ".";
    // "<" and ">" are Left and Right, "|" leaves the field.
    Psani(QDate datum, int cast, const char* klavesy) {
        for (const char* k = klavesy; *k; ++k) {
            // Only a digit or a dot starts a session when none is running; arrows and "|" never
            // start one.
            if (!psani.Bezi() && *k != '|' && *k != '<' && *k != '>') psani.Zacni(datum, cast, Dnes);
            // Defaults to Prijato, so arrow keys, which produce no result, are never counted as
            // refusals.
            PsaniData::Vysledek v = PsaniData::Vysledek::Prijato;
            if (*k == '.')
                v = psani.Tecka();
            else if (*k == '|')
                v = psani.Ukonci();
            else if (*k == '<' || *k == '>')
                psani.VyberCast((psani.Bezi() ? psani.Cast() : cast) + (*k == '>' ? 1 : -1));
            else
                v = psani.Cislice(*k - '0');
            if (v == PsaniData::Vysledek::Odmitnuto) zpravy << psani.Zprava();
            // Once a session ends, its date is kept only if valid, so the next session starts from
            // it. For example, typing the year 2027 over 29.02.2024 is refused and the date stays
            // 29.02.2024. A following 2028 then starts afresh and gives 29.02.2028.
            if (!psani.Bezi()) {
                datum = psani.Datum().isValid() ? psani.Datum() : datum;
                cast = psani.Cast();
            }
        }
    }
};

// A date typed whole, or a part of it, is the date typed as soon as the parts make one.
TEST(PsaniData, NapsaneDatum) {
    struct Pripad {
        const char* popis;
        QDate pred;
        int cast;
        const char* klavesy;
        QDate po;
    };
    for (const Pripad& p : {
             // Two dots skip the day and the month, keeping both. In "3<<31" two Left presses go
             // back from the year to the day after the month is typed.
             Pripad{"celé datum", QDate(2026, 12, 12), PsaniData::Den, "26.12.2025", QDate(2025, 12, 26)},
             {"bez teček", QDate(2026, 12, 12), PsaniData::Den, "26122025", QDate(2025, 12, 26)},
             {"jednotlivé číslice", QDate(2026, 12, 12), PsaniData::Den, "5.3.2025", QDate(2025, 3, 5)},
             {"jen den", QDate(2026, 12, 12), PsaniData::Den, "20|", QDate(2026, 12, 20)},
             {"jen měsíc", QDate(2026, 12, 12), PsaniData::Mesic, "3|", QDate(2026, 3, 12)},
             {"leden jednou číslicí", QDate(2026, 12, 12), PsaniData::Mesic, "1|", QDate(2026, 1, 12)},
             {"den, který starý měsíc nemá", QDate(2026, 2, 12), PsaniData::Den, "30.03.2026",
              QDate(2026, 3, 30)},
             {"31. v měsíci po únoru", QDate(2026, 2, 12), PsaniData::Den, "31.5.", QDate(2026, 5, 31)},
             {"29.02. přestupného roku", QDate(2026, 12, 12), PsaniData::Den, "29.02.2028",
              QDate(2028, 2, 29)},
             {"tečky přeskočí části", QDate(2026, 12, 12), PsaniData::Den, "..2025", QDate(2025, 12, 12)},
             {"šipkou zpět ke dni", QDate(2026, 2, 15), PsaniData::Mesic, "3<<31", QDate(2026, 3, 31)},
             {"prázdné začne dneškem", QDate(), PsaniData::Rok, "20|", QDate(2026, 4, 20)},
             {"prázdné celé", QDate(), PsaniData::Den, "31.05.2026", QDate(2026, 5, 31)},
         }) {
        // Each case runs on a fresh Psani, and an accepted date must produce no message at all.
        const Psani s(p.pred, p.cast, p.klavesy);
        EXPECT_EQ(s.psani.Datum(), p.po) << p.popis;
        EXPECT_EQ(s.zpravy, QStringList()) << p.popis;
    }
}

// A part that cannot be, and parts that can no longer make a date, are refused: the date is the
// one before the typing began, and the rest of the refused date changes nothing.
TEST(PsaniData, OdmitnuteDatumNechaPuvodni) {
    struct Pripad {
        const char* popis;
        QDate pred;
        int cast;
        const char* klavesy;
        QDate po;
        const char* zprava;
    };
    for (const Pripad& p : {
             // The message shows the parts typed so far merged into the old date, so "31.02.2025"
             // is refused with year 2026, before its year is typed. "Neexistuje" messages are for
             // impossible days or months; "nelze zadat" is for years such as 1799 or an unfinished
             // 0020.
             Pripad{"31.02.", QDate(2026, 12, 12), PsaniData::Den, "31.02.2026", QDate(2026, 12, 12),
                    "Datum 31.02.2026 neexistuje, zůstává 12.12.2026."},
             {"31.02. s jiným rokem", QDate(2026, 12, 12), PsaniData::Den, "31.02.2025", QDate(2026, 12, 12),
              "Datum 31.02.2026 neexistuje, zůstává 12.12.2026."},
             {"měsíc 13", QDate(2026, 12, 12), PsaniData::Mesic, "13", QDate(2026, 12, 12),
              "Datum 12.13.2026 neexistuje, zůstává 12.12.2026."},
             {"měsíc 13 po dni", QDate(2026, 12, 12), PsaniData::Den, "05.13.2025", QDate(2026, 12, 12),
              "Datum 05.13.2026 neexistuje, zůstává 12.12.2026."},
             {"měsíc 00", QDate(2026, 12, 12), PsaniData::Mesic, "00", QDate(2026, 12, 12),
              "Datum 12.00.2026 neexistuje, zůstává 12.12.2026."},
             {"den 32", QDate(2026, 12, 12), PsaniData::Den, "32.01.2027", QDate(2026, 12, 12),
              "Datum 32.12.2026 neexistuje, zůstává 12.12.2026."},
             {"den 0 a tečka", QDate(2026, 12, 12), PsaniData::Den, "0.1.2027", QDate(2026, 12, 12),
              "Datum 00.12.2026 neexistuje, zůstává 12.12.2026."},
             {"29.02. nepřestupného roku", QDate(2026, 12, 12), PsaniData::Den, "29.02.2027",
              QDate(2026, 12, 12), "Datum 29.02.2027 neexistuje, zůstává 12.12.2026."},
             {"jen rok", QDate(2024, 2, 29), PsaniData::Rok, "2026", QDate(2024, 2, 29),
              "Datum 29.02.2026 neexistuje, zůstává 29.02.2024."},
             {"rok před prázdným datem", QDate(2024, 3, 15), PsaniData::Rok, "1799", QDate(2024, 3, 15),
              "Datum 15.03.1799 nelze zadat, zůstává 15.03.2024."},
             {"nedopsaný rok", QDate(2026, 12, 12), PsaniData::Den, "05.03.20|", QDate(2026, 12, 12),
              "Datum 05.03.0020 nelze zadat, zůstává 12.12.2026."},
             {"31 v únoru a pryč", QDate(2026, 2, 12), PsaniData::Den, "31|", QDate(2026, 2, 12),
              "Datum 31.02.2026 neexistuje, zůstává 12.02.2026."},
             {"31 v únoru, měsíc přeskočen", QDate(2026, 2, 12), PsaniData::Den, "31..2026",
              QDate(2026, 2, 12), "Datum 31.02.2026 neexistuje, zůstává 12.02.2026."},
             {"prázdné zůstane prázdné", QDate(), PsaniData::Den, "31.02.2026", QDate(),
              "Datum 31.02.2026 neexistuje, pole zůstává prázdné."},
         }) {
        const Psani s(p.pred, p.cast, p.klavesy);
        EXPECT_EQ(s.psani.Datum(), p.po) << p.popis;
        // Exactly one refusal message per case; the keys after the refusal add none.
        EXPECT_EQ(s.zpravy, QStringList(QString::fromUtf8(p.zprava))) << p.popis;
    }
}

// After a refused date the next date typed counts whole, and so does a part chosen anew.
TEST(PsaniData, PoOdmitnutiSePiseZnovu) {
    struct Pripad {
        const char* popis;
        int cast;
        const char* klavesy;
        QDate po;
    };
    for (const Pripad& p : {
             // The first date is refused and the second, typed whole, is accepted. In "13<>03"
             // month 13 is refused, the arrows reselect the month, and 03 then gives 29.03.2024.
             Pripad{"celé datum znovu", PsaniData::Den, "31.02.202628.02.2026", QDate(2026, 2, 28)},
             {"rok znovu", PsaniData::Rok, "20272028", QDate(2028, 2, 29)},
             {"šipkou na měsíc", PsaniData::Mesic, "13<>03", QDate(2024, 3, 29)},
         }) {
        const Psani s(QDate(2024, 2, 29), p.cast, p.klavesy);
        EXPECT_EQ(s.psani.Datum(), p.po) << p.popis;
        // Only the first attempt in each case is refused.
        EXPECT_EQ(s.zpravy.size(), 1) << p.popis;
    }
}

// While the parts typed make no date yet, the field shows them and holds the old date, so that a
// save meanwhile keeps the old one.
TEST(PsaniData, RozepsaneCastiDrziStareDatum) {
    struct Pripad {
        const char* klavesy;
        QString text;
        QDate datum;
        int cast;
    };
    for (const Pripad& p : {
             Pripad{"31", "31.02.2026", QDate(2026, 2, 12), PsaniData::Mesic},
             {"29.02.", "29.02.2026", QDate(2026, 2, 12), PsaniData::Rok},
             {"29.02.20", "29.02.20", QDate(2026, 2, 12), PsaniData::Rok},
             {"3", "", QDate(2026, 2, 3), PsaniData::Den},
             {"05.03.20", "05.03.20", QDate(2026, 3, 5), PsaniData::Rok},
         }) {
        // A session is still running here. "31" leaves Datum at the old 12.02.2026, shows
        // "31.02.2026" and moves on to the month. A single "3" already makes 3.02.2026, so Datum
        // changes at once while the day stays selected and the text stays empty.
        const Psani s(QDate(2026, 2, 12), PsaniData::Den, p.klavesy);
        EXPECT_TRUE(s.psani.Bezi()) << p.klavesy;
        EXPECT_EQ(s.psani.ZobrazenyText(), p.text) << p.klavesy;
        EXPECT_EQ(s.psani.Datum(), p.datum) << p.klavesy;
        EXPECT_EQ(s.psani.Cast(), p.cast) << p.klavesy;
    }
}

} // namespace

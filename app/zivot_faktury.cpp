/*
 * Builds the numbers, paths, due dates and message texts used by the new, open, close and
 * show-file commands, and checks what lies at a path on disk. Each function stands alone and keeps
 * no state; the two question strings are constants shared by every place that closes a modified
 * invoice.
 */
#include "app/zivot_faktury.h"

#include <QDir>
#include <QFileInfo>

const QString TitulekDotazuNaUlozeni = QStringLiteral("Pozor");
const QString DotazNaUlozeni = QStringLiteral("Faktura byla změněna. Chcete změny uložit?");

QString CisloNoveFaktury(int rok, const QString& poradi) {
    return QString::number(rok) + poradi;
}

QString CestaFaktury(const QString& slozkaProgramu, int rok, const QString& soubor) {
    return slozkaProgramu + QString::number(rok) + u'/' + soubor;
}

QDate DatumSplatnosti(const QDate& vystaveni, int dobaSplatnosti) {
    return vystaveni.addDays(dobaSplatnosti);
}

bool JeSouborFaktury(const QString& cesta) {
    return !cesta.isEmpty() && QFileInfo(cesta).isFile();
}

bool JeCestaObsazena(const QString& cesta) {
    const QFileInfo info(cesta);
    // QFileInfo::exists follows a link, so a link that leads nowhere reports false; isSymLink
    // still counts it as taken.
    return info.exists() || info.isSymLink();
}

QString DotazNaNovouFakturu(const QString& cislo) {
    // The "\r\n" puts the number on a line of its own in the question.
    return QStringLiteral("Opravdu chcete založit novou fakturu?\r\n(číslo faktury: ") + cislo + u')';
}

QString ZpravaChybiVybranaFaktura(const QString& soubor) {
    return QStringLiteral("Soubor pro vybranou fakturu (") + soubor + QStringLiteral(") nebyl nalezen.");
}

QString ZpravaChybiDatovySoubor(const QString& cesta) {
    return QStringLiteral("Datový soubor \"") + cesta + QStringLiteral("\" nebyl nalezen.");
}

QString ZpravaObsazeneCisloFaktury(const QString& cislo, const QString& cesta) {
    // toNativeSeparators shows the path with the platform's own separators, backslashes on
    // Windows.
    return QStringLiteral("Novou fakturu nelze vytvořit: soubor „%1“ už existuje a faktura číslo %2 "
                          "by ho přepsala. Nic nebylo vytvořeno.")
        .arg(QDir::toNativeSeparators(cesta), cislo);
}

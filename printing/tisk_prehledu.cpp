/*
 * Supplies the fixed pieces of the overview print job for one year: the template path under the
 * program folder, its missing-file message, the print name, and the report variables.
 */
#include "printing/tisk_prehledu.h"

#include "report/report_expression.h"

QString CestaPredlohyPrehledu(const QString& slozkaProgramu) {
    return slozkaProgramu + QStringLiteral("Ses/PrehledFaktur.fr3");
}

QString ZpravaChybejiciPredlohyPrehledu() {
    return QStringLiteral("Nebyl nalezen soubor předlohy \"PrehledFaktur.fr3\".");
}

QString NazevPrehledu(int rok) {
    return QStringLiteral("Přehled faktur ") + QString::number(rok);
}

// Each value goes through StringExpression because report variables hold expressions, not plain
// texts.
QList<std::pair<QString, QString>> PromennePrehledu(int rok, const QString& vychoziMena) {
    return {
        {QStringLiteral("Nadpis"),
         StringExpression(QStringLiteral("Přehled odeslaných faktur - rok ") + QString::number(rok))},
        {QStringLiteral("VychoziMena"), StringExpression(vychoziMena)},
    };
}

// The main window's side of the period folders and the numbering.
#include "app/hlavni_f.h"
#include "invoice/obdobi.h"

#include <QCoreApplication>

QStringList THlavni::SeznamObdobi() const {
    return ObdobiVeSlozce(SlozkaProgramu);
}

void THlavni::NactiObdobiDoSeznamu(const QString& slozka, QStringList& seznam) const {
    seznam = ObdobiVeSlozce(slozka);
}

QString THlavni::DalsiPoradoveCislo() {
    // A long listing lets the window repaint meanwhile.
    return ::DalsiPoradoveCislo(SlozkaProgramu, NastaveniProgramu.AktualniRok,
                                [] { QCoreApplication::processEvents(); });
}

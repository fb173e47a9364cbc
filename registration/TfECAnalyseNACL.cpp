#include "TfECAnalyseNACL.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ECOmrekening.h"
#include "IniBestand.h"
#include "Meldingen.h"

TfECAnalyseNACL::TfECAnalyseNACL(QString sProgrammaMap, Meldingen& meldingen, QWidget* parent)
    : QDialog(parent), FProgrammaMap(std::move(sProgrammaMap)), FMeldingen(meldingen) {
    setObjectName(QStringLiteral("fECAnalyseNACL"));
    setWindowTitle(QStringLiteral("EC Analyse NA/CL corrigeren"));
    auto* lay = new QVBoxLayout(this);
    auto* kop = new QLabel(QStringLiteral("LET OP !"), this);
    QFont f = kop->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    kop->setFont(f);
    lay->addWidget(kop);
    lay->addWidget(
        new QLabel(QStringLiteral("Gewoonlijk worden analysecijfers gecorrigeerd op natrium, \r\nde "
                                  "EC-waarde van de natrium wordt van de EC van de analyse "
                                  "afgetrokken.\r\nIndien CHLORIDE bemest wordt, o.a. bij tomaat "
                                  "en gerbera,\r\nkies dan voor GEEN EC correctie.")
                       .replace(QLatin1String("\r\n"), QLatin1String("\n")),
                   this));
    auto* groep = new QGroupBox(QStringLiteral("EC correctie"), this);
    auto* gl = new QVBoxLayout(groep);
    auto* knoppen = new QButtonGroup(this);
    const char* teksten[3] = {"Geen correctie", "Na correctie", "CL correctie"};
    for (int i = 0; i < 3; ++i) {
        rbKeuze[i] = new QRadioButton(QString::fromLatin1(teksten[i]), groep);
        knoppen->addButton(rbKeuze[i], i);
        gl->addWidget(rbKeuze[i]);
    }
    lay->addWidget(groep);
    auto* sluit = new QPushButton(QStringLiteral("Opslaan en Sluiten"), this);
    connect(sluit, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(sluit, 0, Qt::AlignRight);
    // The stored choice; any other value shows as the sodium correction, as it counts.
    FGeopend = int(LeesECCorrectie(FProgrammaMap));
    rbKeuze[FGeopend]->setChecked(true);
}

void TfECAnalyseNACL::done(int r) {
    const ECCorrectie c = rbKeuze[0]->isChecked()   ? ECCorrectie::Geen
                          : rbKeuze[2]->isChecked() ? ECCorrectie::Cl
                                                    : ECCorrectie::Na;
    // The choice is stored when it changed; closing untouched leaves MEST.INI as it was (a missing
    // key or another letter keeps counting as shown).
    // A store that fails is told and the window stays open, with the choice still made, so the
    // user may try again or put the old choice back.
    QString fout;
    if (int(c) != FGeopend &&
        !SchrijfIniWaarde(FProgrammaMap, QStringLiteral("ECAnalyse"), ECAnalyseTekst(c), &fout)) {
        FMeldingen.fout(QStringLiteral("De keuze voor de EC-correctie kon niet worden opgeslagen.\n\n%1")
                            .arg(fout)
                            .toStdString());
        return;
    }
    QDialog::done(r);
}

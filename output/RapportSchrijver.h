#pragma once
// Lines of a text report flowing over as many pages as they need, each page with the common header
// and footer: the writer of the comparison and the free-recipe reports.
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "Rapport.h"
#include "RapportKop.h"

struct RapportKolom {
    double x, breedte;
    bool rechts;
};

class RapportSchrijver {
public:
    RapportSchrijver(RapportDocument& d, const RapportKop& k);
    // Room for n more lines on this page, or a new page.
    void ruimte(int n);
    void kop1(const QString& t);
    void kop2(const QString& t);
    void regel(const std::vector<RapportKolom>& kolommen, const QStringList& teksten, bool vet = false,
               const QColor& kleur = Qt::black);
    // A long text wrapped at word boundaries after `tekens` characters, later lines indented.
    void alinea(const QString& tekst, double x, int tekens, bool vet = false,
                const QColor& kleur = Qt::black);
    void wit(double h) { y += h; }

private:
    void nieuwePagina();
    RapportDocument& doc;
    const RapportKop& kop;
    RapportPagina* p = nullptr;
    double y = 0, onder = 0;
    const double lh;
};
